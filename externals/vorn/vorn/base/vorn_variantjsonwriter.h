#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"

namespace vorn {

// Compact JSON text of a Variant, without blanks. Integers of up to 32 bits,
// doubles, floats and CAN identifiers go out as numbers; 64-bit integers,
// colours, texts and bytes as strings of their text; invalid and null as
// null; maps as objects in key order, lists as arrays. A value with no JSON
// form anywhere inside (pointer, toolkit kinds, words) gives the empty text
// and ok false.
String toJson(const Variant& value, bool* ok = nullptr);
String toJsonArray(const VariantList& list, bool* ok = nullptr);
String toJsonObject(const VariantMap& map, bool* ok = nullptr);

}  // namespace vorn
