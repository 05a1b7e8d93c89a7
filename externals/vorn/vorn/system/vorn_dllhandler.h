#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

// Owns one dynamically loaded library and resolves its exports by name. It
// frees the library when it loads another, when asked and when destroyed.
class DllHandler {
public:
    DllHandler() = default;
    virtual ~DllHandler();
    DllHandler(const DllHandler&) = delete;
    DllHandler& operator=(const DllHandler&) = delete;

    // Frees the library held, then loads fileName. Only absolute paths are
    // loaded: a bare name would be searched for in folders others may
    // control. True when a library is now held.
    bool load(const String& fileName);
    void free();
    // The address of the export, or null when it is missing or nothing is
    // loaded. Valid while the same library stays loaded.
    void* resolve(const char* name) const;

private:
    void* module_ = nullptr;
};

}  // namespace vorn
