#pragma once

#include <compare>
#include <string_view>

// Queries about the running system. None keeps state or reports an error;
// each may be called from any thread and asks the system anew.
namespace vorn {

struct KernelVersion {
    int major = 0;
    int minor = 0;
    int micro = 0;
    friend auto operator<=>(const KernelVersion&, const KernelVersion&) = default;
};

// The kernel the system needs (process descriptors for child processes).
inline constexpr KernelVersion requiredKernel{5, 3, 0};

// The leading numbers of a kernel release ("6.1.0-18-amd64" gives 6.1.0;
// missing parts are 0); false when the text does not start with a number.
bool parseKernelRelease(std::string_view release, KernelVersion& version);
// The running kernel's version; false when it cannot be read.
bool kernelVersion(KernelVersion& version);

// The version tests of the platform the program was first written for. Every
// kernel the system runs on is newer than those Windows versions, so the
// tests answer whether the running kernel is at least requiredKernel,
// whatever minor version (0 for Vista, 3 for 8.1) is asked for.
bool isWindowsVersionOrLater(int minor);
bool isWindowsVistaOrLater();
bool isWindows81OrLater();

// Whether the process runs with the administrator's rights (effective user root).
bool isProcessElevated();

}  // namespace vorn
