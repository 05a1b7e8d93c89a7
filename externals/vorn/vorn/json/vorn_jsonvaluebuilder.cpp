#include "vorn/json/vorn_jsonvaluebuilder.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "vorn/json/vorn_jsonexception.h"

namespace vorn {

JsonTreeBuilder::JsonTreeBuilder(JsonValue& root) {
    root.clear();
    stack_.push_back(&root);
}

// In an array a new element is appended and becomes the target; otherwise
// the target is the value on top (the root, or the member of the last key).
JsonValue* JsonTreeBuilder::target() {
    if (stack_.empty()) {
        return nullptr;
    }
    JsonValue* top = stack_.back();
    if (top->type() == JsonValue::Type::Array) {
        JsonArray& items = top->array();
        items.emplace_back();
        stack_.push_back(&items.back());
    }
    return stack_.back();
}

JsonValue* JsonTreeBuilder::beginObject() {
    JsonValue* value = target();
    if (value != nullptr) {
        value->makeObject();
    }
    return value;
}

JsonValue* JsonTreeBuilder::beginArray() {
    JsonValue* value = target();
    if (value != nullptr) {
        value->makeArray();
    }
    return value;
}

bool JsonTreeBuilder::end() {
    if (stack_.empty()) {
        return false;
    }
    stack_.pop_back();
    return true;
}

bool JsonTreeBuilder::key(std::string_view name) {
    if (stack_.empty() || stack_.back()->type() != JsonValue::Type::Object) {
        return false;
    }
    stack_.push_back(&stack_.back()->object().append(std::string(name), JsonValue()));
    return true;
}

JsonValue* JsonTreeBuilder::value() {
    return target();
}

bool JsonValueBuilder::onEvent(JsonEvent event, const JsonCharParser& parser) {
    switch (event) {
        case JsonEvent::ObjectStart:
            return tree_.beginObject() != nullptr;
        case JsonEvent::ArrayStart:
            return tree_.beginArray() != nullptr;
        case JsonEvent::ObjectEnd:
        case JsonEvent::ArrayEnd:
            return tree_.end();
        case JsonEvent::Key:
            return tree_.key(parser.tokenText());
        case JsonEvent::Value:
            break;
    }
    JsonValue* value = tree_.value();
    if (value == nullptr) {
        return false;
    }
    switch (parser.valueKind()) {
        case JsonValueKind::String:
            value->makeString() = parser.tokenText();
            break;
        case JsonValueKind::Number:
            *value = JsonValue(jsonNumberValue(parser.tokenText()));
            break;
        case JsonValueKind::True:
        case JsonValueKind::False:
            *value = JsonValue(parser.valueKind() == JsonValueKind::True);
            break;
        case JsonValueKind::Null:
            value->setNull();
            break;
        case JsonValueKind::None:
            throw JsonUnhandledValueType();
    }
    tree_.valueDone();
    return true;
}

double jsonNumberValue(std::string_view token, bool* complete) {
    const bool negative = !token.empty() && token.front() == '-';
    std::string_view digits = token.substr(!token.empty() && (token.front() == '-' || token.front() == '+') ? 1 : 0);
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
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (complete != nullptr) {
        *complete = result.ec != std::errc::invalid_argument && result.ptr == digits.data() + digits.size();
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
