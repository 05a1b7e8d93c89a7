#include "storage/tavolin5_valueform.h"

#include <array>
#include <cstddef>

namespace tavolin5 {
namespace {

// By the library's type code.
constexpr std::array<ValueForm, 13> formsByType{{
    {ValueForm::None, 0},      // 0
    {ValueForm::Bool, 1},      // 1
    {ValueForm::Unsigned, 1},  // 2
    {ValueForm::Unsigned, 2},  // 3
    {ValueForm::Unsigned, 4},  // 4
    {ValueForm::Double, 8},    // 5 below firstUnsigned64Vid
    {ValueForm::Double, 8},    // 6
    {ValueForm::Text, 0},      // 7
    {ValueForm::Text, 0},      // 8
    {ValueForm::Binary, 0},    // 9
    {ValueForm::Unsigned, 4},  // 10
    {ValueForm::Text, 0},      // 11
    {ValueForm::Unsigned, 8},  // 12
}};

constexpr TV5_VID firstUnsigned64Vid = 13500;

}  // namespace

ValueForm valueForm(TV5_VID vid) {
    const int32_t type = TV5_vidType(vid);
    if (type < 0 || static_cast<size_t>(type) >= formsByType.size()) {
        return {ValueForm::None, 0};
    }
    if (type == TV5_TYPE_DOUBLE_OR_UINT64 && vid >= firstUnsigned64Vid) {
        return {ValueForm::Unsigned, 8};
    }
    return formsByType[static_cast<size_t>(type)];
}

uint64_t unsignedValue(TV5_ITEM item, TV5_VID vid, uint32_t size) {
    uint8_t bytes[8] = {};
    if (size > sizeof bytes || TV5_getValue(item, vid, bytes, size) != size) {
        return 0;
    }
    uint64_t value = 0;
    for (uint32_t i = size; i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return value;
}

int32_t setUnsignedValue(TV5_ITEM item, TV5_VID vid, uint64_t value, uint32_t size) {
    uint8_t bytes[8];
    if (size > sizeof bytes) {
        return TV5_E_ARGUMENT;
    }
    for (uint32_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return TV5_setValue(item, vid, bytes, size);
}

}  // namespace tavolin5
