#include "vorn/gui/wx/menus/vorn_gui_wx_combobox.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_comboboxnative.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combocolours.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_listviewcombopopup.h"

namespace vorn::gui::wx {
namespace {

void sendKey(wxWindow& window, int keyCode, int modifiers = wxMOD_NONE, wxEventType type = wxEVT_KEY_DOWN) {
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.m_uniChar = static_cast<wxChar>(keyCode);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

void sendWheel(wxWindow& window, int rotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// Every change signal in the order it came.
struct Recorder {
    explicit Recorder(ComboBox& box) {
        box.selectionChanged.connect([this](int index) { events.push_back("index " + std::to_string(index)); });
        box.textSelected.connect([this](const String& text) { events.push_back("text " + toUtf8(text)); });
        box.itemSelected.connect([this](const String& text, wxClientData* data) {
            events.push_back("item " + toUtf8(text) + (data != nullptr ? " data" : ""));
        });
    }
    std::vector<std::string> events;
};

class ComboBoxTest : public ::testing::Test {
protected:
    ~ComboBoxTest() override { frame_->Destroy(); }

    ComboBox* makeBox(const std::vector<String>& items) {
        auto* box = new ComboBox(frame_, String(), items);
        frame_->Layout();
        return box;
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "combo boxes");
};

TEST_F(ComboBoxTest, SelectionChangesReportOnceInOrder) {
    ComboBox* box = makeBox({u"Alpha", u"Beta", u"Gamma"});
    Recorder recorder(*box);

    box->setSelection(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"index 1", "text Beta", "item Beta"}));
    EXPECT_EQ(fromWxString(box->GetValue()), u"Beta");

    recorder.events.clear();
    box->setSelection(1);
    box->setSelection(3);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(box->getSelection(), 1);

    box->setSelection(-1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"index -1", "text ", "item "}));
    EXPECT_TRUE(box->GetValue().empty());

    EXPECT_EQ(box->getString(7), u"");
    EXPECT_EQ(box->getClientObject(0), nullptr);
}

TEST_F(ComboBoxTest, TextSelectionAndClearReport) {
    ComboBox* box = makeBox({u"Alpha", u"Beta"});
    Recorder recorder(*box);
    box->selectText(u"Beta");
    box->selectText(u"Beta");
    EXPECT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(box->getSelection(), 1);
    box->clear();
    EXPECT_EQ(box->getCount(), 0);
    EXPECT_EQ(recorder.events.back(), "item ");
}

TEST_F(ComboBoxTest, KeysWheelAndTypeAheadMoveTheSelection) {
    ComboBox* box = makeBox({u"Alpha", u"Beta", u"Gamma"});
    struct Step {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    const Step steps[] = {
        {"down", [&] { sendKey(*box, WXK_DOWN); }, 0},
        {"down", [&] { sendKey(*box, WXK_DOWN); }, 1},
        {"up", [&] { sendKey(*box, WXK_UP); }, 0},
        {"up on the first", [&] { sendKey(*box, WXK_UP); }, 0},
        {"half a notch down", [&] { sendWheel(*box, -60); }, 0},
        {"the other half", [&] { sendWheel(*box, -60); }, 1},
        {"a notch up", [&] { sendWheel(*box, 120); }, 0},
        {"typed G", [&] { sendKey(*box, 'G', wxMOD_NONE, wxEVT_CHAR); }, 2},
        // No entry starts with a lower-case b: Beta is the closest (4 edits).
        {"typed b", [&] { sendKey(*box, 'b', wxMOD_NONE, wxEVT_CHAR); }, 1},
        {"typed A", [&] { sendKey(*box, 'A', wxMOD_NONE, wxEVT_CHAR); }, 0},
        {"down twice past the end", [&] { sendKey(*box, WXK_DOWN), sendKey(*box, WXK_DOWN), sendKey(*box, WXK_DOWN); },
         2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(box->getSelection(), step.expected) << step.what;
    }
}

TEST_F(ComboBoxTest, AnEmptyBoxIgnoresKeysWheelAndTyping) {
    ComboBox* box = makeBox({});
    Recorder recorder(*box);
    sendKey(*box, WXK_DOWN);
    sendKey(*box, WXK_UP);
    sendWheel(*box, -120);
    sendKey(*box, 'a', wxMOD_NONE, wxEVT_CHAR);
    box->selectByText(u"a");
    box->selectNextWrapping();
    EXPECT_EQ(box->getSelection(), -1);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ComboBoxTest, EnterActivatesAndTabMovesTheFocus) {
    ComboBox* box = makeBox({u"Alpha"});
    auto* next = new wxButton(frame_, wxID_ANY, "next");
    int activations = 0;
    box->activated.connect([&] { ++activations; });
    sendKey(*box, WXK_RETURN);
    sendKey(*box, WXK_NUMPAD_ENTER);
    EXPECT_EQ(activations, 2);

    frame_->Show();
    box->SetFocus();
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return wxWindow::FindFocus() == box; }));
    sendKey(*box, WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(wxWindow::FindFocus(), box);
    sendKey(*box, WXK_TAB);
    EXPECT_TRUE(testing::runEventLoopUntil([&] { return wxWindow::FindFocus() == next; }));
}

TEST_F(ComboBoxTest, DoubleClickCyclesThroughTheEntries) {
    ComboBox* box = makeBox({u"One", u"Two"});
    box->enableDoubleClickCycling();
    box->enableDoubleClickCycling();
    const auto doubleClick = [&] {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    };
    const int expected[] = {0, 1, 0};
    for (const int index : expected) {
        doubleClick();
        EXPECT_EQ(box->getSelection(), index);
    }
}

TEST_F(ComboBoxTest, ASlotThatDestroysTheBoxStopsTheOtherSignals) {
    ComboBox* box = makeBox({u"Alpha", u"Beta"});
    bool textSeen = false;
    box->selectionChanged.connect([box](int) { delete box; });
    box->textSelected.connect([&](const String&) { textSeen = true; });
    box->setSelection(0);
    EXPECT_FALSE(textSeen);
}

TEST_F(ComboBoxTest, PopupListKeysStayInsideTheEntries) {
    ComboBox* box = makeBox({u"Alpha", u"Beta", u"Gamma"});
    auto* list = static_cast<ListViewComboPopup*>(box->GetPopupControl());
    int chosen = 0;
    list->chosen.connect([&] { ++chosen; });
    struct Step {
        int key;
        int modifiers;
        int selected;
    };
    const Step steps[] = {
        {WXK_DOWN, wxMOD_NONE, 0}, {WXK_UP, wxMOD_NONE, 0},   {WXK_DOWN, wxMOD_NONE, 1},
        {WXK_DOWN, wxMOD_NONE, 2}, {WXK_DOWN, wxMOD_NONE, 2}, {WXK_UP, wxMOD_CONTROL, 2},
    };
    for (const Step& step : steps) {
        sendKey(*list, step.key, step.modifiers);
        EXPECT_EQ(list->GetSelection(), step.selected);
    }
    EXPECT_EQ(box->getSelection(), -1);

    box->Popup();
    sendKey(*list, WXK_RETURN);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(box->getSelection(), 2);
    EXPECT_EQ(fromWxString(box->GetValue()), u"Gamma");
}

TEST_F(ComboBoxTest, AClickInTheListTakesTheEntryUnderIt) {
    ComboBox* box = makeBox({u"Alpha", u"Beta", u"Gamma"});
    auto* list = static_cast<ListViewComboPopup*>(box->GetPopupControl());
    frame_->Show();
    box->Popup();
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return list->IsShownOnScreen(); }));
    wxPoint second(4, 0);
    while (second.y < list->GetClientSize().y && list->HitTest(second) != 1) {
        ++second.y;
    }
    ASSERT_EQ(list->HitTest(second), 1);
    const auto click = [&](wxEventType type, wxPoint at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    };
    // No motion before the press.
    click(wxEVT_LEFT_DOWN, second);
    click(wxEVT_LEFT_UP, second);
    EXPECT_EQ(box->getSelection(), 1);
    EXPECT_EQ(fromWxString(box->GetValue()), u"Beta");
}

TEST_F(ComboBoxTest, EnterInAnUntouchedListKeepsTheSelection) {
    ComboBox* box = makeBox({u"Alpha", u"Beta"});
    box->setSelection(1);
    auto* list = static_cast<ListViewComboPopup*>(box->GetPopupControl());
    box->Popup();
    sendKey(*list, WXK_RETURN);
    EXPECT_EQ(box->getSelection(), 1);
    EXPECT_EQ(fromWxString(box->GetValue()), u"Beta");
}

TEST_F(ComboBoxTest, AltDownOpensTheListAndEnterTakesItsEntry) {
    ComboBox* box = makeBox({u"Alpha", u"Beta"});
    auto* list = static_cast<ListViewComboPopup*>(box->GetPopupControl());
    int activations = 0;
    box->activated.connect([&] { ++activations; });
    frame_->Show();
    sendKey(*box, WXK_DOWN, wxMOD_ALT);
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return box->IsPopupShown(); }));
    EXPECT_EQ(box->getSelection(), -1);
    list->SetSelection(1);
    // Enter on the box while its list is open takes the list's entry.
    sendKey(*box, WXK_RETURN);
    EXPECT_EQ(box->getSelection(), 1);
    EXPECT_FALSE(box->IsPopupShown());
    EXPECT_EQ(activations, 0);
}

TEST_F(ComboBoxTest, ItemSignalsCarryTheEntrysObject) {
    ComboBox* box = makeBox({});
    box->itemContainer().Append("with object", new wxStringClientData("payload"));
    wxClientData* seen = nullptr;
    box->itemSelected.connect([&](const String&, wxClientData* data) { seen = data; });
    box->setSelection(0);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(static_cast<wxStringClientData*>(seen)->GetData(), "payload");
    EXPECT_EQ(box->getClientObject(0), seen);
    EXPECT_EQ(box->getClientObject(1), nullptr);
}

TEST_F(ComboBoxTest, BestSizeFollowsTheWidestEntry) {
    ComboBox* narrow = makeBox({u"ab"});
    ComboBox* wide = makeBox({u"ab", u"a much longer entry"});
    EXPECT_GT(wide->bestSize().x, narrow->bestSize().x);
    EXPECT_EQ(wide->bestSize().y, narrow->bestSize().y);
    wide->applyBestMinSize();
    EXPECT_EQ(wide->GetMinSize(), wide->bestSize());
}

TEST(ComboColoursTest, StatesPickTheirColours) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "colours");
    auto* box = new wxWindow(frame, wxID_ANY);
    box->SetBackgroundColour(*wxWHITE);
    box->SetForegroundColour(*wxBLACK);
    const wxColour highlight = getThemeColour(13);
    const wxColour highlightText = getThemeColour(14);
    const wxColour shadow = getThemeColour(16);
    struct Case {
        int state;
        bool enabled;
        wxColour background, text, frame, arrow, button;
    };
    const Case cases[] = {
        {0, true, *wxWHITE, *wxBLACK, shadow, shadow, *wxWHITE},
        {ComboFocused, true, *wxWHITE, *wxBLACK, highlight, highlight, *wxWHITE},
        {ComboFocused | ComboPopupOpen, true, highlight, *wxBLACK, highlight, highlightText, highlight},
        {ComboHovered, true, shadow, *wxBLACK, shadow, highlight, *wxWHITE},
        {ComboPopupOpen | ComboHovered, true, shadow, *wxBLACK, shadow, highlightText, highlight},
        {ComboFocused | ComboHovered, false, highlight, getThemeColour(17), highlight, highlight, *wxWHITE},
    };
    for (const Case& c : cases) {
        box->Enable(c.enabled);
        const ComboColours colours(*box, c.state);
        EXPECT_EQ(colours.background, c.background) << c.state;
        EXPECT_EQ(colours.text, c.text) << c.state;
        EXPECT_EQ(colours.frame, c.frame) << c.state;
        EXPECT_EQ(colours.arrow, c.arrow) << c.state;
        EXPECT_EQ(colours.button, c.button) << c.state;
    }
    frame->Destroy();
}

TEST(ComboBoxNativeTest, SelectionTextAndEnter) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "native");
    auto* panel = new wxPanel(frame);
    auto* box = new ComboBoxNative(panel, wxCB_READONLY | wxTE_PROCESS_ENTER);
    new wxButton(panel, wxID_ANY, "next");
    box->append({u"Alpha", u"Beta"});
    std::vector<int> indexes;
    box->selectionChanged.connect([&](int index) { indexes.push_back(index); });

    box->setSelection(1);
    box->setSelection(1);
    box->setSelection(2);
    box->selectByText(u"Alp");
    box->setTextQuietly(u"Beta");
    EXPECT_EQ(box->GetSelection(), 1);
    box->setSelection(-1);
    EXPECT_EQ(box->GetSelection(), -1);
    EXPECT_EQ(indexes, (std::vector<int>{1, 0, -1}));

    // Nobody listens to activated: Enter asks the parent to move the focus on.
    std::vector<bool> moves;
    panel->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& event) { moves.push_back(event.GetDirection()); });
    wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
    enter.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(enter);
    sendKey(*box, WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(moves, (std::vector<bool>{true, false}));

    int activations = 0;
    box->activated.connect([&] { ++activations; });
    box->GetEventHandler()->ProcessEvent(enter);
    sendKey(*box, WXK_RETURN);
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(moves.size(), 2u);
    frame->Destroy();
}

TEST(ComboBoxScreenshot, LightAndOwnerDrawnDark) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "combo boxes", wxDefaultPosition, wxSize(320, 180));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new ComboBox(frame, u"Beta", {u"Alpha", u"Beta"}), 0, wxALL | wxEXPAND, 6);
    auto* hinted = new ComboBox(frame);
    hinted->setHint(u"{Multiple}");
    sizer->Add(hinted, 0, wxALL | wxEXPAND, 6);
    auto* native = new ComboBoxNative(frame, wxCB_READONLY);
    native->append({u"Native one", u"Native two"});
    native->setSelection(0);
    sizer->Add(native, 0, wxALL | wxEXPAND, 6);
    App::setDarkTheme(true);
    auto* dark = new ComboBox(frame, u"Dark entry", {u"Dark entry"});
    App::setDarkTheme(false);
    sizer->Add(dark, 0, wxALL | wxEXPAND, 6);
    frame->SetSizer(sizer);
    frame->Show();
    EXPECT_FALSE(testing::writeScreenshot(*frame, "menus_combo_boxes").empty());
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
