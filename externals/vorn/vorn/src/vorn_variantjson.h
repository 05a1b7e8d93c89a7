#pragma once

#include "vorn_string.h"
#include "vorn_variant.h"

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

// The Variant that JSON text describes: numbers with a fraction or exponent
// as doubles, negative integers as Int32 when they fit (else Int64), other
// integers as UInt64, null as invalid. ok is false on a syntax error; what
// was read before it is kept.
Variant fromJson(const String& text, bool* ok = nullptr);
// The top-level object of the text; an empty map and ok false when the top
// level is no object. Entries read before a later syntax error are kept.
VariantMap fromJsonObject(const String& text, bool* ok = nullptr);

}  // namespace vorn
