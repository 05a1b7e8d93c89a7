#include "vorn/base/vorn_variantjsonwriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "vorn/base/vorn_jsontext.h"

namespace vorn {

namespace {

bool appendJson(std::u16string& out, const Variant& value);

void appendQuoted(std::u16string& out, const String& text) {
    out += u'"';
    out += escapeJsonString(text).str();
    out += u'"';
}

bool appendArray(std::u16string& out, const VariantList& list) {
    out += u'[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0) {
            out += u',';
        }
        if (!appendJson(out, list[i])) {
            return false;
        }
    }
    out += u']';
    return true;
}

bool appendObject(std::u16string& out, const VariantMap& map) {
    out += u'{';
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) {
            out += u',';
        }
        first = false;
        appendQuoted(out, key);
        out += u':';
        if (!appendJson(out, value)) {
            return false;
        }
    }
    out += u'}';
    return true;
}

// Shortest text that reads back to the same value: six significant digits
// (the Variant's own text) would lose digits of every stored setting.
std::u16string roundTripText(const Variant& value) {
    std::array<char, 64> buffer{};
    const auto result = value.type() == VariantType::Float
                            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.toFloat())
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.toDouble());
    return std::u16string(buffer.data(), result.ptr);
}

// A double or float: a whole value of 64 bits as the Variant's integer text,
// any other in its shortest exact form (the Variant's text of a larger whole
// value keeps six digits). Infinities and NaN have no JSON number and go out
// as null; an exponent without a fraction gets ".0", which the reader needs
// before an exponent.
void appendFloating(std::u16string& out, const Variant& value) {
    const double number = value.toDouble();
    if (!std::isfinite(number)) {
        out += u"null";
        return;
    }
    constexpr double twoTo63 = 9223372036854775808.0;
    const bool wholeOf64Bits = number == std::trunc(number) && number >= -twoTo63 && number < twoTo63;
    std::u16string text = wholeOf64Bits ? value.toString().str() : roundTripText(value);
    const auto exponent = text.find(u'e');
    if (exponent != std::u16string::npos && text.find(u'.') == std::u16string::npos) {
        text.insert(exponent, u".0");
    }
    out += text;
}

bool appendJson(std::u16string& out, const Variant& value) {
    switch (value.type()) {
        case VariantType::Invalid:
        case VariantType::Null:
            out += u"null";
            return true;
        case VariantType::Bool:
            out += value.toBool() ? u"true" : u"false";
            return true;
        case VariantType::Int32:
        case VariantType::UInt32:
        case VariantType::CanId:
            out += value.toString().str();
            return true;
        case VariantType::Double:
        case VariantType::Float:
            appendFloating(out, value);
            return true;
        case VariantType::Int64:
        case VariantType::UInt64:
        case VariantType::Colour:
        case VariantType::String:
        case VariantType::Utf8String:
        case VariantType::Bytes:
            appendQuoted(out, value.toString());
            return true;
        case VariantType::Map:
            return appendObject(out, *value.mapValue());
        case VariantType::List:
            return appendArray(out, *value.listValue());
        default:
            return false;
    }
}

// The text when append succeeded, else the empty text; ok tells which.
template <class T, class Append>
String finish(const T& value, bool* ok, Append append) {
    std::u16string out;
    const bool done = append(out, value);
    if (ok != nullptr) {
        *ok = done;
    }
    if (!done) {
        out.clear();
    }
    return String(std::move(out));
}

}  // namespace

String toJson(const Variant& value, bool* ok) {
    return finish(value, ok, appendJson);
}

String toJsonArray(const VariantList& list, bool* ok) {
    return finish(list, ok, appendArray);
}

String toJsonObject(const VariantMap& map, bool* ok) {
    return finish(map, ok, appendObject);
}

}  // namespace vorn
