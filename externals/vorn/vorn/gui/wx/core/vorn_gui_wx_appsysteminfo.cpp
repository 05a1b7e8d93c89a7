#include "vorn/gui/wx/core/vorn_gui_wx_appsysteminfo.h"

#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <string>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/system/vorn_osrelease.h"
#include "vorn/system/vorn_systemversion.h"

namespace vorn::gui::wx {

namespace {

constexpr unsigned sseBit = 25;
constexpr unsigned sse2Bit = 26;

bool processorFeature(unsigned edxBit) {
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && ((edx >> edxBit) & 1u) != 0;
#else
    (void)edxBit;
    return false;
#endif
}

const char* yesNo(bool value) {
    return value ? "Yes" : "No";
}

// The distribution's own name for itself, else what the kernel says.
std::string systemDescription(const utsname& system) {
    const OsRelease release = systemOsRelease();
    if (!release.prettyName.isEmpty()) {
        return toUtf8(release.prettyName);
    }
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

}  // namespace

bool processorHasSse() {
    return processorFeature(sseBit);
}

bool processorHasSse2() {
    return processorFeature(sse2Bit);
}

void logSystemInfo(const String& displayName, const String& version) {
    if (!logging::Logger::exists()) {
        return;
    }
    using logging::Info;
    logging::log(Info, toUtf8(displayName), " Version: ", toUtf8(version),
                 sizeof(void*) == 8 ? " (64 Bit)" : " (32 Bit)");
    utsname system{};
    ::uname(&system);
    KernelVersion kernel;
    kernelVersion(kernel);
    logging::log(Info, system.sysname, " ", kernel.major, ".", kernel.minor, ".", kernel.micro);
    logging::log(Info, systemDescription(system));
    logging::log(Info, "SSE Supported: ", yesNo(processorHasSse()));
    logging::log(Info, "SSE2 Supported: ", yesNo(processorHasSse2()));
}

}  // namespace vorn::gui::wx
