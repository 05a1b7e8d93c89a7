#include "designer/setup/displaytextencoder.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

namespace kestal {

using namespace tavolin5;

namespace {

// A display with screen 1; channels typed by a TID_BIT_STRING (text) or TID_SCALAR item.
class Encoder : public ::testing::Test {
protected:
    Encoder() {
        TV5_appendItems(session.root(), TID_SCREEN_PAGES, 1);
        screen = tavolin5::SetupItemAdaptor(TV5_getItem(session.root(), TID_SCREEN_PAGES, 0));
        screen.insertValueT<uint16_t>(VID_IDNUM, 1);
    }

    tavolin5::SetupItemAdaptor append(TV5_ITEM parent, TV5_TID tid, const char* name) {
        TV5_appendItems(parent, tid, 1);
        tavolin5::SetupItemAdaptor item(TV5_getItem(parent, tid, TV5_getItemCount(parent, tid) - 1));
        item.setUtf8(VID_NAME, name);
        return item;
    }
    tavolin5::SetupItemAdaptor gauge(const char* name, uint8_t vectorFont, TV5_ITEM channel) {
        tavolin5::SetupItemAdaptor made = append(screen.item(), TID_GAUGE, name);
        made.setUtf8(VID_FONT, "font");
        made.insertValueT<uint8_t>(VID_ANTI_ALIASED_FONT, vectorFont);
        TV5_createReference(made.item(), 1, VID_NAME, channel);
        return made;
    }
    tavolin5::SetupItemAdaptor textChannel(const char* name, const char* text) {
        tavolin5::SetupItemAdaptor channel = append(session.root(), TID_FUNCTION, name);
        tavolin5::SetupItemAdaptor type = append(session.root(), TID_BIT_STRING, (std::string(name) + " type").c_str());
        type.setUtf8(2001, text);
        TV5_createReference(channel.item(), 65, VID_NAME, type.item());
        return channel;
    }
    DisplayTextEncoder encoder() {
        return DisplayTextEncoder([this](int level, const vorn::String& text) { messages.emplace_back(level, text); },
                                  session.root(), [](std::string_view utf8) { return '<' + std::string(utf8) + '>'; },
                                  [](TV5_TID tid) { return tid == TID_BIT_STRING; });
    }

    LegacySession session;
    tavolin5::SetupItemAdaptor screen;
    std::vector<std::pair<int, vorn::String>> messages;
};

}  // namespace

TEST_F(Encoder, SortsGaugesAndChannelsByFontKind) {
    tavolin5::SetupItemAdaptor onlyBitmap = textChannel("Gear", "N");
    tavolin5::SetupItemAdaptor both = textChannel("Mode", "caf\xC3\xA9");
    tavolin5::SetupItemAdaptor numeric = append(session.root(), TID_FUNCTION, "Speed");
    gauge("g1", 0, onlyBitmap.item());
    gauge("g2", 0, both.item());
    gauge("g3", 1, both.item());
    gauge("g4", 0, numeric.item());
    DisplayTextEncoder texts = encoder();
    texts.collect();
    EXPECT_EQ(texts.bitmapGauges().size(), 3u);
    EXPECT_EQ(texts.vectorGauges().size(), 1u);
    EXPECT_EQ(texts.bitmapChannels(), (DisplayTextEncoder::ItemSet{onlyBitmap.item(), both.item()}));
    EXPECT_EQ(texts.vectorChannels(), (DisplayTextEncoder::ItemSet{both.item()}));
    EXPECT_EQ(texts.bitmapChannelTypes().size(), 2u);

    texts.checkConflicts();
    ASSERT_EQ(messages.size(), 1u);  // "Gear" is bitmap only, "Mode" has a non-ASCII text
    EXPECT_EQ(messages[0].first, 2);
    EXPECT_TRUE(messages[0].second.startsWith(vorn::String("Charset Conflict: Channel 'Mode' is used")));
}

TEST_F(Encoder, AsciiTextsShownByBothKindsAreNotReported) {
    tavolin5::SetupItemAdaptor both = textChannel("Mode", "plain");
    gauge("g1", 0, both.item());
    gauge("g2", 1, both.item());
    DisplayTextEncoder texts = encoder();
    texts.collect();
    texts.checkConflicts();
    EXPECT_TRUE(messages.empty());
}

TEST_F(Encoder, ConvertsTextsButNotNamesOrData) {
    tavolin5::SetupItemAdaptor item = append(session.root(), TID_FUNCTION, "caf\xC3\xA9");
    item.setUtf8(VID_UNITS,
                 "\xC2\xB0"
                 "C");
    item.setValue(2001, "abc\0\0", 5);  // not marked: ANSI
    item.setValue(1063, "\x01\x02", 2);
    tavolin5::SetupItemAdaptor child = append(item.item(), TID_GROUP, "n");
    child.setUtf8(2002, "x");
    encoder().convertTexts(item.item());
    EXPECT_EQ(item.getValueBytes(VID_UNITS), (std::vector<uint8_t>{'<', 0xC2, 0xB0, 'C', '>', 0}));
    EXPECT_EQ(item.getValueBytes(2001), (std::vector<uint8_t>{'<', 'a', 'b', 'c', '>', 0}));
    EXPECT_EQ(item.getValueBytes(1063), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(item.getValueBytes(VID_NAME), (std::vector<uint8_t>{'c', 'a', 'f', 0xC3, 0xA9, 0, 3}));
    EXPECT_EQ(child.getValueBytes(2002), (std::vector<uint8_t>{'<', 'x', '>', 0}));
}

TEST_F(Encoder, ReferenceCyclesEnd) {
    tavolin5::SetupItemAdaptor first = textChannel("A", "a");
    tavolin5::SetupItemAdaptor second = textChannel("B", "b");
    TV5_createReference(first.item(), 2, VID_NAME, second.item());
    TV5_createReference(second.item(), 2, VID_NAME, first.item());
    gauge("g", 0, first.item());
    DisplayTextEncoder texts = encoder();
    texts.collect();
    EXPECT_EQ(texts.bitmapChannels(), (DisplayTextEncoder::ItemSet{first.item(), second.item()}));
}

}  // namespace kestal
