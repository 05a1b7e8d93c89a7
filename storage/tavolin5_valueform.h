#pragma once

#include "platform/tavolin5/tavolin5.h"

#include <cstdint>

namespace tavolin5 {

// How the values of a value id are held, from the library's type code: the
// number forms with their stored size in bytes, texts and binary blocks.
struct ValueForm {
    enum Kind { None, Bool, Unsigned, Double, Text, Binary };
    Kind kind;
    uint32_t size;  // bytes of the number forms, 0 for the others
};

// Type 5 holds a double below VID 13500 and an unsigned 64-bit number from there.
ValueForm valueForm(TV5_VID vid);

// Little-endian unsigned numbers of 1 to 8 bytes. A value shorter than size
// reads as 0; only the low size bytes of value are stored.
uint64_t unsignedValue(TV5_ITEM item, TV5_VID vid, uint32_t size);
int32_t setUnsignedValue(TV5_ITEM item, TV5_VID vid, uint64_t value, uint32_t size);

}  // namespace tavolin5
