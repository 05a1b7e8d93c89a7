#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/base/vorn_string.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// Re-encodes the texts that the display draws with bitmap fonts into the
// display's character map, and warns about channels drawn with both bitmap
// and vector fonts. Works on the export's copy of the setup and changes it.
class DisplayTextEncoder {
public:
    // Receives warnings (level, text); when empty they go to the process log.
    using MessageSink = std::function<void(int level, const vorn::String& text)>;
    // The display's character map: UTF-8 text to display bytes.
    using ToCharacterMap = std::function<std::string(std::string_view utf8)>;
    // Whether channels of a type item's TID show texts (the text kind of the sensor type table).
    using IsTextType = std::function<bool(TV5_TID tid)>;

    DisplayTextEncoder(MessageSink sink, TV5_ITEM displayNode, ToCharacterMap toCharacterMap, IsTextType isTextType);

    // Sorts the gauges of the display's screens by font kind and collects the
    // text channels each kind shows, with their type items.
    void collect();
    // Re-encodes the item's texts (not its name) and those of every item below it.
    void convertTexts(TV5_ITEM item);
    // Warns of channels both kinds show with non-ASCII texts; converts every bitmap-font channel.
    void checkConflicts();

    using ItemSet = std::set<TV5_ITEM>;
    const ItemSet& bitmapGauges() const { return gauges_[bitmap]; }
    const ItemSet& vectorGauges() const { return gauges_[vector]; }
    const ItemSet& bitmapChannels() const { return channels_[bitmap]; }
    const ItemSet& vectorChannels() const { return channels_[vector]; }
    const ItemSet& bitmapChannelTypes() const { return types_[bitmap]; }
    const ItemSet& vectorChannelTypes() const { return types_[vector]; }

private:
    enum Kind { bitmap, vector };

    void collectChannels(TV5_ITEM item, Kind kind, std::vector<TV5_ITEM>& path);
    bool hasNonAsciiText(TV5_ITEM item) const;
    void convertValue(TV5_ITEM item, TV5_VID vid);

    MessageSink sink_;
    TV5_ITEM displayNode_;
    ToCharacterMap toCharacterMap_;
    IsTextType isTextType_;
    ItemSet gauges_[2];
    ItemSet channels_[2];
    ItemSet types_[2];
};

}  // namespace kestal
