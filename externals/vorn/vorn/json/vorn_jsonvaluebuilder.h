#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "vorn/json/vorn_jsoncharparser.h"
#include "vorn/json/vorn_jsonvalue.h"

namespace vorn {

// Fills a JsonValue tree from a reader's structure steps. Members keep their
// order and repeated keys. Each step answers false when it does not fit
// (a key outside an object, anything after the document's value).
class JsonTreeBuilder {
public:
    // The root is cleared and receives the document.
    explicit JsonTreeBuilder(JsonValue& root);

    // The new container, null when it has no place.
    JsonValue* beginObject();
    JsonValue* beginArray();
    bool end();
    bool key(std::string_view name);
    // The place of the next scalar value, null when there is none; the
    // caller fills it and calls valueDone.
    JsonValue* value();
    void valueDone() { stack_.pop_back(); }

private:
    JsonValue* target();

    // Values being filled; the top is the one the next step concerns.
    std::vector<JsonValue*> stack_;
};

// Builds a JsonValue tree from the character parser's events. Every number
// becomes a double (hexadecimal after "0x" included).
class JsonValueBuilder final : public JsonCharParser::Handler {
public:
    explicit JsonValueBuilder(JsonValue& root) : tree_(root) {}

    bool onEvent(JsonEvent event, const JsonCharParser& parser) override;

private:
    JsonTreeBuilder tree_;
};

// The double of a number text: decimal in the classic locale, or
// hexadecimal after "0x", with an optional sign; out of range gives an
// infinity or zero. complete tells whether the whole text was a number.
double jsonNumberValue(std::string_view token, bool* complete = nullptr);

// Parses UTF-8 JSON text into root.
JsonParseResult parseJsonValue(const char* text, std::size_t length, JsonValue& root);

// Parses text and, when it parses and its root is an object, replaces
// members with the root's members. Otherwise answers false and leaves
// members as they were.
bool parseJsonObject(std::string_view text, JsonObject& members);

}  // namespace vorn
