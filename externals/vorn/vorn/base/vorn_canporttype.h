#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace vorn {

// The port types of a CAN port identity; archives store them by name, and a
// name that is not in the table loads as None.
enum class CanPortType : std::int32_t {
    None = -1,
    Com = 0,
    Qsb = 1,
    Usb = 2,
    Simulator = 3,
    Ftdi = 4,
    Hid = 5,
    Pcan = 6,
    Ethernet = 7,
    ShiftecCan = 8,
    DebugCan = 9,
    XcpCan = 10,
    KvaserCan = 11,
    VCanUdp = 12,
    XcpTcp = 13,
    XcpUdp = 14,
    VectorCan = 15,
};

template <>
void EnumNameTable<CanPortType>::fill();

}  // namespace vorn
