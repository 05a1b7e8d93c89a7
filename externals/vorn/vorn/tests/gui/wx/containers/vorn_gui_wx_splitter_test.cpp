#include "vorn/gui/wx/containers/vorn_gui_wx_splitter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_splitlengths.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_splittersash.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn::gui::wx {
namespace {

// A splitter with two plain panes in a frame, not yet sized.
struct SplitterFixture : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxDefaultPosition, wxSize(640, 480));
        splitter = new Splitter(frame);
        first = new wxPanel(frame);
        second = new wxPanel(frame);
        splitter->lengthsChanged.connect([this] { ++announcements; });
    }
    void TearDown() override { frame->Destroy(); }

    // Gives the splitter room for available pane pixels along its orientation.
    void sizeFor(int available, bool sideBySide) {
        const int length = available + splitter->sashWidth();
        splitter->SetSize(sideBySide ? wxSize(length, 90) : wxSize(90, length));
        ASSERT_TRUE(testing::runEventLoopUntil([&] { return splitter->GetClientSize().x > 0; }));
    }
    int firstLength(bool sideBySide) const {
        return sideBySide ? splitter->firstRect().width : splitter->firstRect().height;
    }
    int secondLength(bool sideBySide) const {
        return sideBySide ? splitter->secondRect().width : splitter->secondRect().height;
    }

    wxFrame* frame = nullptr;
    Splitter* splitter = nullptr;
    wxPanel* first = nullptr;
    wxPanel* second = nullptr;
    int announcements = 0;
};

TEST_F(SplitterFixture, PanesShareTheSpaceByTheLengthsThatAreSet) {
    struct Case {
        SplitLengths lengths;
        int available;
        bool sideBySide;
        int expectedFirst;
        int expectedSecond;
    };
    const Case cases[] = {
        {{-1, -1}, 395, true, 197, 198},   // neither set: halves
        {{-1, 100}, 151, true, 50, 101},   // the truncated product falls one short
        {{-1, 100}, 395, true, 295, 100},  // the second keeps its length
        {{-1, 100}, 395, false, 295, 100},
        {{100, -1}, 395, false, 100, 295},  // the first keeps its length
        {{100, 300}, 400, true, 100, 300},
        {{100, 300}, 800, true, 200, 600},  // both set: the ratio holds
        {{300, -1}, 40, true, 24, 24},      // minimums do not fit: each gets its own
        {{0, -1}, 200, true, 24, 176},      // never below the minimum pane size
        {{2000000000, 2000000000}, 400, true, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.lengths.stateText()));
        splitter->split(first, second, c.sideBySide);
        sizeFor(c.available, c.sideBySide);
        splitter->setLengths(c.lengths.first, c.lengths.second);
        EXPECT_EQ(firstLength(c.sideBySide), c.expectedFirst);
        EXPECT_EQ(secondLength(c.sideBySide), c.expectedSecond);
        EXPECT_EQ(splitter->sash()->position(), c.expectedFirst);
        EXPECT_EQ(first->GetRect(), splitter->firstRect());
        EXPECT_EQ(second->GetRect(), splitter->secondRect());
    }
}

TEST_F(SplitterFixture, APaneMinimumAboveTheDefaultIsKept) {
    second->SetMinSize(wxSize(120, -1));
    splitter->split(first, second, true);
    sizeFor(200, true);
    EXPECT_EQ(secondLength(true), 120);
    EXPECT_EQ(splitter->GetMinSize().x, 120 + splitter->sashWidth());
}

TEST_F(SplitterFixture, NothingIsLaidOutBeforeTheFirstSizeEvent) {
    first->SetSize(1, 2, 3, 4);
    splitter->split(first, second, true);
    splitter->setLengths(50, -1);
    EXPECT_EQ(first->GetRect(), wxRect(1, 2, 3, 4));
    EXPECT_EQ(announcements, 0);
    sizeFor(300, true);
    EXPECT_EQ(firstLength(true), 50);
    EXPECT_EQ(announcements, 1);
}

TEST_F(SplitterFixture, PanesHearOfTheFinalSizeOncePerNewSize) {
    std::vector<wxRect> sizings;
    first->Bind(wxEVT_SIZING, [&](wxSizeEvent& event) {
        EXPECT_EQ(event.GetEventObject(), splitter);
        sizings.push_back(event.GetRect());
    });
    splitter->split(first, second, true);
    sizeFor(300, true);
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return !sizings.empty(); }));
    EXPECT_EQ(sizings.back(), splitter->firstRect());

    wxSizeEvent same(splitter->GetSize(), splitter->GetId());
    same.SetEventObject(splitter);
    splitter->ProcessWindowEvent(same);
    testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(sizings.size(), 1u);

    sizeFor(400, true);
    EXPECT_TRUE(testing::runEventLoopUntil([&] { return sizings.size() == 2; }));
}

TEST_F(SplitterFixture, ASinglePaneFillsTheSplitterWithoutSash) {
    splitter->split(nullptr, second, false);
    sizeFor(200, false);
    EXPECT_FALSE(splitter->sash()->IsShown());
    EXPECT_EQ(second->GetRect(), wxRect(splitter->GetClientSize()));
    EXPECT_EQ(second->GetParent(), splitter);
    splitter->split(first, second, false);
    EXPECT_TRUE(splitter->sash()->IsShown());
}

TEST_F(SplitterFixture, DraggingSetsTheLengthsTheSplitKindKeeps) {
    struct Case {
        SplitLengths before;
        int proposed;
        int expectedPosition;
        SplitLengths after;
    };
    // 300 pixels to share.
    const Case cases[] = {
        {{-1, -1}, 100, 100, {100, 200}}, {{-1, 50}, 100, 100, {-1, 200}}, {{80, -1}, 100, 100, {100, -1}},
        {{80, 20}, 100, 100, {100, 200}}, {{-1, -1}, 5, 24, {24, 276}},  // stops at the minimum
        {{-1, -1}, 900, 276, {276, 24}},                                 // and at the other pane's minimum
    };
    splitter->split(first, second, true);
    sizeFor(300, true);
    for (const Case& c : cases) {
        splitter->setLengths(c.before.first, c.before.second);
        int position = c.proposed;
        splitter->sash()->dragMoved.emit(position);
        EXPECT_EQ(position, c.expectedPosition);
        EXPECT_EQ(splitter->lengths(), c.after);
        splitter->sash()->dragEnded.emit();
        EXPECT_EQ(firstLength(true), c.expectedPosition);
    }
}

TEST_F(SplitterFixture, DraggingTheSashWithTheMouseMovesTheHintThenThePanes) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND);
    frame->SetSizer(sizer);
    splitter->split(first, second, true);
    frame->Show();
    frame->SetClientSize(300 + splitter->sashWidth(), 100);
    frame->Layout();
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return splitter->firstRect().width == 150; }));
    SplitterSash* sash = splitter->sash();
    const auto mouse = [sash](wxEventType type, int x) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, 20));
        event.SetEventObject(sash);
        sash->ProcessWindowEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, 2);
    ASSERT_NE(sash->hint(), nullptr);
    EXPECT_EQ(sash->hint()->GetName(), "SplitterHint");
    mouse(wxEVT_MOTION, -58);
    EXPECT_EQ(sash->position(), 90);
    EXPECT_EQ(sash->hint()->GetPosition().x, sash->ClientToScreen(wxPoint(2, 0)).x - 60);
    EXPECT_EQ(first->GetSize().x, 150);  // the panes wait for the end of the drag
    mouse(wxEVT_MOTION, -200);
    EXPECT_EQ(sash->position(), 24);  // the splitter kept it at the minimum
    mouse(wxEVT_LEFT_UP, -200);
    EXPECT_EQ(sash->hint(), nullptr);
    EXPECT_FALSE(sash->HasCapture());
    EXPECT_EQ(first->GetSize().x, 24);
    EXPECT_EQ(splitter->lengths(), (SplitLengths{24, 276}));
}

TEST_F(SplitterFixture, LengthsAreAnnouncedOnlyWhenTheyChange) {
    splitter->split(first, second, true);
    sizeFor(300, true);
    EXPECT_EQ(announcements, 1);  // the pair differs from the initial 0, 0
    splitter->setLengths(-1, 100);
    splitter->Layout();
    sizeFor(400, true);
    EXPECT_EQ(announcements, 2);
}

TEST(SplitLengthsText, StateTextRoundTripsAndBadTextFallsBack) {
    struct Case {
        const char* text;
        SplitLengths expected;
    };
    const Case cases[] = {
        {"120,-1", {120, -1}},  {"-1,200", {-1, 200}}, {"10,30", {10, 30}}, {"", {-1, -1}}, {"abc,def", {-1, -1}},
        {"120", {120, -1}},     {"120,x", {120, -1}},  {"-7,40", {-1, 40}},  // below -1 is no length
        {"0x20,$10", {32, 16}},                                              // the base follows the prefix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SplitLengths parsed = SplitLengths::fromStateText(String::fromUtf8(c.text));
        EXPECT_EQ(parsed, c.expected);
        if (parsed.anySet()) {
            EXPECT_EQ(SplitLengths::fromStateText(parsed.stateText()), parsed);
        }
    }
    EXPECT_EQ(SplitLengths{}.stateText(), String("-1,-1"));
}

TEST_F(SplitterFixture, StateSettingSavesAndRestoresTheLengths) {
    splitter->split(first, second, true);
    sizeFor(300, true);
    const SettingsPropertyPtr setting = splitter->stateSetting("layout/split");
    EXPECT_EQ(setting->key(), String("layout/split"));
    EXPECT_EQ(setting->getValue().toString(), String("-1,-1"));

    setting->setValue(Variant(String("120,-1")));
    EXPECT_EQ(firstLength(true), 120);
    EXPECT_EQ(setting->getValue().toString(), String("120,-1"));

    setting->setValue(Variant(String("not,numbers")));
    EXPECT_EQ(splitter->lengths(), (SplitLengths{120, -1}));

    splitter->Destroy();
    setting->setValue(Variant(String("5,5")));  // the splitter is gone: nothing happens
    EXPECT_FALSE(setting->getValue().isValid());
}

TEST_F(SplitterFixture, ArchivesKeepTheStateTextInTheCurrentElement) {
    splitter->setLengths(120, -1);
    ArchiveXmlDoc saving(Archive::FlagText);
    ASSERT_TRUE(saving.enterElement("split"));
    splitter->serialize(saving);
    saving.leaveElement();
    const String text = saving.toString();
    EXPECT_NE(toUtf8(text).find(">120,-1<"), std::string::npos) << toUtf8(text);

    auto* restored = new Splitter(frame);
    ArchiveXmlDoc loading(Archive::FlagText | Archive::FlagLoading);
    loading.fromString(text);
    ASSERT_TRUE(loading.enterElement("split"));
    restored->serialize(loading);
    EXPECT_EQ(restored->lengths(), (SplitLengths{120, -1}));
}

TEST_F(SplitterFixture, Screenshot) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND);
    frame->SetSizer(sizer);
    first->SetBackgroundColour(wxColour(0x33, 0x5E, 0xA8));
    second->SetBackgroundColour(wxColour(0xEE, 0xEE, 0xEE));
    splitter->split(first, second, true);
    splitter->setLengths(-1, 200);
    frame->SetClientSize(400, 200);
    frame->Show();
    EXPECT_FALSE(testing::writeScreenshot(*frame, "containers-splitter").empty());
}

}  // namespace
}  // namespace vorn::gui::wx
