#include "vorn/json/vorn_jsonvariantbuilder.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "vorn/base/vorn_codepage.h"
#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"

namespace vorn {

const JsonVariantPolicy JsonVariantPolicy::document{false, VariantType::Null, true};
const JsonVariantPolicy JsonVariantPolicy::text{true, VariantType::Invalid, false};

namespace {

// The magnitude of an integer text without its sign, decimal or after "0x";
// false when it does not fit 64 bits.
bool readMagnitude(std::string_view digits, std::uint64_t& magnitude) {
    int base = 10;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

// UTF-8 text as it is, NUL characters included.
String textOf(std::string_view utf8) {
    return String(multiByteToWide(CodePageUtf8, utf8));
}

bool isHexadecimal(std::string_view text) {
    return text.find_first_of("xX") != std::string_view::npos;
}

// A negative integer in the narrowest signed kind; false when it does not
// fit 64 bits.
bool setNegative(Variant& value, std::uint64_t magnitude) {
    constexpr std::uint64_t int64Limit = std::uint64_t{1} << 63;
    if (magnitude > int64Limit) {
        return false;
    }
    const std::int64_t number =
        magnitude == int64Limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    if (number >= std::numeric_limits<std::int32_t>::min()) {
        value.setInt32(static_cast<std::int32_t>(number));
    } else {
        value.setInt64(number);
    }
    return true;
}

}  // namespace

JsonVariantBuilder::JsonVariantBuilder(Variant& root, const JsonVariantPolicy& policy) : policy_(policy) {
    root.setInvalid();
    stack_.push_back(&root);
}

// In a list a new element is appended and becomes the target; otherwise the
// target is the value on top (the root, or the entry of the last key).
Variant* JsonVariantBuilder::target() {
    if (stack_.empty()) {
        return nullptr;
    }
    if (VariantList* items = stack_.back()->listValue()) {
        items->emplace_back();
        stack_.push_back(&items->back());
    }
    return stack_.back();
}

bool JsonVariantBuilder::begin(bool list) {
    Variant* value = target();
    if (value == nullptr) {
        return false;
    }
    if (list) {
        value->setList({});
    } else {
        value->setMap({});
    }
    return true;
}

bool JsonVariantBuilder::end() {
    if (stack_.empty()) {
        return false;
    }
    stack_.pop_back();
    return true;
}

bool JsonVariantBuilder::key(std::string_view name) {
    if (stack_.empty()) {
        return false;
    }
    VariantMap* map = stack_.back()->mapValue();
    if (map == nullptr) {
        if (policy_.throwOnKeyOutsideMap) {
            throw VariantTypeException();
        }
        return false;
    }
    // A repeated key starts its entry afresh: the last value wins, and a
    // list left by the earlier value does not take the new one as an item.
    Variant& entry = (*map)[textOf(name)];
    entry.setInvalid();
    stack_.push_back(&entry);
    return true;
}

void JsonVariantBuilder::setNumber(Variant& value, std::string_view text) const {
    const bool negative = !text.empty() && text.front() == '-';
    const bool fraction = !isHexadecimal(text) && text.find_first_of(".eE") != std::string_view::npos;
    if (policy_.integers && !fraction) {
        std::uint64_t magnitude = 0;
        if (readMagnitude(text.substr(negative ? 1 : 0), magnitude)) {
            if (!negative) {
                value.setUInt64(magnitude);
                return;
            }
            if (setNegative(value, magnitude)) {
                return;
            }
        }
        // Beyond 64 bits: the nearest double rather than a clipped integer.
    }
    value.setDouble(jsonNumberValue(text));
}

bool JsonVariantBuilder::value(const JsonCharParser& parser) {
    Variant* value = target();
    if (value == nullptr) {
        return false;
    }
    switch (parser.valueKind()) {
        case JsonValueKind::String:
            value->setString(textOf(parser.tokenText()));
            break;
        case JsonValueKind::Number:
            setNumber(*value, parser.tokenText());
            break;
        case JsonValueKind::True:
        case JsonValueKind::False:
            value->setBool(parser.valueKind() == JsonValueKind::True);
            break;
        case JsonValueKind::Null:
            if (policy_.nullKind == VariantType::Null) {
                value->setNull();
            } else {
                value->setInvalid();
            }
            break;
        default:
            throw JsonUnhandledValueType();
    }
    stack_.pop_back();
    return true;
}

bool JsonVariantBuilder::onEvent(JsonEvent event, const JsonCharParser& parser) {
    switch (event) {
        case JsonEvent::ObjectStart:
            return begin(false);
        case JsonEvent::ArrayStart:
            return begin(true);
        case JsonEvent::ObjectEnd:
        case JsonEvent::ArrayEnd:
            return end();
        case JsonEvent::Key:
            return key(parser.tokenText());
        case JsonEvent::Value:
            return value(parser);
    }
    return false;
}

JsonParseResult parseJsonToVariant(const char* utf8, std::size_t length, Variant& root) {
    JsonVariantBuilder builder(root, JsonVariantPolicy::document);
    JsonCharParser parser(builder);
    return parseJson(utf8, utf8 + length, parser);
}

JsonParseResult parseJsonString(const String& text, Variant& root) {
    JsonVariantBuilder builder(root, JsonVariantPolicy::document);
    JsonCharParser parser(builder);
    return parseJsonText(text.view(), parser);
}

JsonParseResult parseJsonText(std::u16string_view text, Variant& target) {
    JsonVariantBuilder builder(target, JsonVariantPolicy::text);
    JsonCharParser parser(builder);
    return parseJsonText(text, parser);
}

}  // namespace vorn
