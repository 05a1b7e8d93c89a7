#include "vorn/gui/wx/windows/vorn_gui_wx_label.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

wxDEFINE_EVENT(EVT_UPDATE_LAYOUT, UpdateLayoutEvent);

namespace {

constexpr int greyTextColour = 17;
constexpr int dividerColour = 16;
constexpr long alignmentBits = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_BOTTOM | wxALIGN_CENTRE_VERTICAL;
constexpr long replacedAlignmentBits = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL;

}  // namespace

UpdateLayoutEvent::UpdateLayoutEvent() : wxEvent(wxID_ANY, EVT_UPDATE_LAYOUT) {}

Label::Label(wxWindow* parent, const wxString& text, long style)
    : wxGenericStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style, "staticText"),
      unwrappedText_(fromWxString(text)) {
    Bind(wxEVT_PAINT, &Label::onPaint, this);
    Bind(EVT_UPDATE_LAYOUT, &Label::onUpdateLayout, this);
}

void Label::enableBackBuffer() {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    backBuffer_ = std::make_unique<BackBuffer>();
}

void Label::updateLayoutLater() {
    if (layoutPending_) {
        return;
    }
    layoutPending_ = true;
    InvalidateBestSize();
    AddPendingEvent(UpdateLayoutEvent());
}

void Label::SetLabel(const wxString& text) {
    if (backBuffer_ && text != GetLabel()) {
        backBuffer_->dirty = true;
    }
    Refresh();
    if (!wrapping_) {
        unwrappedText_ = fromWxString(text);
    }
    wxGenericStaticText::SetLabel(text);
}

bool Label::Enable(bool enable) {
    const bool changed = wxGenericStaticText::Enable(enable);
    if (changed) {
        Refresh();
    }
    return changed;
}

void Label::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    if (wrap_ && !wrapping_) {
        rewrap(width, height);
    }
    wxGenericStaticText::DoSetSize(x, y, width, height, sizeFlags);
    Refresh();
}

void Label::rewrap(int width, int height) {
    wrapping_ = true;
    SetLabel(toWxString(unwrappedText_));
    Wrap(width);
    wxWindowDC dc(this);
    dc.SetFont(GetFont());
    const wxSize text = dc.GetMultiLineTextExtent(GetLabel());
    SetMinSize(wxSize(wxDefaultCoord, text.y));
    wrapping_ = false;
    if (height != wxDefaultCoord && height < text.y) {
        updateLayoutLater();
    }
}

void Label::onUpdateLayout(UpdateLayoutEvent& event) {
    event.Skip();
    if (wrap_) {
        wxWindow* outer = this;
        for (wxSizer* sizer = outer->GetContainingSizer(); sizer != nullptr && sizer->GetContainingWindow() != nullptr;
             sizer = outer->GetContainingSizer()) {
            outer = sizer->GetContainingWindow();
        }
        outer->Layout();
        outer->Refresh(true);
        outer->Update();
    }
    layoutPending_ = false;
}

bool Label::paintsItself() const {
    return customPaint_ || divider_ || App::isDarkTheme();
}

void Label::onPaint(wxPaintEvent& event) {
    if (!paintsItself()) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (backBuffer_) {
        paintBuffered(dc, size);
    } else {
        drawContent(dc, size, IsEnabled() ? GetForegroundColour() : getThemeColour(greyTextColour));
    }
}

void Label::paintBuffered(wxDC& dc, const wxSize& size) {
    BackBuffer& buffer = *backBuffer_;
    if (buffer.bitmap.ensureSize(size.x, size.y, 24) || buffer.dirty) {
        wxMemoryDC memory(buffer.bitmap.bitmap());
        memory.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        memory.Clear();
        drawContent(memory, size, GetForegroundColour());
        buffer.dirty = false;
    }
    dc.DrawBitmap(buffer.bitmap.bitmap(), 0, 0);
}

void Label::drawContent(wxDC& dc, const wxSize& size, const wxColour& text) const {
    dc.SetFont(GetFont());
    dc.SetTextForeground(text);
    dc.DrawLabel(GetLabelText(), wxRect(size), static_cast<int>(GetWindowStyleFlag() & alignmentBits));
    if (divider_) {
        drawDivider(dc, size);
    }
}

void Label::drawDivider(wxDC& dc, const wxSize& size) const {
    const wxString text = GetLabelText();
    const int x = text.empty() ? 0 : dc.GetMultiLineTextExtent(text).x + dc.GetCharWidth();
    dc.SetPen(wxPen(getThemeColour(dividerColour)));
    dc.DrawLine(x, size.y / 2, size.x, size.y / 2);
}

LabelDivider::LabelDivider(wxWindow* parent, const wxString& text, long style) : Label(parent, text, style) {
    setDivider(true);
}

void removeWindowStyle(wxWindow* window, long bits) {
    window->SetWindowStyleFlag(window->GetWindowStyleFlag() & ~bits);
}

void addWindowStyle(wxWindow* window, long bits) {
    window->SetWindowStyleFlag(window->GetWindowStyleFlag() | bits);
}

void setTextAlignment(wxWindow* window, long alignment) {
    const bool freeze = !window->IsFrozen();
    if (freeze) {
        window->Freeze();
    }
    removeWindowStyle(window, replacedAlignmentBits);
    addWindowStyle(window, alignment);
    if (freeze) {
        window->Thaw();
    }
}

}  // namespace vorn::gui::wx
