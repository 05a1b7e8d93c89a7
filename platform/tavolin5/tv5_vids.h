// What a value id is, the same in every store: its type code, its declared
// size and whether its size varies.
#pragma once

#include <cstdint>

namespace tv5 {

enum class SizeKind : uint8_t { Fixed, Variable, LongVariable, Data };

struct VidInfo {
    int32_t type;   // TV5_TYPE_ code
    uint32_t size;  // declared size; 0 for the variable kinds
    SizeKind kind;
};

VidInfo vidInfo(uint16_t vid);

// Largest size a value of the id may have.
uint64_t vidCapacity(uint16_t vid);

}  // namespace tv5
