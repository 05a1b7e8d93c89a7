#include "vorn/gui/wx/layout/vorn_gui_wx_sizerbuilder.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {
namespace {

// Tells when the toolkit deletes it.
class WatchedSizer : public wxBoxSizer {
public:
    explicit WatchedSizer(bool* deleted) : wxBoxSizer(wxVERTICAL), deleted_(deleted) {}
    ~WatchedSizer() override { *deleted_ = true; }

private:
    bool* deleted_;
};

class WxSizerBuilder : public ::testing::Test {
protected:
    void TearDown() override { frame_->Destroy(); }

    wxPanel* panel(wxSize min = wxSize(10, 10)) {
        auto* panel = new wxPanel(frame_);
        panel->SetMinSize(min);
        return panel;
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "sizer builders");
};

TEST_F(WxSizerBuilder, StepsRunInOrderAndANullWindowAddsNothing) {
    wxPanel* first = panel();
    wxPanel* third = panel();
    BoxSizer* target = nullptr;
    wxSizerItem unset(1, 1);  // to see the null window's target overwritten
    wxSizerItem* items[4] = {nullptr, &unset, nullptr, nullptr};
    BoxSizerBuilder builder(-1, &target);
    builder.addWindow(first, 1, wxALL, 3, &items[0])
        .addWindow(nullptr, 0, 0, 0, &items[1], std::make_unique<wxObject>())
        .addSpacer(7, 2, 0, 0, &items[2])
        .addWindow(third, 0, 0, 0, &items[3]);
    BoxSizer* sizer = builder.sizer();
    frame_->SetSizer(sizer);

    EXPECT_EQ(target, sizer);
    EXPECT_EQ(sizer->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(builder.gap(), borderSize());
    EXPECT_EQ(sizer->spacing(), borderSize());
    EXPECT_EQ(items[1], nullptr);
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    EXPECT_EQ(sizer->GetItem(size_t(0)), items[0]);
    EXPECT_EQ(items[0]->GetWindow(), first);
    EXPECT_EQ(items[0]->GetProportion(), 1);
    EXPECT_EQ(items[0]->GetBorder(), 3);
    EXPECT_EQ(sizer->GetItem(size_t(1)), items[2]);
    EXPECT_EQ(items[2]->GetMinSize(), wxSize(7, 7));
    EXPECT_EQ(items[2]->GetProportion(), 2);
    EXPECT_EQ(sizer->GetItem(size_t(2)), items[3]);

    EXPECT_EQ(builder.sizer(), sizer);
    EXPECT_EQ(sizer->GetItemCount(), 3u);
}

TEST_F(WxSizerBuilder, AGivenGapIsKept) {
    VBoxSizerBuilder builder(2);
    BoxSizer* sizer = builder.sizer();
    frame_->SetSizer(sizer);
    EXPECT_EQ(sizer->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(sizer->spacing(), 2);
    EXPECT_EQ(builder.gap(), 2);
}

TEST_F(WxSizerBuilder, OnlyAColumnDropsVerticalCentring) {
    wxSizerItem* inColumn = nullptr;
    wxSizerItem* inRow = nullptr;
    auto* column = VBoxSizerBuilder().addWindow(panel(), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0, &inColumn).sizer();
    auto* row = BoxSizerBuilder().addWindow(panel(), 0, wxALL | wxALIGN_CENTER_VERTICAL, 0, &inRow).sizer();
    column->Add(row);
    frame_->SetSizer(column);
    EXPECT_EQ(inColumn->GetFlag(), wxEXPAND);
    EXPECT_EQ(inRow->GetFlag(), wxALL | wxALIGN_CENTER_VERTICAL);
}

TEST_F(WxSizerBuilder, HorizontalPairSitsAtTheRightEnd) {
    BoxSizer* empty = makeHorizontalPair(nullptr, nullptr);
    frame_->SetSizer(empty);
    ASSERT_EQ(empty->GetItemCount(), 1u);
    EXPECT_TRUE(empty->GetItem(size_t(0))->IsSpacer());
    EXPECT_EQ(empty->GetItem(size_t(0))->GetProportion(), 1);

    wxPanel* ok = panel();
    wxPanel* cancel = panel();
    BoxSizer* pair = makeHorizontalPair(ok, cancel);
    frame_->SetSizer(pair);
    EXPECT_EQ(pair->spacing(), borderSize());
    ASSERT_EQ(pair->GetItemCount(), 3u);
    for (wxWindow* window : {ok, cancel}) {
        wxSizerItem* item = pair->GetItem(window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetProportion(), 0);
        EXPECT_EQ(item->GetFlag(), wxEXPAND);
        EXPECT_EQ(item->GetBorder(), 0);
    }
    pair->SetDimension(wxPoint(0, 0), wxSize(100, 10));
    EXPECT_EQ(ok->GetPosition().x, 100 - 20 - borderSize());
    EXPECT_EQ(cancel->GetPosition().x, 90);
}

TEST_F(WxSizerBuilder, SingleItemSizersReplaceTheOldSizer) {
    const struct {
        wxBoxSizer* (*install)(wxWindow*, wxSizerItem*);
        int flags;
        int border;
    } cases[] = {
        {[](wxWindow* window, wxSizerItem* item) { return setSingleItemSizer(window, 4, item); }, 0x20F0, 4},
        {setExpandingItemSizer, wxEXPAND, 0},
    };
    for (const auto& c : cases) {
        auto* holder = new wxPanel(frame_);
        bool oldDeleted = false;
        holder->SetSizer(new WatchedSizer(&oldDeleted));
        auto* content = new wxPanel(holder);
        content->SetMinSize(wxSize(30, 20));
        auto* item = new wxSizerItem(content, 0, wxALIGN_RIGHT, 9, nullptr);

        wxBoxSizer* sizer = c.install(holder, item);
        EXPECT_TRUE(oldDeleted);
        EXPECT_EQ(holder->GetSizer(), sizer);
        EXPECT_EQ(sizer->GetOrientation(), wxVERTICAL);
        ASSERT_EQ(sizer->GetItemCount(), 1u);
        EXPECT_EQ(sizer->GetItem(size_t(0)), item);
        EXPECT_EQ(item->GetProportion(), 1);
        EXPECT_EQ(item->GetFlag(), c.flags);
        EXPECT_EQ(item->GetBorder(), c.border);
        EXPECT_EQ(holder->GetClientSize(), wxSize(30 + 2 * c.border, 20 + 2 * c.border));
    }
}

TEST_F(WxSizerBuilder, FlexibleGridSizerIsMadeOnce) {
    wxFlexGridSizer* target = nullptr;
    FlexGridSizerBuilder builder(2, 3, -1, 6, &target);
    wxFlexGridSizer* sizer = builder.sizer(4);
    frame_->SetSizer(sizer);
    EXPECT_EQ(target, sizer);
    EXPECT_EQ(sizer->GetRows(), 2);
    EXPECT_EQ(sizer->GetCols(), 3);
    EXPECT_EQ(sizer->GetVGap(), 4);
    EXPECT_EQ(sizer->GetHGap(), 6);
    EXPECT_EQ(builder.sizer(9), sizer);
    EXPECT_EQ(sizer->GetVGap(), 4);
}

}  // namespace
}  // namespace vorn::gui::wx
