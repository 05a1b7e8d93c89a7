#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "vorn/base/vorn_variant.h"
#include "vorn/json/vorn_jsoncharparser.h"

namespace vorn {

// What the readers of Variants differ in: how numbers and null are taken,
// and whether a key for a value that is no map throws or is refused.
struct JsonVariantPolicy {
    // true: a text with a fraction or exponent is a double, a negative
    // integer Int32 when it fits, else Int64, any other integer UInt64;
    // false: every number is a double.
    bool integers;
    // What JSON null becomes: Null or Invalid.
    VariantType nullKind;
    // true: a key for a value that is no map throws VariantTypeException;
    // false: the key is refused, which stops the parse.
    bool throwOnKeyOutsideMap;

    // Documents (settings, toolkit): numbers as doubles, null as Null.
    static const JsonVariantPolicy document;
    // The Variant JSON text: integer kinds kept, null as Invalid.
    static const JsonVariantPolicy text;
};

// Builds a Variant tree from the character parser's events: objects become
// maps (a repeated key replaces the earlier value), arrays lists; texts keep
// NUL characters. An event
// with nothing left to fill is refused; a value kind the parser does not
// define throws JsonUnhandledValueType.
class JsonVariantBuilder final : public JsonCharParser::Handler {
public:
    // The root is made invalid and receives the document.
    JsonVariantBuilder(Variant& root, const JsonVariantPolicy& policy);

    bool onEvent(JsonEvent event, const JsonCharParser& parser) override;

private:
    Variant* target();
    bool begin(bool list);
    bool end();
    bool key(std::string_view name);
    bool value(const JsonCharParser& parser);
    void setNumber(Variant& value, std::string_view text) const;

    JsonVariantPolicy policy_;
    // Values being filled; the top is the one the next event concerns.
    std::vector<Variant*> stack_;
};

// UTF-8 JSON text into root, by the document policy.
JsonParseResult parseJsonToVariant(const char* utf8, std::size_t length, Variant& root);
// The same over UTF-16 text.
JsonParseResult parseJsonString(const String& text, Variant& root);
// UTF-16 JSON text into target, by the Variant text policy.
JsonParseResult parseJsonText(std::u16string_view text, Variant& target);

}  // namespace vorn
