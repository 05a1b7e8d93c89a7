#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"

namespace vorn {

// The Variant that JSON text describes: numbers with a fraction or exponent
// as doubles, negative integers as Int32 when they fit (else Int64), other
// integers as UInt64, null as invalid. ok is false on a syntax error; what
// was read before it is kept.
Variant fromJson(const String& text, bool* ok = nullptr);
// The top-level object of the text; an empty map and ok false when the top
// level is no object. Entries read before a later syntax error are kept.
VariantMap fromJsonObject(const String& text, bool* ok = nullptr);

}  // namespace vorn
