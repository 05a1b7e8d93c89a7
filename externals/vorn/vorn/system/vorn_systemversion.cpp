#include "vorn/system/vorn_systemversion.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>

namespace vorn {

bool parseKernelRelease(std::string_view release, KernelVersion& version) {
    version = {};
    int* const parts[] = {&version.major, &version.minor, &version.micro};
    const char* position = release.data();
    const char* const end = release.data() + release.size();
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        const auto [next, error] = std::from_chars(position, end, *parts[i]);
        if (error != std::errc()) {
            return i > 0;
        }
        position = next;
        if (position == end || *position != '.') {
            return true;
        }
        ++position;
    }
    return true;
}

bool kernelVersion(KernelVersion& version) {
    utsname names{};
    return ::uname(&names) == 0 && parseKernelRelease(names.release, version);
}

// Every supported kernel stands for every Windows version asked about.
bool isWindowsVersionOrLater(int /*minor*/) {
    KernelVersion running;
    return kernelVersion(running) && running >= requiredKernel;
}

bool isWindowsVistaOrLater() {
    return isWindowsVersionOrLater(0);
}

bool isWindows81OrLater() {
    return isWindowsVersionOrLater(3);
}

bool isProcessElevated() {
    return ::geteuid() == 0;
}

}  // namespace vorn
