#pragma once

#include <wx/event.h>
#include <wx/generic/stattextg.h>

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_growonlybitmap.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn::gui::wx {

// Asks a wrapping label's outermost layout to run again.
class UpdateLayoutEvent : public wxEvent {
public:
    UpdateLayoutEvent();
    wxEvent* Clone() const override { return new UpdateLayoutEvent(*this); }
};

wxDECLARE_EVENT(EVT_UPDATE_LAYOUT, UpdateLayoutEvent);

// The toolkit's static text. It keeps its unwrapped text and can re-wrap to
// its width, paints itself under the dark theme or on request (optionally
// through a back buffer), greys its text while disabled and can draw a
// divider line after the text. Built on the toolkit's generic static text,
// since GTK's native label cannot be painted by its owner.
class Label : public wxGenericStaticText, public GuardedObject {
public:
    Label(wxWindow* parent, const wxString& text, long style = 0);

    void setWrap(bool wrap) { wrap_ = wrap; }
    void setCustomPaint(bool custom) { customPaint_ = custom; }
    void setDivider(bool divider) { divider_ = divider; }
    bool isLayoutPending() const { return layoutPending_; }
    const String& unwrappedText() const { return unwrappedText_; }

    // Paints through a buffer that only grows and is redrawn only when its
    // size or the text changed.
    void enableBackBuffer();
    // Has the layout around the label redone on the next turn of the loop.
    void updateLayoutLater();

    void SetLabel(const wxString& text) override;
    bool Enable(bool enable = true) override;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    struct BackBuffer {
        GrowOnlyBitmap bitmap;
        bool dirty = true;
    };

    bool paintsItself() const;
    void rewrap(int width, int height);
    void onPaint(wxPaintEvent& event);
    void onUpdateLayout(UpdateLayoutEvent& event);
    void paintBuffered(wxDC& dc, const wxSize& size);
    void drawContent(wxDC& dc, const wxSize& size, const wxColour& text) const;
    void drawDivider(wxDC& dc, const wxSize& size) const;

    bool wrap_ = false;
    bool wrapping_ = false;
    bool layoutPending_ = false;
    String unwrappedText_;
    bool customPaint_ = false;
    std::unique_ptr<BackBuffer> backBuffer_;
    bool divider_ = false;
};

// A section heading: a label followed by a line.
class LabelDivider : public Label {
public:
    LabelDivider(wxWindow* parent, const wxString& text, long style = 0);
};

// Clear or set bits of any window's style.
void removeWindowStyle(wxWindow* window, long bits);
void addWindowStyle(wxWindow* window, long bits);
// Replaces the horizontal and vertical alignment bits by alignment.
void setTextAlignment(wxWindow* window, long alignment);

}  // namespace vorn::gui::wx
