#include "vorn/system/vorn_dllhandler.h"

#include <dlfcn.h>

namespace vorn {

DllHandler::~DllHandler() {
    free();
}

bool DllHandler::load(const String& fileName) {
    free();
    if (fileName.isEmpty() || fileName[0] != u'/') {
        return false;
    }
    module_ = ::dlopen(toUtf8(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    return module_ != nullptr;
}

void DllHandler::free() {
    if (module_ != nullptr) {
        ::dlclose(module_);
        module_ = nullptr;
    }
}

void* DllHandler::resolve(const char* name) const {
    return module_ != nullptr ? ::dlsym(module_, name) : nullptr;
}

}  // namespace vorn
