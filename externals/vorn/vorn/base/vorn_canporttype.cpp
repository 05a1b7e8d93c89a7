#include "vorn/base/vorn_canporttype.h"

namespace vorn {

// Filled in the order the stored files know (15 comes after 11).
template <>
void EnumNameTable<CanPortType>::fill() {
    struct Entry {
        CanPortType value;
        const char* name;
    };
    static constexpr Entry entries[] = {
        {CanPortType::None, ""},
        {CanPortType::Com, "COM"},
        {CanPortType::Qsb, "QSB"},
        {CanPortType::Usb, "USB"},
        {CanPortType::Simulator, "Simulator"},
        {CanPortType::Ftdi, "FTDI"},
        {CanPortType::Hid, "HID"},
        {CanPortType::Pcan, "PCAN"},
        {CanPortType::Ethernet, "Ethernet"},
        {CanPortType::ShiftecCan, "ShiftecCAN"},
        {CanPortType::DebugCan, "DebugCAN"},
        {CanPortType::XcpCan, "XcpCAN"},
        {CanPortType::KvaserCan, "KvaserCAN"},
        {CanPortType::VectorCan, "VectorCAN"},
        {CanPortType::VCanUdp, "vCAN_UDP"},
        {CanPortType::XcpTcp, "XcpTCP"},
        {CanPortType::XcpUdp, "XcpUDP"},
    };
    setDefaultValue(CanPortType::None);
    for (const Entry& entry : entries) {
        add(entry.value, entry.name);
    }
}

}  // namespace vorn
