#pragma once

#include <cstddef>
#include <string_view>

#include "vorn/json/vorn_jsoncharparser.h"
#include "vorn/json/vorn_jsontreebuilder.h"
#include "vorn/json/vorn_jsonvalue.h"

namespace vorn {

// Builds a JsonValue tree from the character parser's events, for text that
// arrives piece by piece. Every number becomes a double (hexadecimal after
// "0x" included). The tree reaches the root with finish.
class JsonValueBuilder final : public JsonCharParser::Handler {
public:
    // The root is cleared and receives the document from finish.
    explicit JsonValueBuilder(JsonValue& root);

    bool onEvent(JsonEvent event, const JsonCharParser& parser) override;

    // After the last character: hands the root the document, or what was
    // read before the parser stopped.
    void finish() { tree_.finish(root_); }

private:
    JsonValue& root_;
    JsonTreeBuilder tree_;
};

// The double of a number text: decimal in the classic locale, or
// hexadecimal after "0x", with an optional sign; out of range gives an
// infinity or zero. complete tells whether the whole text was a number.
double jsonNumberValue(std::string_view token, bool* complete = nullptr);

// Parses UTF-8 JSON text into root: the whole text at once, with the
// result, position and tree of the character parser fed byte by byte.
JsonParseResult parseJsonValue(const char* text, std::size_t length, JsonValue& root);

// Parses text and, when it parses and its root is an object, replaces
// members with the root's members. Otherwise answers false and leaves
// members as they were.
bool parseJsonObject(std::string_view text, JsonObject& members);

}  // namespace vorn
