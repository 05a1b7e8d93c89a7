#include "vorn/gui/wx/containers/vorn_gui_wx_splitterlayout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_splittersash.h"

namespace vorn::gui::wx {
namespace {

// A layout set as the sizer of a panel in a frame, with two window panes.
struct SplitterLayoutFixture : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "layout", wxDefaultPosition, wxSize(500, 300));
        holder = new wxPanel(frame);
        layout = new SplitterLayout(holder);
        holder->SetSizer(layout);
        first = new wxPanel(holder);
        second = new wxPanel(holder);
        layout->lengthsChanged.connect([this] { ++announcements; });
    }
    void TearDown() override { frame->Destroy(); }

    // Gives the panes available pixels along the orientation.
    void sizeFor(int available, bool sideBySide) {
        const int length = available + layout->sashWidth();
        holder->SetSize(sideBySide ? wxSize(length, 80) : wxSize(80, length));
        holder->Layout();
    }

    wxFrame* frame = nullptr;
    wxPanel* holder = nullptr;
    SplitterLayout* layout = nullptr;
    wxPanel* first = nullptr;
    wxPanel* second = nullptr;
    int announcements = 0;
};

TEST_F(SplitterLayoutFixture, PanesFollowTheKindOfSplitAsTheAreaGrows) {
    struct Case {
        SplitLengths lengths;
        int available;
        int expectedFirst;
        int expectedSecond;
    };
    const Case cases[] = {
        {{-1, -1}, 300, 150, 150},   {{-1, 200}, 300, 100, 200},
        {{-1, 200}, 400, 200, 200},                           // only the first pane grows
        {{100, 300}, 800, 200, 600}, {{-1, -1}, 30, 24, 24},  // too small for both minimums
    };
    layout->setContent(first, second);
    for (const Case& c : cases) {
        layout->setLengths(c.lengths.first, c.lengths.second);
        sizeFor(c.available, true);
        EXPECT_EQ(first->GetSize().x, c.expectedFirst);
        EXPECT_EQ(second->GetSize().x, c.expectedSecond);
        EXPECT_EQ(second->GetPosition().x, c.expectedFirst + layout->sashWidth());
        EXPECT_EQ(layout->sash()->GetPosition().x, c.expectedFirst);
    }
}

TEST_F(SplitterLayoutFixture, ADragSetsBothLengthsAndStopsAtTheMinimum) {
    layout->setContent(nullptr, first, false);
    EXPECT_FALSE(layout->sash()->IsShown());
    layout->setContent(first, second);
    EXPECT_TRUE(layout->sash()->IsShown());
    sizeFor(300, true);
    struct Case {
        int proposed;
        int expected;
    };
    const Case cases[] = {{100, 100}, {10, 24}, {-50, 24}, {290, 276}};
    for (const Case& c : cases) {
        int position = c.proposed;
        layout->sash()->dragMoved.emit(position);
        EXPECT_EQ(position, c.expected);
        layout->sash()->dragEnded.emit();
        EXPECT_EQ(first->GetSize().x, c.expected);
    }
    EXPECT_EQ(layout->lengths(), (SplitLengths{276, 24}));
    sizeFor(600, true);  // both set: the proportion holds
    EXPECT_EQ(first->GetSize().x, 552);
}

TEST_F(SplitterLayoutFixture, AMaximisedItemTakesTheWholeAreaUntilTheContentChanges) {
    layout->setContent(first, second);
    sizeFor(300, true);
    const wxRect secondBefore = second->GetRect();
    layout->setMaximised(layout->GetItem(first));
    sizeFor(400, true);
    EXPECT_EQ(first->GetSize(), wxSize(400 + layout->sashWidth(), 80));
    EXPECT_EQ(second->GetRect(), secondBefore);
    layout->setContent(first, second);
    EXPECT_EQ(first->GetSize().x, 200);
}

TEST_F(SplitterLayoutFixture, LengthsAreAnnouncedOncePerChange) {
    layout->setContent(first, second);
    sizeFor(300, true);
    const int afterFirstLayout = announcements;
    sizeFor(320, true);
    holder->Layout();
    EXPECT_EQ(announcements, afterFirstLayout);
    layout->setLengths(-1, 50);
    holder->Layout();
    EXPECT_EQ(announcements, afterFirstLayout + 1);
}

TEST_F(SplitterLayoutFixture, StateTextRestoresOnlyTextsWithALength) {
    layout->setContent(first, second);
    sizeFor(300, true);
    const SettingsPropertyPtr setting = layout->stateSetting("split");
    EXPECT_EQ(setting->getValue().toString(), String("-1,-1"));
    struct Case {
        const char* text;
        SplitLengths expected;
    };
    const Case cases[] = {
        {"-1,200", {-1, 200}}, {"-1,-1", {-1, 200}},  // nothing set: no change
        {"", {-1, 200}},       {"x,y", {-1, 200}},   {"90,x", {90, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setting->setValue(Variant(String::fromUtf8(c.text)));
        EXPECT_EQ(layout->lengths(), c.expected);
    }
    EXPECT_EQ(first->GetSize().x, 90);
}

TEST_F(SplitterLayoutFixture, SizerPanesCanBeSetAgainWithoutBeingDeleted) {
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(first, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(second, 1, wxEXPAND);
    layout->setContent(left, right, false);
    layout->setContent(right, left, false);  // the same sizers, swapped
    sizeFor(200, false);
    EXPECT_EQ(second->GetPosition().y, 0);
    EXPECT_EQ(first->GetPosition().y, 100 + layout->sashWidth());
    EXPECT_EQ(layout->CalcMin().y, layout->sashWidth() + left->CalcMin().y + right->CalcMin().y);
}

}  // namespace
}  // namespace vorn::gui::wx
