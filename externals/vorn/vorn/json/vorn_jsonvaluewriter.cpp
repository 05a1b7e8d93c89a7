#include "vorn/json/vorn_jsonvaluewriter.h"

#include <cmath>

#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonvalue.h"

namespace vorn {

void jsonQuote(std::string& out, std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    const char escape[] = {'\\', 'u', '0', '0', digits[byte >> 4], digits[byte & 15]};
                    out.append(escape, sizeof escape);
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonValueWriter::write(std::string& out, const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Null:
            out += "null";
            return;
        case JsonValue::Type::Bool:
            out += value.asBool() ? "true" : "false";
            return;
        case JsonValue::Type::Number: {
            const JsonNumber& number = value.number();
            // JSON has no infinity or not-a-number.
            if (number.kind() == JsonNumber::Kind::Double && !std::isfinite(number.asDouble())) {
                out += "null";
                return;
            }
            scratch_.clear();
            number.appendText(scratch_);
            out += scratch_;
            return;
        }
        case JsonValue::Type::String:
            jsonQuote(out, value.string());
            return;
        case JsonValue::Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : value.array()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                write(out, item);
            }
            out += ']';
            return;
        }
        case JsonValue::Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& member : value.object()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                jsonQuote(out, member.key);
                out += ':';
                write(out, member.value);
            }
            out += '}';
            return;
        }
        default:
            throw JsonUnhandledType();
    }
}

}  // namespace vorn
