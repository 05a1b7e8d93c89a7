#pragma once

#include <string_view>

#include "vorn/json/vorn_jsoncharparser.h"
#include "vorn/json/vorn_jsontreebuilder.h"

namespace vorn {

// Reads a whole UTF-8 text in the dialect of JsonCharParser into a tree
// builder, when the whole text is at hand: blanks and string bytes are taken
// in runs and tokens are read where they stand, instead of byte by byte.
// Builder steps, the result and its position are those of parseJson with a
// handler that makes the same steps: the step that the builder refuses
// stops the text at the character that caused it.
JsonParseResult scanJsonText(std::string_view text, JsonTreeBuilder& tree);

}  // namespace vorn
