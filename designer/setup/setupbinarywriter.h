#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/system/vorn_filehandle.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestal {

// A record of the setup file: begins with a 32-bit placeholder that finish()
// fills with the number of bytes written after it.
class SetupRecordLength {
public:
    explicit SetupRecordLength(vorn::TStream& output);
    void finish();

private:
    vorn::TStream& output_;
    int64_t start_;
};

// Writes store values as the display firmware reads them.
class SetupBinaryWriter {
public:
    // Unicode code point and the display byte that draws it, sorted by code point.
    using GlyphMap = std::vector<std::pair<char32_t, uint8_t>>;

    // The file stream is not open yet: the exporter opens it.
    SetupBinaryWriter() = default;
    ~SetupBinaryWriter();
    SetupBinaryWriter(const SetupBinaryWriter&) = delete;
    SetupBinaryWriter& operator=(const SetupBinaryWriter&) = delete;

    vorn::TFileStream& stream() { return output_; }

    // One value: its bytes, after a length for the text ids. An absent value
    // writes the bytes of the value written before.
    void writeValue(TV5_ITEM item, TV5_VID vid);
    // Every value of the item: the 16-bit id, then the value.
    void writeItemValues(TV5_ITEM item);
    // The same without the long-text ids and the excluded ids.
    void writeItemValuesExcept(TV5_ITEM item, const std::vector<TV5_VID>& excluded);

    void setTextConversion(bool on) { textConversion_ = on; }
    // Texts are mapped through the glyph map (sorted by code point) instead of the ANSI code page.
    void setGlyphMap(GlyphMap map);

private:
    void fetchValue(TV5_ITEM item, TV5_VID vid);
    void convertText();
    uint8_t glyphFor(char32_t code) const;
    void loadValueIds(TV5_ITEM item);
    void writeIdsAndValues(TV5_ITEM item);

    vorn::TFileStream output_;
    std::vector<uint8_t> buffer_;
    std::vector<TV5_VID> valueIds_;
    bool textConversion_ = true;
    bool glyphMapOn_ = false;
    GlyphMap glyphMap_;
};

}  // namespace kestal
