#pragma once

#include <type_traits>  // <wx/weakref.h>, reached through <wx/frame.h>, needs it first

#include <wx/frame.h>

#include "vorn/gui/wx/core/vorn_gui_wx_dropshadow.h"
#include "vorn/gui/wx/core/vorn_gui_wx_globaleventfilter.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn::gui::wx {

// The base of the toolkit's own frames: it takes the theme's colours.
class Frame : public wxFrame, public GuardedObject {
public:
    // A tool frame floating on parent.
    Frame(wxWindow* parent, const wxString& title, const wxSize& size);
    // A borderless tool frame floating on parent.
    Frame(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size, const wxString& name);
    Frame(wxWindow* parent, const wxString& title, long style);

private:
    void applyThemeColours();
};

// The window that draws a soft shadow around its owner and follows the
// owner's visibility and place after every event. It never takes the focus.
class ShadowDecoratorFrame : public wxFrame {
public:
    ShadowDecoratorFrame(wxWindow* owner, const DropShadow& shadow);
    ~ShadowDecoratorFrame() override;

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Follows the owner now; cheap while nothing changed.
    void followOwner();
    // How often the shadow was drawn anew.
    int renderCount() const { return renderCount_; }

    static constexpr double opacity = 0.5;

private:
    static int filterEvent(void* object, wxEvent& event);
    // The owner is going: the shadow goes with it.
    void onOwnerDestroyed(wxWindowDestroyEvent& event);
    void follow();
    void followVisibility();
    void render();
    void onPaint(wxPaintEvent& event);

    wxWindow* owner_;
    DropShadow shadow_;
    wxBitmap layer_;
    GlobalEventFilter filter_;
    wxRect ownerRect_;
    wxRect ownerInLayer_;
    int renderCount_ = 0;
    // Showing and moving send events of their own, which reach the filter.
    bool following_ = false;
};

// A borderless tool frame with a drop shadow.
class ShadowFrame : public wxFrame {
public:
    ShadowFrame() = default;

    // Only parent, title and name are used.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style, const wxString& name);

    ShadowDecoratorFrame* shadow() const { return shadow_; }

private:
    ShadowDecoratorFrame* shadow_ = nullptr;
};

}  // namespace vorn::gui::wx
