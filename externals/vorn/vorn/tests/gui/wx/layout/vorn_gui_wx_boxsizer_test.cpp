#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

namespace vorn::gui::wx {
namespace {

class WxBoxSizer : public ::testing::Test {
protected:
    void TearDown() override { frame_->Destroy(); }

    // A 10 x 10 window of the frame.
    wxPanel* panel() {
        auto* panel = new wxPanel(frame_);
        panel->SetMinSize(wxSize(10, 10));
        return panel;
    }

    BoxSizer* sizerOf(int panels, int orientation = wxHORIZONTAL, int spacing = 5) {
        auto* sizer = new BoxSizer(orientation, spacing);
        for (int i = 0; i < panels; ++i) {
            sizer->Add(panel());
        }
        frame_->SetSizer(sizer);
        return sizer;
    }

    static std::vector<wxSizerItem*> itemsOf(wxSizer& sizer) {
        return {sizer.GetChildren().begin(), sizer.GetChildren().end()};
    }

    static std::vector<bool> spacerVisibility(wxSizer& sizer) {
        std::vector<bool> shown;
        for (wxSizerItem* item : itemsOf(sizer)) {
            if (item->IsSpacer()) {
                shown.push_back(item->IsShown());
            }
        }
        return shown;
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "box sizer");
};

TEST_F(WxBoxSizer, SpacersSitBetweenTheItems) {
    const struct {
        int panels;
        int orientation;
        int spacing;
        wxSize min;
    } cases[] = {
        {0, wxHORIZONTAL, 5, {0, 0}}, {1, wxHORIZONTAL, 5, {10, 10}}, {3, wxHORIZONTAL, 5, {40, 10}},
        {3, wxVERTICAL, 7, {10, 44}}, {3, wxHORIZONTAL, 0, {30, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.panels << " items, spacing " << c.spacing);
        BoxSizer* sizer = sizerOf(c.panels, c.orientation, c.spacing);
        EXPECT_EQ(sizer->CalcMin(), c.min);
        const std::vector<wxSizerItem*> items = itemsOf(*sizer);
        ASSERT_EQ(items.size(), c.panels == 0 ? 0u : size_t(2 * c.panels - 1));
        for (size_t position = 0; position < items.size(); ++position) {
            EXPECT_EQ(items[position]->IsSpacer(), position % 2 == 1) << position;
            if (items[position]->IsSpacer()) {
                EXPECT_EQ(items[position]->GetMinSize(),
                          c.orientation == wxVERTICAL ? wxSize(0, c.spacing) : wxSize(c.spacing, 0));
            }
        }
    }
}

TEST_F(WxBoxSizer, PlacesItemsApartAndTakesANewSpacing) {
    BoxSizer* sizer = sizerOf(3);
    sizer->SetDimension(wxPoint(0, 0), wxSize(100, 10));
    EXPECT_EQ(sizer->GetItem(size_t(2))->GetPosition().x, 15);
    EXPECT_EQ(sizer->GetItem(size_t(4))->GetPosition().x, 30);

    sizer->setSpacing(8);
    sizer->SetDimension(wxPoint(0, 0), wxSize(100, 10));
    EXPECT_EQ(sizer->GetItem(size_t(4))->GetPosition().x, 36);
    EXPECT_EQ(sizer->CalcMin(), wxSize(46, 10));
}

TEST_F(WxBoxSizer, ASpacerIsShownWithTheItemBeforeIt) {
    BoxSizer* sizer = sizerOf(3);
    sizer->CalcMin();
    EXPECT_EQ(spacerVisibility(*sizer), (std::vector<bool>{true, true}));

    sizer->GetItem(size_t(0))->GetWindow()->Hide();
    EXPECT_EQ(sizer->CalcMin(), wxSize(25, 10));
    EXPECT_EQ(spacerVisibility(*sizer), (std::vector<bool>{false, true}));

    sizer->GetItem(size_t(0))->GetWindow()->Show();
    sizer->GetItem(size_t(4))->GetWindow()->Hide();
    sizer->CalcMin();
    EXPECT_EQ(spacerVisibility(*sizer), (std::vector<bool>{true, true}));
}

// The nested sizer's own spacers were shown by an earlier layout; they must
// not make it look visible once all its items are hidden.
TEST_F(WxBoxSizer, ANestedSizerWithNothingShownHidesItsSpacer) {
    auto* nested = new BoxSizer(wxHORIZONTAL, 5);
    wxPanel* first = panel();
    wxPanel* second = panel();
    nested->Add(first);
    nested->Add(second);
    BoxSizer* outer = sizerOf(0, wxVERTICAL);
    outer->Add(nested);
    outer->Add(panel());
    outer->CalcMin();
    EXPECT_EQ(spacerVisibility(*outer), (std::vector<bool>{true}));

    first->Hide();
    second->Hide();
    EXPECT_EQ(outer->CalcMin(), wxSize(10, 10));
    EXPECT_EQ(spacerVisibility(*outer), (std::vector<bool>{false}));

    second->Show();
    outer->CalcMin();
    EXPECT_EQ(spacerVisibility(*outer), (std::vector<bool>{true}));
}

TEST_F(WxBoxSizer, RemovingAnItemKeepsItsSpacersUntilTheNextLayoutWhichReusesThem) {
    BoxSizer* sizer = sizerOf(3);
    sizer->CalcMin();
    wxSizerItem* firstSpacer = sizer->GetItem(size_t(1));
    wxWindow* middle = sizer->GetItem(size_t(2))->GetWindow();

    ASSERT_TRUE(sizer->Detach(middle));
    middle->Destroy();
    std::vector<wxSizerItem*> items = itemsOf(*sizer);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[1]->IsSpacer());
    EXPECT_TRUE(items[2]->IsSpacer());

    EXPECT_EQ(sizer->CalcMin(), wxSize(25, 10));
    items = itemsOf(*sizer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], firstSpacer);
}

// Without a check of the end, the walk would accept a spacer left last.
TEST_F(WxBoxSizer, RemovingTheLastItemDropsTheSpacerBeforeIt) {
    BoxSizer* sizer = sizerOf(3);
    sizer->CalcMin();
    ASSERT_TRUE(sizer->Detach(sizer->GetItem(size_t(4))->GetWindow()));
    EXPECT_EQ(sizer->CalcMin(), wxSize(25, 10));
    EXPECT_EQ(itemsOf(*sizer).size(), 3u);
}

// Each removal leaves the list in place for the walk, so a spacer still
// remembered after its removal would be touched at the next layout.
TEST_F(WxBoxSizer, SpacersRemovedByIndexOrClearedAreForgotten) {
    BoxSizer* sizer = sizerOf(3);
    sizer->CalcMin();
    ASSERT_TRUE(sizer->Remove(1));
    ASSERT_TRUE(sizer->Detach(1));  // the middle window, now at 1
    EXPECT_EQ(sizer->CalcMin(), wxSize(25, 10));
    EXPECT_EQ(itemsOf(*sizer).size(), 3u);

    sizer->Add(panel());
    sizer->CalcMin();
    ASSERT_TRUE(sizer->Detach(3));  // the new spacer
    ASSERT_TRUE(sizer->Detach(3));  // the new window
    EXPECT_EQ(sizer->CalcMin(), wxSize(25, 10));

    ASSERT_TRUE(sizer->Replace(size_t(1), new wxSizerItem(2, 2)));
    EXPECT_EQ(sizer->CalcMin(), wxSize(32, 10));  // the replacement is a caller item
    EXPECT_EQ(itemsOf(*sizer).size(), 5u);

    sizer->Clear(true);
    sizer->Add(panel());
    sizer->Add(panel());
    EXPECT_EQ(sizer->CalcMin(), wxSize(25, 10));
}

}  // namespace
}  // namespace vorn::gui::wx
