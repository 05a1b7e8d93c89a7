#include "designer/setup/displaytextencoder.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr uint16_t firstScreen = 1;
constexpr uint16_t lastScreen = 0x3FFE;
constexpr uint16_t monitorReference = 66;
constexpr uint16_t lastListedReference = 64;
constexpr uint16_t typeReference = 65;
// A value the display draws as text.
bool isTextValue(TV5_VID vid) {
    return !tavolin5::isRawDataVid(vid) && (TV5_isVariableSize(vid) || TV5_isLongVariableSize(vid)) &&
           (tavolin5::isTextVid(vid) || tavolin5::isLongTextVid(vid));
}

std::vector<uint16_t> valueIds(TV5_ITEM item) {
    std::vector<uint16_t> vids(TV5_getValueList(item, nullptr, 0));
    TV5_getValueList(item, vids.data(), static_cast<uint32_t>(vids.size()));
    return vids;
}

template <class Visit>
bool anyChild(TV5_ITEM item, Visit visit) {
    std::vector<uint16_t> tids(TV5_getTypeList(item, nullptr, 0));
    TV5_getTypeList(item, tids.data(), static_cast<uint32_t>(tids.size()));
    for (uint16_t tid : tids) {
        for (uint32_t i = 0; i < TV5_getItemCount(item, tid); ++i) {
            if (visit(TV5_getItem(item, tid, i))) {
                return true;
            }
        }
    }
    return false;
}

std::string utf8Text(TV5_ITEM item, TV5_VID vid) {
    std::string text;
    tavolin5::SetupItemAdaptor(item).getUtf8String(vid, text);
    return text;
}

TV5_ITEM liveReference(TV5_ITEM item, uint16_t rid) {
    TV5_ITEM target = TV5_getReference(item, rid);
    return target && !TV5_isItemDetached(target) ? target : nullptr;
}

}  // namespace

DisplayTextEncoder::DisplayTextEncoder(MessageSink sink, TV5_ITEM displayNode, ToCharacterMap toCharacterMap,
                                       IsTextType isTextType)
    : sink_(std::move(sink)), displayNode_(displayNode), toCharacterMap_(std::move(toCharacterMap)),
      isTextType_(std::move(isTextType)) {}

void DisplayTextEncoder::collect() {
    for (tavolin5::SetupItemAdaptor screen :
         tavolin5::SetupItemAdaptor(displayNode_).children(tavolin5::TID_SCREEN_PAGES)) {
        const uint16_t number = screen.getValueT<uint16_t>(tavolin5::VID_IDNUM, 0);
        if (number < firstScreen || number > lastScreen) {
            continue;
        }
        for (tavolin5::SetupItemAdaptor gauge : screen.children(tavolin5::TID_GAUGE)) {
            if (!gauge.hasValue(tavolin5::VID_FONT)) {
                continue;
            }
            const Kind kind = gauge.getValueT<uint8_t>(tavolin5::VID_ANTI_ALIASED_FONT, 0) != 0 ? vector : bitmap;
            gauges_[kind].insert(gauge.item());
            std::vector<TV5_ITEM> path;
            collectChannels(gauge.item(), kind, path);
        }
    }
}

void DisplayTextEncoder::collectChannels(TV5_ITEM item, Kind kind, std::vector<TV5_ITEM>& path) {
    for (tavolin5::SetupItemAdaptor record : tavolin5::SetupItemAdaptor(item).children(tavolin5::TID_REFERENCE)) {
        const uint16_t rid = record.getValueT<uint16_t>(tavolin5::VID_RID, 0);
        if (rid != monitorReference && (rid < 1 || rid > lastListedReference)) {
            continue;
        }
        TV5_ITEM channel = liveReference(item, rid);
        if (!channel) {
            continue;
        }
        TV5_ITEM type = liveReference(channel, typeReference);
        if (type && isTextType_(TV5_getTid(type, nullptr))) {
            channels_[kind].insert(channel);
            types_[kind].insert(type);
        }
        // Reference cycles end where a channel is already on the path.
        if (std::find(path.begin(), path.end(), channel) == path.end()) {
            path.push_back(channel);
            collectChannels(channel, kind, path);
            path.pop_back();
        }
    }
}

bool DisplayTextEncoder::hasNonAsciiText(TV5_ITEM item) const {
    if (!item) {
        return false;
    }
    for (uint16_t vid : valueIds(item)) {
        if (!isTextValue(vid)) {
            continue;
        }
        const std::string text = utf8Text(item, vid);
        if (std::any_of(text.begin(), text.end(), [](char ch) { return static_cast<uint8_t>(ch) >= 0x80; })) {
            return true;
        }
    }
    return anyChild(item, [this](TV5_ITEM child) { return hasNonAsciiText(child); });
}

void DisplayTextEncoder::checkConflicts() {
    for (TV5_ITEM channel : channels_[bitmap]) {
        if (channels_[vector].count(channel) &&
            (hasNonAsciiText(channel) || hasNonAsciiText(liveReference(channel, typeReference)))) {
            const vorn::String text =
                vorn::tr(vorn::String("Charset Conflict: Channel '%0' is used by some gauges that use bitmap fonts "
                                      "and some that use vector fonts.\n\nThis may result in incorrect characters "
                                      "being displayed."))
                    .arg(tavolin5::SetupItemAdaptor(channel).getString(tavolin5::VID_NAME));
            if (sink_) {
                sink_(vorn::logging::Warning, text);
            } else {
                vorn::logging::log(vorn::logging::Warning, text);
            }
        }
        convertTexts(channel);
    }
}

void DisplayTextEncoder::convertTexts(TV5_ITEM item) {
    for (uint16_t vid : valueIds(item)) {
        if (vid != tavolin5::VID_NAME && isTextValue(vid)) {
            convertValue(item, vid);
        }
    }
    anyChild(item, [this](TV5_ITEM child) {
        convertTexts(child);
        return false;
    });
}

void DisplayTextEncoder::convertValue(TV5_ITEM item, TV5_VID vid) {
    // The library reads marked UTF-8 as it is and everything else as ANSI.
    const std::string converted = toCharacterMap_(utf8Text(item, vid)) + '\0';
    TV5_setValue(item, vid, converted.data(), static_cast<uint32_t>(converted.size()));
}

}  // namespace kestal
