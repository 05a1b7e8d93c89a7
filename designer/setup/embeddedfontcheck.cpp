#include "designer/setup/embeddedfontcheck.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr uint16_t embeddedFontScreen = 0x7FFF;

}  // namespace

EmbeddedFontCheck::EmbeddedFontCheck(TV5_ITEM displayNode) : displayNode_(displayNode) {}

void EmbeddedFontCheck::collectFonts() {
    TV5_ITEM screen = TV5_findShallow(displayNode_, tavolin5::TID_SCREEN_PAGES, tavolin5::VID_IDNUM,
                                      &embeddedFontScreen, sizeof embeddedFontScreen);
    if (!screen || TV5_isItemDetached(screen)) {
        return;
    }
    for (tavolin5::SetupItemAdaptor gauge : tavolin5::SetupItemAdaptor(screen).children(tavolin5::TID_GAUGE)) {
        const vorn::String name = gauge.getString(tavolin5::VID_FONT);
        if (!name.isEmpty()) {
            names_.push_back(name);
            gauges_.push_back(gauge.item());
            gauge.deleteValue(tavolin5::VID_ITEM_IN_USE);
        }
    }
}

void EmbeddedFontCheck::checkGauge(TV5_ITEM item) {
    tavolin5::SetupItemAdaptor gauge(item);
    uint8_t vectorFont = 0;
    const vorn::String font = gauge.getString(tavolin5::VID_FONT);
    if (!gauge.getValueTP(tavolin5::VID_ANTI_ALIASED_FONT, vectorFont) || vectorFont == 0 || font.isEmpty()) {
        return;
    }
    const auto found = std::find(names_.begin(), names_.end(), font);
    if (found != names_.end()) {
        tavolin5::SetupItemAdaptor(gauges_[static_cast<size_t>(found - names_.begin())])
            .insertValueT<uint8_t>(tavolin5::VID_ITEM_IN_USE, 1);
        return;
    }
    // A group member is named after the gauge it belongs to.
    tavolin5::SetupItemAdaptor owner = gauge.getTid() == tavolin5::TID_GROUP ? gauge.parentItem() : gauge;
    tavolin5::SetupItemAdaptor screen = owner.parentItem();
    vorn::String screenName = screen.getString(tavolin5::VID_NAME);
    if (screenName.isEmpty()) {
        uint16_t number = 0;
        screen.getValueTP(tavolin5::VID_IDNUM, number);
        screenName = vorn::String::numberDecimal(static_cast<long long>(number));
    }
    throw vorn::Exception(vorn::tr(vorn::String("Invalid embedded font reference '%0' on gauge '%1' on Screen: %2"))
                              .arg(font)
                              .arg(owner.getString(tavolin5::VID_NAME))
                              .arg(screenName));
}

}  // namespace kestal
