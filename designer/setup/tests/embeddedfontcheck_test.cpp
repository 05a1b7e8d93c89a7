#include "designer/setup/embeddedfontcheck.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

namespace kestal {

using namespace tavolin5;

namespace {

class FontCheck : public ::testing::Test {
protected:
    tavolin5::SetupItemAdaptor addScreen(uint16_t number) {
        TV5_appendItems(session.root(), TID_SCREEN_PAGES, 1);
        tavolin5::SetupItemAdaptor screen(
            TV5_getItem(session.root(), TID_SCREEN_PAGES, TV5_getItemCount(session.root(), TID_SCREEN_PAGES) - 1));
        screen.insertValueT<uint16_t>(VID_IDNUM, number);
        return screen;
    }
    static tavolin5::SetupItemAdaptor addGauge(tavolin5::SetupItemAdaptor parent, uint16_t tid, const char* font,
                                               uint8_t vector) {
        TV5_appendItems(parent.item(), tid, 1);
        tavolin5::SetupItemAdaptor gauge(TV5_getItem(parent.item(), tid, TV5_getItemCount(parent.item(), tid) - 1));
        gauge.setUtf8(VID_FONT, font);
        gauge.insertValueT<uint8_t>(VID_ANTI_ALIASED_FONT, vector);
        return gauge;
    }
    LegacySession session;
};

}  // namespace

TEST_F(FontCheck, MarksTheEmbeddedFontsInUse) {
    tavolin5::SetupItemAdaptor fonts = addScreen(0x7FFF);
    tavolin5::SetupItemAdaptor used = addGauge(fonts, TID_GAUGE, "Sans", 0);
    tavolin5::SetupItemAdaptor unused = addGauge(fonts, TID_GAUGE, "Mono", 0);
    unused.insertValueT<uint8_t>(VID_ITEM_IN_USE, 1);  // a stale mark is cleared
    tavolin5::SetupItemAdaptor screen = addScreen(5);
    tavolin5::SetupItemAdaptor gauge = addGauge(screen, TID_GAUGE, "Sans", 1);
    addGauge(screen, TID_GAUGE, "Bitmap font", 0);  // bitmap fonts are not checked

    EmbeddedFontCheck check(session.root());
    check.collectFonts();
    EXPECT_FALSE(unused.hasValue(VID_ITEM_IN_USE));
    check.checkGauge(gauge.item());
    check.checkGauge(screen.childAt(TID_GAUGE, 1).item());
    uint8_t mark = 0;
    EXPECT_TRUE(used.getValueTP(VID_ITEM_IN_USE, mark));
    EXPECT_EQ(mark, 1);
    EXPECT_FALSE(unused.hasValue(VID_ITEM_IN_USE));
}

TEST_F(FontCheck, AMissingFontStopsWithTheGaugeAndScreen) {
    addScreen(0x7FFF);
    tavolin5::SetupItemAdaptor screen = addScreen(5);
    tavolin5::SetupItemAdaptor gauge = addGauge(screen, TID_GAUGE, "Serif", 1);
    gauge.setUtf8(VID_NAME, "Speed");
    tavolin5::SetupItemAdaptor member = addGauge(gauge, TID_GROUP, "Serif", 1);
    EmbeddedFontCheck check(session.root());
    check.collectFonts();
    const char* expected[] = {"Invalid embedded font reference 'Serif' on gauge 'Speed' on Screen: 5",
                              "Invalid embedded font reference 'Serif' on gauge 'Speed' on Screen: Main"};
    for (TV5_ITEM item : {gauge.item(), member.item()}) {
        try {
            check.checkGauge(item);
            FAIL();
        } catch (const vorn::Exception& error) {
            EXPECT_EQ(error.message(), vorn::String(expected[item == gauge.item() ? 0 : 1]));
        }
        screen.setUtf8(VID_NAME, "Main");
    }
}

}  // namespace kestal
