#include "vorn/json/vorn_jsonvaluebuilder.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "vorn/json/vorn_jsonbytes.h"
#include "vorn/json/vorn_jsondecimal.h"
#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsontextscanner.h"

namespace vorn {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal text -d[.d][e[-]d] within the exact path of jsondecimal; false
// for every other text.
bool readPlainDecimal(std::string_view text, double& value) {
    using jsondecimal::maxDigits;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    const char* const first = p;
    p = jsonbytes::addDigits(p, end, digits, count);
    if (p == first || count > maxDigits) {
        return false;
    }
    int scale = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        p = jsonbytes::addDigits(p, end, digits, count);
        scale = -static_cast<int>(p - fraction);
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool below = p != end && *p == '-';
        p += p != end && (*p == '-' || *p == '+') ? 1 : 0;
        const char* const exponentDigits = p;
        int exponent = 0;
        for (; p != end && isDigit(*p) && p - exponentDigits < 3; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (p == exponentDigits) {
            return false;
        }
        scale += below ? -exponent : exponent;
    }
    return p == end && count <= maxDigits && jsondecimal::exactValue(digits, scale, negative, value);
}

JsonValue scalarOf(const JsonCharParser& parser) {
    switch (parser.valueKind()) {
        case JsonValueKind::Number:
            return JsonValue(jsonNumberValue(parser.tokenText()));
        case JsonValueKind::True:
        case JsonValueKind::False:
            return JsonValue(parser.valueKind() == JsonValueKind::True);
        case JsonValueKind::Null:
            return JsonValue(JsonValue::Type::Null);
        case JsonValueKind::String:  // put as text, into the tree's arena
        case JsonValueKind::None:
            break;
    }
    throw JsonUnhandledValueType();
}

}  // namespace

JsonValueBuilder::JsonValueBuilder(JsonValue& root) : root_(root) {
    root.clear();
}

bool JsonValueBuilder::onEvent(JsonEvent event, const JsonCharParser& parser) {
    switch (event) {
        case JsonEvent::ObjectStart:
            return tree_.beginObject();
        case JsonEvent::ArrayStart:
            return tree_.beginArray();
        case JsonEvent::ObjectEnd:
        case JsonEvent::ArrayEnd:
            return tree_.end();
        case JsonEvent::Key:
            return tree_.key(parser.tokenText());
        case JsonEvent::Value:
            break;
    }
    if (parser.valueKind() == JsonValueKind::String) {
        return tree_.put(parser.tokenText());
    }
    return tree_.put(scalarOf(parser));
}

double jsonNumberValue(std::string_view token, bool* complete) {
    double value = 0.0;
    if (readPlainDecimal(token, value)) {
        if (complete != nullptr) {
            *complete = true;
        }
        return value;
    }
    const bool negative = !token.empty() && token.front() == '-';
    std::string_view digits = token.substr(!token.empty() && (token.front() == '-' || token.front() == '+') ? 1 : 0);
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
    return withThreadTreeBuilder([&](JsonTreeBuilder& tree) {
        const JsonParseResult result = scanJsonText(std::string_view(text, length), tree);
        tree.finish(root);
        return result;
    });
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
