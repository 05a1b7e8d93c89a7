#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "vorn_jsoncharparser.h"
#include "vorn_jsonvalue.h"

namespace vorn {

// Builds a JsonValue tree from the character parser's events. Every number
// becomes a double (hexadecimal after "0x" included); members keep their
// order and repeated keys.
class JsonValueBuilder final : public JsonCharParser::Handler {
public:
    // The root is cleared and receives the document.
    explicit JsonValueBuilder(JsonValue& root);

    bool onEvent(JsonEvent event, const JsonCharParser& parser) override;

private:
    JsonValue& target();

    // Values being filled; the top is the one the next event concerns.
    std::vector<JsonValue*> stack_;
};

// The double of a number token of the character parser: decimal in the
// classic locale, or hexadecimal after "0x"; out of range gives an infinity
// or zero.
double jsonNumberValue(std::string_view token);

// Parses UTF-8 JSON text into root.
JsonParseResult parseJsonValue(const char* text, std::size_t length, JsonValue& root);

// Parses text and, when it parses and its root is an object, replaces
// members with the root's members. Otherwise answers false and leaves
// members as they were.
bool parseJsonObject(std::string_view text, JsonObject& members);

}  // namespace vorn
