#pragma once

#include <type_traits>  // <wx/weakref.h>, reached through <wx/panel.h>, needs it first

#include <wx/panel.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/signal/vorn_guardedobject.h"

class wxDC;

namespace vorn::gui::wx {

// The toolkit's container window: its colours follow the theme, it may draw
// a border that lights up while the focus is inside, hand its painting to a
// delegate and lay itself out on the next turn of the event loop. GUI thread
// only.
class Panel : public wxPanel, public GuardedObject, public IColourObserver {
public:
    using PaintFunction = void (*)(void* object, wxDC& dc);

    explicit Panel(wxWindow* parent, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    Panel(wxWindow* parent, const wxString& name, long style);
    Panel(wxWindow* parent, int ignored, long style, const wxString& name);
    ~Panel() override;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The parent's background under useParentBackground, else the member's.
    virtual wxColour backgroundColour() const;
    // -1: the toolkit decides; 0: accepts the focus; other: refuses it.
    virtual void setFocusPolicy(int policy);
    // Repaints the border when the focus state it shows is out of date.
    virtual void updateFocusBorder();

    // Follow colour from now on.
    void setBackgroundColour(const SmartColour& colour);
    void setForegroundColour(const SmartColour& colour);
    const SmartColour& background() const { return background_; }
    const SmartColour& foreground() const { return foreground_; }

    // Paints go to function(object, dc) from now on; null function: no
    // delegate.
    void setPaintHandler(void* object, PaintFunction function);
    void setUseParentBackground(bool use) { useParentBackground_ = use; }
    void setThemedBorder(bool themed);
    void setFocusIncludesChildren(bool include) { focusIncludesChildren_ = include; }
    int focusPolicy() const { return focusPolicy_; }
    bool themedBorder() const { return themedBorder_; }
    bool focusShown() const { return focusShown_; }
    bool isLayoutPending() const { return layoutPending_; }

    // Runs Layout on the next turn of the event loop, unless the panel is
    // gone by then.
    void layoutLater();

    // Fixed colours: the panel stops following the theme.
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool HasFocus() const override;
    bool AcceptsFocus() const override;
    bool AcceptsFocusFromKeyboard() const override;
    bool HasTransparentBackground() override { return useParentBackground_; }

    void colourChanged(IColourSource* source) override;

protected:
    virtual void onEraseBackground(wxEraseEvent& event);
    virtual void onPaint(wxPaintEvent& event);
    void DoEnable(bool enable) override;

private:
    void initialise();
    void applyColours();
    // The border a themed panel draws in its client area.
    void drawThemedBorder(wxDC& dc) const;
    void onFocusChanged();

    void* paintObject_ = nullptr;
    PaintFunction paintFunction_ = nullptr;
    bool useParentBackground_ = false;
    SmartColour background_{15};
    SmartColour foreground_{18};
    int focusPolicy_ = -1;
    bool themedBorder_ = false;
    bool focusShown_ = false;
    bool focusIncludesChildren_ = false;
    bool layoutPending_ = false;
};

}  // namespace vorn::gui::wx
