#include "designer/setup/setupbinarywriter.h"

#include "storage/tavolin5_ids.h"
#include "vorn/base/vorn_string.h"

#include <algorithm>

namespace kestal {

namespace {

// Whether the bytes hold a NUL-terminated text followed by the byte 3.
bool isMarkedUtf8(const std::vector<uint8_t>& bytes, size_t& textLength) {
    const auto nul = std::find(bytes.begin(), bytes.end(), 0);
    textLength = static_cast<size_t>(nul - bytes.begin());
    return nul != bytes.end() && nul + 1 != bytes.end() && nul[1] == 3;
}

void writeLittleEndian(vorn::TStream& output, uint64_t value, size_t bytes) {
    uint8_t buffer[8];
    for (size_t i = 0; i < bytes; ++i) {
        buffer[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    output.write(buffer, bytes);
}

}  // namespace

SetupRecordLength::SetupRecordLength(vorn::TStream& output) : output_(output), start_(output.position()) {
    writeLittleEndian(output_, 0, 4);
}

void SetupRecordLength::finish() {
    const int64_t end = output_.position();
    output_.seek(start_, vorn::TStream::Begin);
    writeLittleEndian(output_, static_cast<uint64_t>(end - start_ - 4), 4);
    output_.seek(end, vorn::TStream::Begin);
}

SetupBinaryWriter::~SetupBinaryWriter() {
    output_.close();
}

void SetupBinaryWriter::setGlyphMap(GlyphMap map) {
    glyphMap_ = std::move(map);
    glyphMapOn_ = true;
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
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] < 0xE000) {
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
    const bool raw = tavolin5::isRawDataVid(vid);
    if (!raw && (TV5_isVariableSize(vid) || TV5_isLongVariableSize(vid))) {
        if (tavolin5::isTextVid(vid)) {
            convertText();
            writeLittleEndian(output_, buffer_.size() & 0xFF, 1);
        } else if (tavolin5::isLongTextVid(vid)) {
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
        return tavolin5::isLongTextVid(vid) || std::find(excluded.begin(), excluded.end(), vid) != excluded.end();
    });
    writeIdsAndValues(item);
}

}  // namespace kestal
