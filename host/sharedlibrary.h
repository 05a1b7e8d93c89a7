#pragma once

#include <filesystem>

namespace quorrel {

// A loaded shared library. Libraries are loaded by absolute path only: a
// relative path is taken from the working folder, never from a search path.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { unload(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False when the library cannot be loaded.
    bool load(const std::filesystem::path& path);
    void unload();
    bool isLoaded() const { return handle_ != nullptr; }
    // The address of an export, or null.
    void* symbol(const char* name) const;

private:
    void* handle_ = nullptr;
};

}  // namespace quorrel
