#pragma once

#include <string>
#include <string_view>

namespace vorn {

class JsonValue;

// Writes a JSON value as compact UTF-8 JSON text; string bytes go out as
// stored.
class JsonValueWriter {
public:
    // Appends the text of value to out. A value of type None throws
    // JsonUnhandledType; what was appended before stays.
    void write(std::string& out, const JsonValue& value);

private:
    std::string scratch_;
};

// Appends text as a JSON string literal: the control characters, 0x7F, the
// quote and the backslash escaped, every other byte unchanged.
void jsonQuote(std::string& out, std::string_view text);

}  // namespace vorn
