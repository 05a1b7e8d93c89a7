#include "vorn/base/vorn_canportnames.h"

#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

// Each adapter numbers its channels from 1 at its first handle.
struct PcanInterface {
    std::uint16_t firstHandle;
    std::uint16_t channels;
    const char* name;
};

constexpr PcanInterface pcanInterfaces[] = {
    {0x21, 8, "PCAN-ISA interface"}, {0x31, 1, "PCAN-Dongle/LPT interface"}, {0x41, 8, "PCAN-PCI interface"},
    {0x51, 8, "PCAN-USB interface"}, {0x61, 2, "PCAN-PC Card interface"},
};

}  // namespace

String pcanChannelName(std::uint16_t channel) {
    for (const PcanInterface& pcan : pcanInterfaces) {
        if (channel >= pcan.firstHandle && channel < pcan.firstHandle + pcan.channels) {
            return tr(String(pcan.name) + ", channel " + String::number(channel - pcan.firstHandle + 1));
        }
    }
    return String();
}

}  // namespace vorn
