#include "vorn_jsonvaluebuilder.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace vorn {

JsonValueBuilder::JsonValueBuilder(JsonValue& root) {
    root.clear();
    stack_.push_back(&root);
}

// In an array a new element is appended and becomes the target; otherwise
// the target is the value on top (the root, or the member of the last key).
JsonValue& JsonValueBuilder::target() {
    JsonValue* top = stack_.back();
    if (top->type() == JsonValue::Type::Array) {
        JsonArray& items = top->array();
        items.emplace_back();
        stack_.push_back(&items.back());
    }
    return *stack_.back();
}

bool JsonValueBuilder::onEvent(JsonEvent event, const JsonCharParser& parser) {
    if (stack_.empty()) {
        return false;
    }
    switch (event) {
        case JsonEvent::ObjectStart:
            target().makeObject();
            return true;
        case JsonEvent::ArrayStart:
            target().makeArray();
            return true;
        case JsonEvent::ObjectEnd:
        case JsonEvent::ArrayEnd:
            stack_.pop_back();
            return true;
        case JsonEvent::Key: {
            JsonValue* top = stack_.back();
            if (top->type() != JsonValue::Type::Object) {
                return false;
            }
            stack_.push_back(&top->object().append(std::string(parser.tokenText()), JsonValue()));
            return true;
        }
        case JsonEvent::Value: {
            JsonValue& value = target();
            switch (parser.valueKind()) {
                case JsonValueKind::String:
                    value.makeString() = parser.tokenText();
                    break;
                case JsonValueKind::Number:
                    value = JsonValue(jsonNumberValue(parser.tokenText()));
                    break;
                case JsonValueKind::True:
                case JsonValueKind::False:
                    value = JsonValue(parser.valueKind() == JsonValueKind::True);
                    break;
                case JsonValueKind::Null:
                    value.setNull();
                    break;
                case JsonValueKind::None:
                    return false;
            }
            stack_.pop_back();
            return true;
        }
    }
    return false;
}

double jsonNumberValue(std::string_view token) {
    const bool negative = !token.empty() && token.front() == '-';
    std::string_view digits = token.substr(negative ? 1 : 0);
    double value = 0.0;
    std::from_chars_result result{};
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
    } else {
        result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    }
    if (result.ec == std::errc::result_out_of_range) {
        const auto exponent = digits.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < digits.size() &&
                          digits[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

JsonParseResult parseJsonValue(const char* text, std::size_t length, JsonValue& root) {
    JsonValueBuilder builder(root);
    JsonCharParser parser(builder);
    return parseJson(text, text + length, parser);
}

bool parseJsonObject(std::string_view text, JsonObject& members) {
    JsonValue root;
    if (parseJsonValue(text.data(), text.size(), root).error != 0 || root.type() != JsonValue::Type::Object) {
        return false;
    }
    members = std::move(root.object());
    return true;
}

}  // namespace vorn
