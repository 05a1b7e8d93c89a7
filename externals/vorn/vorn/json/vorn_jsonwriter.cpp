#include "vorn/json/vorn_jsonwriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "vorn/base/vorn_string.h"
#include "vorn/parsers/vorn_parsers_langjsonx.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn {

namespace {

constexpr std::size_t maxDepth = 255;

bool isPlainName(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Written bare in relaxed mode. The keywords stay quoted: bare they would
// read back as true, false and null.
bool isBareName(std::string_view text) {
    return parsers::lang_jsonx::isIdentifier(text) && !parsers::lang_jsonx::isKeyword(text);
}

// The escape of a character of a string value; empty when it goes as it is.
// unicode holds the text of a \u escape.
std::string_view escapeOf(char c, std::array<char, 6>& unicode) {
    static constexpr char digits[] = "0123456789ABCDEF";
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20) {
        return {};
    }
    unicode = {'\\', 'u', '0', '0', digits[byte >> 4], digits[byte & 15]};
    return std::string_view(unicode.data(), unicode.size());
}

}  // namespace

void JsonWriterBase::lineBreak() {
    if (indent_ == 0) {
        return;
    }
    emit("\n");
    // The indentation goes out in slices of one run of blanks: no allocation.
    static constexpr std::string_view blanks = "                                                                ";
    for (std::size_t left = static_cast<std::size_t>(indent_) * depth_; left != 0;) {
        const std::size_t count = std::min(left, blanks.size());
        emit(blanks.substr(0, count));
        left -= count;
    }
}

void JsonWriterBase::beginItem() {
    if (relaxed_ && indent_ > 0) {
        return;
    }
    if (hasItem_.test(depth_)) {
        emit(",");
    }
    hasItem_.set(depth_);
}

void JsonWriterBase::open(char bracket) {
    emit(std::string_view(&bracket, 1));
    if (depth_ >= maxDepth) {
        throw std::out_of_range("JsonWriter: too many nested containers");
    }
    ++depth_;
    hasItem_.reset(depth_);
}

void JsonWriterBase::close(char bracket) {
    if (depth_ == 0) {
        throw std::logic_error("JsonWriter: endArray()/endObject() called too many times");
    }
    --depth_;
    hasItem_.set(depth_);
    lineBreak();
    emit(std::string_view(&bracket, 1));
    if (indent_ > 0 && depth_ == 0) {
        emit("\n");
    }
}

void JsonWriterBase::beginObject() {
    beginItem();
    if (depth_ > 0) {
        lineBreak();
    }
    open('{');
}

void JsonWriterBase::beginObject(std::string_view key) {
    putKey(key);
    open('{');
}

void JsonWriterBase::beginArray(std::string_view key) {
    putKey(key);
    open('[');
}

void JsonWriterBase::endObject() {
    close('}');
}

void JsonWriterBase::endArray() {
    close(']');
}

bool JsonWriterBase::isBareKey(std::string_view key) const {
    if (!unquotedKeys_ || key.empty()) {
        return false;
    }
    return relaxed_ ? isBareName(key) : isPlainName(key);
}

void JsonWriterBase::putKey(std::string_view key) {
    if (depth_ == 0) {
        throw std::logic_error("JsonWriter::putKey depth == 0");
    }
    beginItem();
    lineBreak();
    if (isBareKey(key)) {
        emit(key);
    } else {
        putString(key);
    }
    emit(": ");
}

void JsonWriterBase::putString(std::string_view text) {
    if (relaxed_ && isBareName(text)) {
        emit(text);
        return;
    }
    emit("\"");
    // Runs of plain text go out as they are, each escape as a piece of its own.
    std::array<char, 6> unicode{};
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view escape = escapeOf(text[i], unicode);
        if (escape.empty()) {
            continue;
        }
        if (i != plain) {
            emit(text.substr(plain, i - plain));
        }
        emit(escape);
        plain = i + 1;
    }
    if (plain != text.size()) {
        emit(text.substr(plain));
    }
    emit("\"");
}

void JsonWriterBase::putNumber(double value) {
    // JSON has no infinity or not-a-number.
    if (!std::isfinite(value)) {
        emit("null");
        return;
    }
    // Fixed notation with sixteen decimals, sized for the largest double.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 16);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    text = text.substr(0, text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text = std::string_view(text.data(), text.size() + 1);  // keep one "0"
    }
    emit(text);
}

void JsonWriterBase::putInt(std::string_view key, std::int32_t value) {
    putKey(key);
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    emit(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void JsonWriterBase::putUnsigned(std::string_view key, std::uint32_t value) {
    putKey(key);
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    emit(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void JsonWriterBase::putBool(std::string_view key, bool value) {
    putKey(key);
    emit(value ? "true" : "false");
}

void JsonWriterBase::putText(std::string_view key, const String& text) {
    if (text.isEmpty()) {
        return;
    }
    putKey(key);
    putString(toUtf8(text));
}

void JsonWriterOutput<FileHandle>::write(FileHandle& output, std::string_view text) {
    output.write(text.data(), text.size());
}

}  // namespace vorn
