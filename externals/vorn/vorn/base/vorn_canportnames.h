#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn {

// The translated name of a PCAN channel handle ("PCAN-USB interface,
// channel 1" for 0x51); empty for a handle no adapter uses.
String pcanChannelName(std::uint16_t channel);

}  // namespace vorn
