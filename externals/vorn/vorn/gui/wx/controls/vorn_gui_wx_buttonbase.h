#pragma once

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/button.h>
#include <wx/weakref.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_buttonbitmaps.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

class wxDC;
class wxTopLevelWindow;

namespace vorn::gui::wx {

// A button whose window is a plain toolkit window instead of the desktop's
// native button, so that the toolkit paints all of it. It keeps wxButton as
// its type (dialogs and button sizers look for that) and answers wxButton's
// own bitmap operations with nothing: the owner-drawn layer above supplies
// them.
class ButtonBaseBase : public wxButton {
public:
    ButtonBaseBase() = default;

    const Icon& icon() const { return icon_; }
    void setIconMember(const Icon& icon) { icon_ = icon; }

    // Makes this button its top-level window's default item; answers the
    // previous one.
    wxWindow* SetDefault() override;
    void SetLabel(const wxString& label) override;

protected:
    // Creates the plain window the button paints itself.
    bool createWindow(wxWindow* parent, wxWindowID id, long style, const wxString& name);

    wxBitmap DoGetBitmap(State which) const override;
    void DoSetBitmap(const wxBitmapBundle& bitmap, State which) override;
    wxSize DoGetBitmapMargins() const override;
    void DoSetBitmapMargins(wxCoord x, wxCoord y) override;
    void DoSetBitmapPosition(wxDirection direction) override;

    // The desktop button's versions of these expect its own widget.
    void DoEnable(bool enable) override;
    GdkWindow* GTKGetWindow(wxArrayGdkWindows& windows) const override;
    void DoApplyWidgetStyle(GtkRcStyle* style) override;
    bool DoSetLabelMarkup(const wxString& markup) override;

private:
    Icon icon_;
};

// The top-level window of window unless it is being deleted; null for a
// top-level window that is not a wxTopLevelWindow (a pop-up).
wxTopLevelWindow* GetTLWParentIfNotBeingDeleted(wxWindow* window);

// The toolkit's push button: it paints background, frame, focus mark, bitmap
// and label in the theme's colours, the dark theme included, and behaves as
// a dialog button (stock labels, default and temporary default, clicks on
// mouse and keyboard). GUI thread only.
class ButtonBase : public ButtonBaseBase, public IColourObserver {
public:
    enum ButtonState { Normal = 0, Current = 1, Pressed = 2, Disabled = 3, Focused = 4 };

    // Two-step creation: Create makes the window later.
    ButtonBase();
    ButtonBase(wxWindow* parent, wxWindowID id, const wxString& label, long style = 0,
               const wxString& name = wxASCII_STR(wxButtonNameStr));
    ~ButtonBase() override;
    ButtonBase(const ButtonBase&) = delete;
    ButtonBase& operator=(const ButtonBase&) = delete;

    // Position, size and validator are ignored: the button sizes itself.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxASCII_STR(wxButtonNameStr));

    void setNormalForegroundColour(const SmartColour& colour);
    void setHoverBackgroundColour(const SmartColour& colour);
    void setNormalBackgroundColour(const SmartColour& colour);
    void enableCustomDraw();
    bool customDraw() const { return customDraw_; }
    void setAcceptsFocus(bool accepts) { acceptsFocus_ = accepts; }

    // Marks the button as the default one or not, and repaints it when that
    // changes; switching on needs the application to be active.
    static void SetDefaultStyle(ButtonBase* button, bool on);
    void SetTmpDefault();
    void UnsetTmpDefault();
    bool SendClickEvent();

    // While on, no mnemonic is ever underlined.
    static bool& hideKeyboardCues();
    // While on, mnemonics are always underlined.
    static bool& showKeyboardCues();

    // Pushed: a plain button while the mouse or the space key holds it down.
    virtual bool isPushed() const;
    ButtonState GetButtonState() const;

    bool AcceptsFocus() const override { return acceptsFocus_; }
    bool AcceptsFocusFromKeyboard() const override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    void Command(wxCommandEvent& event) override;

    void colourChanged(IColourSource* source) override;

    // The size of a text button in the desktop's default font, computed once.
    static wxSize GetDefaultSize();
    // The button size around a label of that size.
    wxSize GetFittingSize(wxSize labelSize) const;
    wxSize ComputeBestFittingSize() const;

    SmartColour hoverBackground;
    SmartColour pushedBackground;
    SmartColour hoverPushedBackground;
    SmartColour disabledBackground;
    SmartColour normalBackground;
    SmartColour hoverForeground;
    SmartColour pushedForeground;
    SmartColour hoverPushedForeground;
    SmartColour disabledForeground;
    SmartColour normalForeground;

protected:
    wxSize DoGetBestSize() const override;
    wxBitmap DoGetBitmap(State which) const override;
    void DoSetBitmap(const wxBitmapBundle& bitmap, State which) override;
    wxSize DoGetBitmapMargins() const override;
    void DoSetBitmapMargins(wxCoord x, wxCoord y) override;
    void DoSetBitmapPosition(wxDirection direction) override;

    // What a click does; a toggle button changes its value here.
    virtual void onClick();
    virtual void onPaint(wxPaintEvent& event);
    virtual void onMouse(wxMouseEvent& event);
    virtual void onKeyDown(wxKeyEvent& event);
    virtual void onKeyUp(wxKeyEvent& event);
    virtual void onFocus(wxFocusEvent& event);
    virtual void onCaptureLost(wxMouseCaptureLostEvent& event);
    // Alt and the label's mnemonic anywhere in the top-level window click.
    virtual void onMnemonic(wxKeyEvent& event);

    // Paints the whole button on dc.
    void draw(wxDC& dc);
    const ButtonBitmaps& bitmaps() const { return bitmaps_; }

private:
    struct Colours {
        wxColour background;
        wxColour foreground;
    };

    void bindEvents();
    void forEachColour(void (IColourSource::*operation)(IColourObserver*));
    void assignColour(SmartColour& member, const SmartColour& colour);
    Colours stateColours() const;
    bool isTopLevelDefault() const;
    void drawFrame(wxDC& dc, wxRect& rect) const;
    void drawContent(wxDC& dc, const wxRect& rect, const wxColour& foreground) const;
    void releaseMouse();
    void watchMnemonic();

    ButtonBitmaps bitmaps_;
    // The top-level window whose keys the button watches for its mnemonic.
    wxWeakRef<wxWindow> mnemonicWindow_;
    // Made with wxBORDER_NONE: no frame.
    bool flat_ = false;
    bool customDraw_ = false;
    bool acceptsFocus_ = true;
    bool defaultStyle_ = false;
    bool mouseDown_ = false;
    bool keyDown_ = false;
    bool mouseOver_ = false;

    wxDECLARE_DYNAMIC_CLASS(ButtonBase);
};

}  // namespace vorn::gui::wx
