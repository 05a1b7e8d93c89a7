#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/base/vorn_variant.h"

namespace tavolin5 {

// Writes the variant into the item's value of that id, converted to the id's
// stored form; an empty or null variant deletes the value. Binary ids take
// only a byte vector, which becomes the item's data block. The library's
// statuses are not reported.
void writeVariantValue(TV5_ITEM item, TV5_VID vid, const vorn::Variant& value);

}  // namespace tavolin5
