#include "setupbinarywriter.h"

#include "vorn_string.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<TV5_VID, 3> rawIds{1063, 2006, 2009};

struct IdRange {
    TV5_VID first;
    TV5_VID last;
};

constexpr std::array shortTextIds{
    IdRange{1002, 1002}, IdRange{1004, 1004}, IdRange{1007, 1007}, IdRange{1016, 1016},
    IdRange{1027, 1027}, IdRange{1037, 1037}, IdRange{1039, 1039}, IdRange{1064, 1064},
    IdRange{1151, 1155}, IdRange{1165, 1165}, IdRange{2000, 3999},
};

// 4000 and 4001 hold 4-byte numbers: never variable, so they get no length.
constexpr std::array longTextIds{IdRange{1135, 1135}, IdRange{4000, 5999}};

template <class Ranges>
bool inRanges(const Ranges& ranges, TV5_VID vid) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [vid](const IdRange& range) { return vid >= range.first && vid <= range.last; });
}

// Whether the bytes hold a NUL-terminated text followed by the byte 3.
bool isMarkedUtf8(const std::vector<uint8_t>& bytes, size_t& textLength) {
    const auto nul = std::find(bytes.begin(), bytes.end(), 0);
    textLength = static_cast<size_t>(nul - bytes.begin());
    return nul != bytes.end() && nul + 1 != bytes.end() && nul[1] == 3;
}

void writeLittleEndian(SetupBinaryOutput& output, uint64_t value, size_t bytes) {
    uint8_t buffer[8];
    for (size_t i = 0; i < bytes; ++i) {
        buffer[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    output.write(buffer, bytes);
}

}  // namespace

SetupRecordLength::SetupRecordLength(SetupBinaryOutput& output) : output_(output), start_(output.position()) {
    writeLittleEndian(output_, 0, 4);
}

void SetupRecordLength::finish() {
    const uint64_t end = output_.position();
    output_.seek(start_);
    writeLittleEndian(output_, end - start_ - 4, 4);
    output_.seek(end);
}

SetupBinaryWriter::SetupBinaryWriter(SetupBinaryOutput& output) : output_(output) {}

void SetupBinaryWriter::setGlyphMap(GlyphMap map) {
    glyphMap_ = std::move(map);
    glyphMapOn_ = true;
}

bool SetupBinaryWriter::isShortTextId(TV5_VID vid) {
    return inRanges(shortTextIds, vid);
}

bool SetupBinaryWriter::isLongTextId(TV5_VID vid) {
    return inRanges(longTextIds, vid);
}

void SetupBinaryWriter::fetchValue(TV5_ITEM item, TV5_VID vid) {
    if (!TV5_valueHandle(item, vid)) {
        return;
    }
    buffer_.assign(static_cast<size_t>(TV5_getValueSize(item, vid)), 0);
    TV5_getValue(item, vid, buffer_.data(), static_cast<uint32_t>(buffer_.size()));
}

void SetupBinaryWriter::convertText() {
    if (!textConversion_) {
        return;
    }
    size_t length = 0;
    const bool marked = isMarkedUtf8(buffer_, length);
    const char* text = reinterpret_cast<const char*>(buffer_.data());
    std::string converted;
    if (!glyphMapOn_) {
        if (!marked) {
            return;
        }
        converted = vorn::toAnsi(vorn::String::fromUtf8(std::string_view(text, length)));
    } else {
        const vorn::String wide = marked ? vorn::String::fromUtf8(std::string_view(text, length))
                                         : vorn::String::fromAnsi(text, static_cast<int>(length));
        const std::u16string& units = wide.str();
        for (size_t i = 0; i < units.size(); ++i) {
            char32_t code = units[i];
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
            }
            converted += static_cast<char>(code < 0x80 ? code : glyphFor(code));
        }
    }
    buffer_.assign(converted.begin(), converted.end());
    buffer_.push_back(0);
}

uint8_t SetupBinaryWriter::glyphFor(char32_t code) const {
    const auto found = std::lower_bound(glyphMap_.begin(), glyphMap_.end(), code,
                                        [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
    return found != glyphMap_.end() && found->first == code ? found->second : static_cast<uint8_t>('?');
}

void SetupBinaryWriter::writeValue(TV5_ITEM item, TV5_VID vid) {
    fetchValue(item, vid);
    const bool raw = std::find(rawIds.begin(), rawIds.end(), vid) != rawIds.end();
    if (!raw && (TV5_isVariableSize(vid) || TV5_isLongVariableSize(vid))) {
        if (isShortTextId(vid)) {
            convertText();
            writeLittleEndian(output_, buffer_.size() & 0xFF, 1);
        } else if (isLongTextId(vid)) {
            convertText();
            writeLittleEndian(output_, buffer_.size() & 0xFFFF, 2);
        }
    }
    output_.write(buffer_.data(), buffer_.size());
}

void SetupBinaryWriter::writeIdsAndValues(TV5_ITEM item) {
    for (TV5_VID vid : valueIds_) {
        writeLittleEndian(output_, vid, 2);
        writeValue(item, vid);
    }
}

void SetupBinaryWriter::loadValueIds(TV5_ITEM item) {
    valueIds_.assign(TV5_getValueList(item, nullptr, 0), 0);
    TV5_getValueList(item, valueIds_.data(), static_cast<uint32_t>(valueIds_.size()));
}

void SetupBinaryWriter::writeItemValues(TV5_ITEM item) {
    loadValueIds(item);
    writeIdsAndValues(item);
}

void SetupBinaryWriter::writeItemValuesExcept(TV5_ITEM item, const std::vector<TV5_VID>& excluded) {
    loadValueIds(item);
    std::erase_if(valueIds_, [&excluded](TV5_VID vid) {
        return isLongTextId(vid) || std::find(excluded.begin(), excluded.end(), vid) != excluded.end();
    });
    writeIdsAndValues(item);
}
