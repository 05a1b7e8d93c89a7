#include "vorn/gui/wx/controls/vorn_gui_wx_itemselectorstrip.h"

#include <wx/textctrl.h>

#include <string>

#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {
enum class FilterMode { Any = 0, All = 1, None = 2 };
}  // namespace
}  // namespace vorn::gui::wx

template <>
void vorn::EnumNameTable<vorn::gui::wx::FilterMode>::fill() {
    add(gui::wx::FilterMode::Any, String("Any"));
    add(gui::wx::FilterMode::All, String("All"));
}

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

ItemSelectorItem makeItem(const std::string& label, const std::string& toolTip = std::string()) {
    ItemSelectorItem item;
    item.label = String::fromUtf8(label.c_str());
    item.toolTip = String::fromUtf8(toolTip.c_str());
    item.value = Variant(item.label);
    return item;
}

class WxItemSelectorStrip : public ControlsFrame {
protected:
    WxItemSelectorStrip() : strip_(add(new ItemSelectorStrip(frame_))) {
        for (const char* label : {"One", "Two", "Three", "Four", "Five"}) {
            strip_->addItem(makeItem(label, std::string("Tip ") + label));
        }
        strip_->selectionChangedSignal.connect([this] { ++changes_; });
    }

    // The states of all cells as "10010".
    std::string states() const {
        std::string text;
        for (int i = 0; i < strip_->count(); ++i) {
            text += strip_->item(i)->selected ? '1' : '0';
        }
        return text;
    }

    wxPoint centreOf(int index) const {
        return {index * strip_->cellWidth() + strip_->cellWidth() / 2, strip_->stripHeight() / 2};
    }

    void drag(int from, int to) {
        sendMouse(strip_, wxEVT_MOTION, centreOf(from));
        sendMouse(strip_, wxEVT_LEFT_DOWN, centreOf(from));
        for (int i = from; i != to; i += to > from ? 1 : -1) {
            sendMouse(strip_, wxEVT_MOTION, centreOf(i));
        }
        sendMouse(strip_, wxEVT_MOTION, centreOf(to));
        sendMouse(strip_, wxEVT_LEFT_UP, centreOf(to));
    }

    ItemSelectorStrip* strip_;
    int changes_ = 0;
};

TEST_F(WxItemSelectorStrip, CellsAreNumberedAndHitByPosition) {
    EXPECT_EQ(strip_->item(3)->index, 3);
    EXPECT_EQ(strip_->item(5), nullptr);
    EXPECT_EQ(strip_->itemAt(centreOf(2))->index, 2);
    EXPECT_EQ(strip_->itemAt(wxPoint(5 * strip_->cellWidth() + 1, 2)), nullptr);
    EXPECT_EQ(strip_->GetMinSize(), wxSize(1 + 5 * strip_->cellWidth(), strip_->stripHeight()));
    EXPECT_EQ(strip_->GetMaxSize().y, strip_->stripHeight());
}

TEST_F(WxItemSelectorStrip, DraggingPaintsTheFirstCellsNewStateAcross) {
    show();
    drag(1, 4);
    EXPECT_EQ(states(), "01111") << "from an off cell: all on";
    drag(3, 2);
    EXPECT_EQ(states(), "01001") << "from an on cell: all off";
    EXPECT_FALSE(strip_->HasCapture());
}

TEST_F(WxItemSelectorStrip, DraggingPastTheEndsCountsAsTheEndCells) {
    show();
    sendMouse(strip_, wxEVT_MOTION, centreOf(2));
    sendMouse(strip_, wxEVT_LEFT_DOWN, centreOf(2));
    sendMouse(strip_, wxEVT_MOTION, wxPoint(-10, 3));
    EXPECT_EQ(states(), "11100");
    sendMouse(strip_, wxEVT_MOTION, wxPoint(5000, 3));
    EXPECT_EQ(states(), "11111");
    sendMouse(strip_, wxEVT_LEFT_UP, wxPoint(5000, 3));
}

TEST_F(WxItemSelectorStrip, ASlotMayDestroyTheStripWhileTheUserClicksOrDrags) {
    show();
    for (const int target : {1, 3}) {
        auto* strip = add(new ItemSelectorStrip(frame_));
        for (const char* label : {"One", "Two", "Three", "Four"}) {
            strip->addItem(makeItem(label));
        }
        int changes = 0;
        strip->selectionChangedSignal.connect([&] {
            if (++changes == 2) {
                strip->Destroy();
            }
        });
        const wxPoint first(strip->cellWidth() / 2, 3);
        sendMouse(strip, wxEVT_MOTION, first);
        sendMouse(strip, wxEVT_LEFT_DOWN, first);
        sendMouse(strip, wxEVT_MOTION, wxPoint(target * strip->cellWidth() + 2, 3));
        EXPECT_EQ(changes, 2) << "the drag stops with the strip";
    }
}

TEST_F(WxItemSelectorStrip, SingleModeKeepsExactlyOneCellOn) {
    strip_->setSelected(1, true);
    strip_->setSelected(3, true);
    strip_->setSingleSelection();
    EXPECT_EQ(states(), "01000") << "only the first selected cell stays";
    changes_ = 0;
    EXPECT_TRUE(strip_->toggle(1));
    strip_->setSelected(1, false);
    EXPECT_EQ(states(), "01000");
    EXPECT_EQ(changes_, 0) << "clicking the selected cell changes nothing";
    strip_->toggle(4);
    EXPECT_EQ(states(), "00001");
    EXPECT_EQ(changes_, 1);
}

TEST_F(WxItemSelectorStrip, ProgrammaticSelection) {
    const struct {
        const char* step;
        std::function<void(ItemSelectorStrip&)> apply;
        std::string states;
        int changes;
    } steps[] = {
        {"select a value", [](ItemSelectorStrip& s) { s.selectValue(Variant(String("Three"))); }, "00100", 1},
        {"select values",
         [](ItemSelectorStrip& s) {
             s.selectValues({Variant(String("One")), Variant(String("Five"))});
         },
         "10001", 2},
        {"the same values again",
         [](ItemSelectorStrip& s) {
             s.selectValues({Variant(String("One")), Variant(String("Five"))});
         },
         "10001", 2},
        {"select only", [](ItemSelectorStrip& s) { s.selectOnly(2); }, "00100", 3},
        {"toggle", [](ItemSelectorStrip& s) { s.toggle(0); }, "10100", 4},
        {"invalid toggle", [](ItemSelectorStrip& s) { EXPECT_FALSE(s.toggle(9)); }, "10100", 4},
        {"clear", [](ItemSelectorStrip& s) { s.clearSelection(); }, "00000", 5},
        {"clear again", [](ItemSelectorStrip& s) { s.clearSelection(); }, "00000", 5},
    };
    for (const auto& step : steps) {
        step.apply(*strip_);
        EXPECT_EQ(states(), step.states) << step.step;
        EXPECT_EQ(changes_, step.changes) << step.step;
    }
    strip_->selectValues({Variant(String("Two")), Variant(String("Four"))});
    EXPECT_EQ(strip_->selectedIndex(), 1);
    ASSERT_EQ(strip_->selectedItems().size(), 2u);
    EXPECT_EQ(strip_->selectedItems()[1]->index, 3);
}

TEST_F(WxItemSelectorStrip, KeysMoveToggleAndLeaveTheStrip) {
    auto* after = add(new wxTextCtrl(frame_, wxID_ANY));
    show();
    int navigations = 0;
    bool lastForward = false;
    strip_->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& event) {
        ++navigations;
        lastForward = event.GetDirection();
    });
    sendKey(strip_, wxEVT_KEY_DOWN, WXK_SPACE);
    EXPECT_EQ(strip_->focusIndex(), 0);
    EXPECT_EQ(states(), "10000");
    for (int i = 0; i < 4; ++i) {
        sendKey(strip_, wxEVT_KEY_DOWN, WXK_RIGHT);
    }
    EXPECT_EQ(strip_->focusIndex(), 4);
    sendKey(strip_, wxEVT_KEY_DOWN, WXK_RETURN);
    EXPECT_EQ(states(), "10001");
    EXPECT_EQ(navigations, 0);
    sendKey(strip_, wxEVT_KEY_DOWN, WXK_RIGHT);
    EXPECT_EQ(navigations, 1) << "right on the last cell goes to the next control";
    EXPECT_TRUE(lastForward);
    sendKey(strip_, wxEVT_KEY_DOWN, WXK_TAB, true);
    EXPECT_EQ(navigations, 2);
    EXPECT_FALSE(lastForward);
    EXPECT_NE(after, nullptr);
}

TEST_F(WxItemSelectorStrip, HoverShowsTheCellsToolTip) {
    show();
    sendMouse(strip_, wxEVT_MOTION, centreOf(3));
    EXPECT_EQ(strip_->hoverIndex(), 3);
    ASSERT_NE(strip_->GetToolTip(), nullptr);
    EXPECT_EQ(strip_->GetToolTipText(), "Tip Four");
    sendMouse(strip_, wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
    EXPECT_EQ(strip_->hoverIndex(), -1);
}

TEST_F(WxItemSelectorStrip, KeepsItsHeightWhenTheParentGrows) {
    frame_->GetSizer()->Clear();
    frame_->GetSizer()->Add(strip_, 1, wxEXPAND);
    show();
    frame_->SetClientSize(600, 300);
    frame_->Layout();
    EXPECT_EQ(strip_->GetSize().y, strip_->stripHeight());
    EXPECT_EQ(strip_->GetSize().x, 600);
}

TEST_F(WxItemSelectorStrip, EnumStripsLabelCellsByNameAndReportIndexThenValue) {
    auto* modes =
        add(new EnumToggleButtonStrip<FilterMode>(frame_, {FilterMode::All, FilterMode::Any, FilterMode::None}));
    show();
    std::vector<std::string> seen;
    modes->indexChanged.connect([&](int index) { seen.push_back("index " + std::to_string(index)); });
    modes->valueChanged.connect(
        [&](FilterMode mode) { seen.push_back("value " + std::to_string(static_cast<int>(mode))); });
    EXPECT_EQ(modes->item(0)->label, String("All"));
    EXPECT_EQ(modes->item(1)->label, String("Any"));
    EXPECT_EQ(modes->item(2)->label, String()) << "a value without a name gets an empty label";
    EXPECT_EQ(modes->selectedIndex(), -1) << "no cell on at first";
    EXPECT_TRUE(modes->isSingleSelection());
    clickAt(modes, wxPoint(modes->cellWidth() * 2 + 2, 3));
    clickAt(modes, wxPoint(2, 3));
    clickAt(modes, wxPoint(2, 3));  // pressing the pressed cell changes nothing
    EXPECT_EQ(seen, (std::vector<std::string>{"index 2", "value 2", "index 0", "value 1"}));
}

TEST_F(WxItemSelectorStrip, AnEnumStripDestroyedByItsIndexListenerSendsNoValue) {
    auto* modes = add(new EnumToggleButtonStrip<FilterMode>(frame_, {FilterMode::Any, FilterMode::All}));
    show();
    int values = 0;
    modes->indexChanged.connect([&](int) { modes->Destroy(); });
    modes->valueChanged.connect([&](FilterMode) { ++values; });
    modes->toggle(1);
    EXPECT_EQ(values, 0);
}

TEST_F(WxItemSelectorStrip, Screenshot) {
    strip_->selectValues({Variant(String("Two")), Variant(String("Three"))});
    auto* single = add(new ItemSelectorStrip(frame_));
    for (const char* label : {"Any", "All", "None"}) {
        single->addItem(makeItem(label));
    }
    single->setSingleSelection();
    single->selectOnly(1);
    auto* disabled = add(new ItemSelectorStrip(frame_));
    disabled->addItem(makeItem("Disabled"));
    disabled->toggle(0);
    disabled->Disable();
    screenshot("controls-selector-strip");
}

}  // namespace
}  // namespace vorn::gui::wx
