#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"

#include <wx/dialog.h>
#include <wx/popupwin.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

using PaintableButton = Paintable<Button>;

class WxButton : public ControlsFrame {
protected:
    // Counts the button events that reach the frame.
    WxButton() {
        frame_->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            ++frameEvents_;
            lastId_ = event.GetId();
        });
    }

    int frameEvents_ = 0;
    int lastId_ = 0;
};

TEST_F(WxButton, EmptyLabelsOfStockIdsBecomeStockLabels) {
    const struct {
        wxWindowID id;
        const char* label;
        bool mnemonic;
    } cases[] = {
        {wxID_OK, "", false},  {wxID_CANCEL, "", false}, {wxID_CLOSE, "", false},
        {wxID_SAVE, "", true}, {wxID_OK, "Fine", false},
    };
    for (const auto& c : cases) {
        auto* button = new Button(frame_, c.label, 0, c.id);
        const wxString expected = *c.label != 0 ? wxString(c.label) : wxGetStockLabel(c.id, wxSTOCK_NOFLAGS);
        EXPECT_EQ(button->GetLabelText(), expected) << c.id;
        EXPECT_EQ(button->GetLabel().Contains("&"), c.mnemonic) << c.id;
    }
}

TEST_F(WxButton, ClicksGoToTheSlotsOrTravelOnToTheParent) {
    auto* button = add(new Button(frame_, "Go", 0, 77));
    show();
    click(button);
    EXPECT_EQ(frameEvents_, 1) << "no slot: the button event reaches the frame";
    EXPECT_EQ(lastId_, 77);

    int slotCalls = 0;
    button->clicked.connect([&] { ++slotCalls; });
    click(button);
    sendKey(button, wxEVT_KEY_DOWN, WXK_RETURN);
    sendKey(button, wxEVT_KEY_DOWN, WXK_SPACE);
    EXPECT_EQ(slotCalls, 2) << "space clicks on release";
    sendKey(button, wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_EQ(slotCalls, 3);
    EXPECT_EQ(frameEvents_, 1) << "with a slot the event stops at the button";
}

TEST_F(WxButton, AltAndTheMnemonicClickFromAnywhereInTheWindow) {
    auto* save = add(new Button(frame_, "&Save"));
    auto* other = add(new Button(frame_, "&Other"));
    show();
    int saves = 0;
    save->clicked.connect([&] { ++saves; });
    other->clicked.connect([] {});
    const auto press = [this](int key, bool alt) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.m_uniChar = key;
        event.SetAltDown(alt);
        event.SetEventObject(frame_);
        frame_->GetEventHandler()->ProcessEvent(event);
    };
    const struct {
        int key;
        bool alt;
        int saves;
    } cases[] = {{'S', true, 1}, {'s', true, 2}, {'S', false, 2}, {'X', true, 2}};
    for (const auto& c : cases) {
        press(c.key, c.alt);
        EXPECT_EQ(saves, c.saves) << static_cast<char>(c.key) << " alt " << c.alt;
    }
    save->Disable();
    press('S', true);
    EXPECT_EQ(saves, 2) << "a disabled button ignores its mnemonic";
    other->Destroy();
    press('O', true);
}

TEST_F(WxButton, ReleasingOutsideOrWhileDisabledDoesNotClick) {
    auto* button = add(new Button(frame_, "Go"));
    show();
    int clicks = 0;
    button->clicked.connect([&] { ++clicks; });
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(3, 3));
    sendMouse(button, wxEVT_MOTION, wxPoint(-20, -20));
    EXPECT_FALSE(button->isPushed()) << "pushed only while the mouse is over it";
    sendMouse(button, wxEVT_LEFT_UP, wxPoint(-20, -20));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->HasCapture());

    button->Disable();
    click(button);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WxButton, DestroyedWhilePressedGivesTheMouseBack) {
    auto* button = add(new Button(frame_, "Go"));
    show();
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(3, 3));
    ASSERT_TRUE(button->HasCapture());
    button->Destroy();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(WxButton, OkAndCancelCarryTheirIdsAndIconsWhenSet) {
    standardOkIcon() = Icon(solidBitmap(wxSize(16, 16), *wxGREEN));
    std::unique_ptr<Icon, void (*)(Icon*)> reset(&standardOkIcon(), [](Icon* icon) { icon->reset(); });
    Button* ok = createOkButton(frame_);
    Button* cancel = createCancelButton(frame_);
    EXPECT_EQ(ok->GetId(), wxID_OK);
    EXPECT_EQ(cancel->GetId(), wxID_CANCEL);
    EXPECT_EQ(ok->GetLabelText(), "Ok");
    EXPECT_EQ(cancel->GetLabelText(), "Cancel");
    EXPECT_TRUE(ok->GetBitmap().IsOk());
    EXPECT_EQ(ok->GetBitmapMargins(), wxSize(-3, -3)) << "icon and label are pulled together";
    EXPECT_FALSE(cancel->GetBitmap().IsOk()) << "no Cancel icon yet: text only";
}

TEST_F(WxButton, IconOnlyButtonsShowNoTextAndKeepZeroMargins) {
    auto* button = new Button(frame_, Icon(solidBitmap(wxSize(16, 16), *wxRED)), "");
    EXPECT_TRUE(button->HasFlag(wxBU_NOTEXT));
    EXPECT_EQ(button->GetBitmapMargins(), wxSize(0, 0));
    const wxBitmap disabled = button->GetBitmapDisabled();
    ASSERT_TRUE(disabled.IsOk());
    const wxImage image = disabled.ConvertToImage();
    const wxColour grey = getThemeColour(17);
    EXPECT_EQ(pixel(image, {8, 8}), grey) << "the greyed icon, not a faded copy";
}

TEST_F(WxButton, BestSizeFollowsLabelBitmapAndStyle) {
    const wxSize defaultSize = ButtonBase::GetDefaultSize();
    EXPECT_EQ((new Button(frame_, "x"))->GetBestSize(), defaultSize) << "never below the default size";
    const wxSize exact = (new Button(frame_, "x", wxBU_EXACTFIT))->GetBestSize();
    EXPECT_LT(exact.x, defaultSize.x);

    auto* flat = new Button(frame_, Icon(solidBitmap(wxSize(20, 10), *wxRED)), "", wxBORDER_NONE);
    flat->SetBitmapMargins(2, 3);
    EXPECT_EQ(flat->GetBestSize(), wxSize(24, 16)) << "bitmap plus twice the margins";
    flat->SetBitmapPosition(wxTOP);
    EXPECT_EQ(flat->GetBestSize(), wxSize(24, 16));
}

// The messages of the toolkit assertions raised while the object lives.
class Assertions {
public:
    Assertions() : previous_(wxSetAssertHandler(&Assertions::record)) { seen().clear(); }
    ~Assertions() { wxSetAssertHandler(previous_); }
    Assertions(const Assertions&) = delete;
    Assertions& operator=(const Assertions&) = delete;

    static std::vector<std::string>& seen() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void record(const wxString&, int, const wxString&, const wxString&, const wxString& message) {
        seen().push_back(message.utf8_string());
    }

    wxAssertHandler_t previous_;
};

TEST_F(WxButton, AnUnknownBitmapDirectionAssertsAndLaysOutAsLeft) {
    auto* button = add(new PaintableButton(frame_, Icon(solidBitmap(wxSize(12, 12), *wxBLUE)), "Label"));
    show();
    const wxImage left = button->picture();
    Assertions assertions;
    button->SetBitmapPosition(wxALL);
    Assertions::seen().clear();
    const wxImage unknown = button->picture();
    EXPECT_EQ(Assertions::seen(), std::vector<std::string>{"invalid direction"});
    const auto bytes = [](const wxImage& image) {
        return std::vector<unsigned char>(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    };
    EXPECT_EQ(bytes(unknown), bytes(left));
}

TEST_F(WxButton, MultiLineLabelsGrowTheBestSize) {
    auto* one = new Button(frame_, "Line", wxBU_EXACTFIT);
    auto* two = new Button(frame_, "Line\nLine", wxBU_EXACTFIT);
    EXPECT_EQ(one->GetBestSize().x, two->GetBestSize().x);
    EXPECT_GT(two->GetBestSize().y, one->GetBestSize().y);
}

TEST_F(WxButton, BackgroundFollowsStateAndSetColours) {
    auto* button = add(new PaintableButton(frame_, "Go", wxBORDER_NONE));
    button->hoverBackground = Colour{0, 0, 200, 255};
    button->disabledBackground = Colour{200, 0, 0, 255};
    button->SetBackgroundColour(wxColour(50, 50, 50));
    show();
    const wxPoint corner(1, 1);
    const wxPoint inside(2, 2);
    EXPECT_EQ(pixel(button->picture(), corner), wxColour(50, 50, 50)) << "normal";
    sendMouse(button, wxEVT_ENTER_WINDOW, inside);
    EXPECT_EQ(pixel(button->picture(), corner), wxColour(0, 0, 200)) << "hover";
    sendMouse(button, wxEVT_LEFT_DOWN, inside);
    EXPECT_EQ(pixel(button->picture(), corner), wxColour(0, 0, 200)) << "pushed and hovered falls back to hover";
    button->hoverPushedBackground = Colour{9, 9, 9, 255};
    EXPECT_EQ(pixel(button->picture(), corner), wxColour(9, 9, 9)) << "pushed and hovered";
    sendMouse(button, wxEVT_MOTION, wxPoint(-5, -5));
    EXPECT_EQ(pixel(button->picture(), corner), wxColour(50, 50, 50))
        << "a plain button is pushed only under the mouse";
    sendMouse(button, wxEVT_LEFT_UP, wxPoint(-5, -5));
    button->Disable();
    EXPECT_EQ(pixel(button->picture(), corner), wxColour(200, 0, 0)) << "disabled";
}

TEST_F(WxButton, FrameLightsUpForTheDefaultAndThePress) {
    auto* plain = add(new PaintableButton(frame_, "Plain"));
    auto* byDefault = add(new PaintableButton(frame_, "Default"));
    show();
    byDefault->SetDefault();
    const auto edge = [](PaintableButton* button) {
        const wxImage image = button->picture();
        return pixel(image, {0, image.GetHeight() / 2});
    };
    EXPECT_EQ(edge(plain), getThemeColour(16));
    EXPECT_EQ(edge(byDefault), getThemeColour(13));
    sendMouse(plain, wxEVT_LEFT_DOWN, wxPoint(3, 3));
    EXPECT_EQ(edge(plain), getThemeColour(13));
    sendMouse(plain, wxEVT_LEFT_UP, wxPoint(-3, -3));
}

TEST_F(WxButton, NormalColoursAreCopiedIntoTheWindow) {
    auto* button = new Button(frame_, "Go");
    button->setNormalBackgroundColour(SmartColour(Colour{1, 2, 3, 255}));
    button->setNormalForegroundColour(SmartColour(Colour{4, 5, 6, 255}));
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(1, 2, 3));
    EXPECT_EQ(button->GetForegroundColour(), wxColour(4, 5, 6));
}

TEST_F(WxButton, FocusMakesATemporaryDefaultAndLeavingRestoresTheOld) {
    auto* first = add(new Button(frame_, "First"));
    auto* second = add(new Button(frame_, "Second"));
    show();
    first->SetDefault();
    ASSERT_EQ(frame_->GetDefaultItem(), first);

    wxFocusEvent gained(wxEVT_SET_FOCUS, second->GetId());
    second->GetEventHandler()->ProcessEvent(gained);
    EXPECT_EQ(frame_->GetTmpDefaultItem(), second);
    EXPECT_EQ(frame_->GetDefaultItem(), second);

    wxFocusEvent lost(wxEVT_KILL_FOCUS, second->GetId());
    second->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(frame_->GetTmpDefaultItem(), nullptr);
    EXPECT_EQ(frame_->GetDefaultItem(), first);

    second->GetEventHandler()->ProcessEvent(gained);
    second->Destroy();
    EXPECT_EQ(frame_->GetTmpDefaultItem(), nullptr) << "a dying temporary default gives the place back";
    EXPECT_EQ(frame_->GetDefaultItem(), first);
}

TEST_F(WxButton, ButtonsInPopUpsHaveNoDefaultToTake) {
    auto* popup = new wxPopupWindow(frame_);
    auto* button = new Button(popup, "In a pop-up");
    wxFocusEvent gained(wxEVT_SET_FOCUS, button->GetId());
    button->GetEventHandler()->ProcessEvent(gained);
    EXPECT_EQ(GetTLWParentIfNotBeingDeleted(button), nullptr);
    EXPECT_EQ(frame_->GetTmpDefaultItem(), nullptr);
    popup->Destroy();
}

TEST_F(WxButton, TwoStepCreationObservesColoursBeforeTheWindowExists) {
    auto* button = wxDynamicCast(wxCreateDynamicObject("Button"), Button);
    ASSERT_NE(button, nullptr);
    button->normalBackground = Colour{7, 8, 9, 255};
    ASSERT_TRUE(button->Create(frame_, wxID_ANY, "Later"));
    EXPECT_EQ(button->GetLabel(), "Later");
    button->normalBackground = Colour{10, 11, 12, 255};
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(10, 11, 12));
    EXPECT_EQ(wxDynamicCast(button, ButtonBase), button);
}

TEST_F(WxButton, OkButtonAcceptsADialogUntilASlotTakesTheClick) {
    auto* dialog = new wxDialog(frame_, wxID_ANY, "dialog");
    Button* ok = createOkButton(dialog);
    int ends = 0;
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++ends;
        event.Skip();
    });
    ok->SendClickEvent();
    EXPECT_EQ(ends, 1);
    ok->clicked.connect([] {});
    ok->SendClickEvent();
    EXPECT_EQ(ends, 1);
    dialog->Destroy();
}

TEST_F(WxButton, Screenshot) {
    standardOkIcon() = Icon(solidBitmap(wxSize(16, 16), wxColour(40, 160, 40)));
    std::unique_ptr<Icon, void (*)(Icon*)> reset(&standardOkIcon(), [](Icon* icon) { icon->reset(); });
    add(createCancelButton(frame_));
    add(createOkButton(frame_));
    add(new Button(frame_, "Two\nlines"));
    add(new Button(frame_, Icon(solidBitmap(wxSize(16, 16), *wxBLUE)), ""));
    add(new Button(frame_, "Disabled"))->Disable();
    screenshot("controls-buttons");
}

}  // namespace
}  // namespace vorn::gui::wx
