#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "vorn/json/vorn_jsonvalue.h"
#include "vorn/parsers/vorn_parsers_error.h"

namespace vorn {

// The outcome of reading jsonx text into values: status 0 on success, else
// the code of the first diagnostic; every diagnostic in order.
struct JsonReadResult {
    std::int32_t status = 0;
    std::vector<parsers::Error> errors;
};

// Value trees are freed, copied and written recursively, so the reader
// refuses deeper nesting ("JSON nested too deeply").
constexpr std::size_t maxJsonValueDepth = 512;

// Reads jsonx text (UTF-8) into a value tree and, on success, replaces
// target with it. Integers become signed 64-bit numbers when they start
// with "-", else unsigned ones (with 0x, 0b and 0o forms), and beyond 64 bits
// the nearest double; other numbers become doubles. A repeated key keeps its
// first place and takes the last value. Each value keeps the offset of its
// token. An identifier as a value throws JsonUnhandledValueType. Most texts
// are read in one pass over the whole text; the token reader (the jsonx
// lexer under JsonParser) reads again those that pass leaves to it, errors
// among them, and says what is wrong and where.
JsonReadResult readJsonValue(std::string_view text, JsonValue& target);

// readJsonValue by the token reader alone.
JsonReadResult readJsonValueByTokens(std::string_view text, JsonValue& target);

// readJsonValue for a document whose root must be an object (else status
// 3010); on success target receives the root's members.
JsonReadResult readJsonDocument(std::string_view text, JsonObject& target);

}  // namespace vorn
