#pragma once

#include <cstdint>

namespace vorn {

// The port types of a CAN port identity with the names under which archives
// store them, in the order the enumeration's name table is filled (15 comes
// after 11). A name that is not in the table loads as the default.
struct CanPortTypeName {
    std::int32_t value;
    const char* name;
};

inline constexpr std::int32_t canPortTypeDefault = -1;

inline constexpr CanPortTypeName canPortTypeNames[] = {
    {-1, ""},           {0, "COM"},        {1, "QSB"},        {2, "USB"},         {3, "Simulator"},
    {4, "FTDI"},        {5, "HID"},        {6, "PCAN"},       {7, "Ethernet"},    {8, "ShiftecCAN"},
    {9, "DebugCAN"},    {10, "XcpCAN"},    {11, "KvaserCAN"}, {15, "VectorCAN"},  {12, "vCAN_UDP"},
    {13, "XcpTCP"},     {14, "XcpUDP"},
};

}  // namespace vorn
