#pragma once

#include <filesystem>
#include <string>

namespace quorrel {

// A loaded shared library. Libraries are loaded by absolute path only: a
// relative path is taken from the working folder, never from a search path.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { unload(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False when the library cannot be loaded; error() then says why.
    bool load(const std::filesystem::path& path);
    const std::string& error() const { return error_; }
    void unload();
    bool isLoaded() const { return handle_ != nullptr; }
    // The address of an export, or null.
    void* symbol(const char* name) const;

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace quorrel
