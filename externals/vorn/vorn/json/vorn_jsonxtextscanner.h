#pragma once

#include <string_view>

#include "vorn/json/vorn_jsonnumber.h"
#include "vorn/json/vorn_jsontreebuilder.h"

namespace vorn {

// The number of a jsonx number token: an integer (decimal, or after 0x, 0b
// or 0o) is signed when the text starts with "-", else unsigned, and beyond
// 64 bits the nearest double, as every JSON reader here gives it; a point or
// an exponent makes a double. False when the text is no number.
bool readJsonxNumber(std::string_view text, JsonNumber& number);

// Reads a whole jsonx text into a tree builder in one pass, with the tree
// and value positions of the token reader (the jsonx lexer under
// JsonParser). Answers false at the first thing it leaves to the token
// reader, which then reads the text again: every error, and the forms that
// only the token reader decides (an empty text, blanks beyond ASCII,
// identifiers as values, control characters, line continuations and
// malformed UTF-8 in strings, unpaired surrogate escapes).
bool scanJsonxText(std::string_view text, JsonTreeBuilder& tree);

}  // namespace vorn
