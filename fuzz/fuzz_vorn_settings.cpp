// A settings file of arbitrary bytes: loading either refuses it or gives a
// store without invalid values, and what the store then writes reads back to
// the same file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "vorn/app/vorn_settings.h"

namespace {

std::string folder() {
    return "/tmp/fuzz_vorn_settings_" + std::to_string(::getpid());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool made = [] { return ::mkdir(folder().c_str(), 0700) == 0 || errno == EEXIST; }();
    if (!made) {
        return 0;
    }
    const std::string input = folder() + "/user_settings.xml";
    const std::string first = folder() + "/first.xml";
    const std::string second = folder() + "/second.xml";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vorn::Settings settings;
    try {
        settings.load(vorn::String::fromUtf8(input));
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& entry : settings.values()) {
        if (!entry.second.isValid()) {
            __builtin_trap();
        }
    }
    settings.saveAs(vorn::String::fromUtf8(first));
    vorn::Settings reread(vorn::String::fromUtf8(first));
    reread.saveAs(vorn::String::fromUtf8(second));
    if (readFile(first) != readFile(second)) {
        __builtin_trap();
    }
    return 0;
}
