#include "host/sharedlibrary.h"

#include <dlfcn.h>

namespace quorrel {

bool SharedLibrary::load(const std::filesystem::path& path) {
    unload();
    error_.clear();
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        error_ = error.message();
        return false;
    }
    handle_ = ::dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        error_ = reason != nullptr ? reason : "unknown reason";
    }
    return handle_ != nullptr;
}

void SharedLibrary::unload() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace quorrel
