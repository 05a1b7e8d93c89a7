#include "vorn/gui/wx/containers/vorn_gui_wx_splittersash.h"

#include <algorithm>

#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {

SplitterHint::SplitterHint(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE, "SplitterHint") {
    SetBackgroundColour(*wxBLACK);
    if (CanSetTransparent()) {
        SetTransparent(127);
    }
}

SplitterSash::SplitterSash(wxWindow* parent) : Panel(parent, "vornpanel", wxBORDER_NONE) {
    setSideBySide(false);
    Bind(wxEVT_LEFT_DOWN, &SplitterSash::onLeftDown, this);
    Bind(wxEVT_MOTION, &SplitterSash::onMotion, this);
    Bind(wxEVT_LEFT_UP, &SplitterSash::onLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SplitterSash::onCaptureLost, this);
}

SplitterSash::~SplitterSash() {
    if (HasCapture()) {
        ReleaseMouse();
    }
    if (hint_ != nullptr) {
        hint_->Destroy();
    }
}

void SplitterSash::setSideBySide(bool sideBySide) {
    sideBySide_ = sideBySide;
    SetCursor(wxCursor(sideBySide ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
    SetMinSize(sideBySide ? wxSize(borderSize(), -1) : wxSize(-1, borderSize()));
}

int SplitterSash::alongOrientation(const wxPoint& point) const {
    return sideBySide_ ? point.x : point.y;
}

void SplitterSash::onLeftDown(wxMouseEvent& event) {
    if (HasCapture()) {
        return;
    }
    CaptureMouse();
    dragStartPoint_ = ClientToScreen(event.GetPosition());
    startPosition_ = position_;
    hint_ = new SplitterHint(this);
    placeHint();
    hint_->Show();
}

void SplitterSash::onMotion(wxMouseEvent& event) {
    if (!HasCapture()) {
        event.Skip();
        return;
    }
    const int moved = alongOrientation(ClientToScreen(event.GetPosition())) - alongOrientation(dragStartPoint_);
    position_ = std::max(0, startPosition_ + moved);
    dragMoved.emit(position_);
    placeHint();
}

void SplitterSash::placeHint() {
    if (hint_ == nullptr) {
        return;
    }
    wxRect rect = GetScreenRect();
    const int edge = alongOrientation(dragStartPoint_) + position_ - startPosition_;
    (sideBySide_ ? rect.x : rect.y) = edge;
    hint_->SetSize(rect);
}

void SplitterSash::onLeftUp(wxMouseEvent& event) {
    if (!HasCapture()) {
        event.Skip();
        return;
    }
    ReleaseMouse();
    endDrag();
}

void SplitterSash::onCaptureLost(wxMouseCaptureLostEvent& /*event*/) {
    endDrag();
}

void SplitterSash::endDrag() {
    if (hint_ != nullptr) {
        hint_->Destroy();
        hint_ = nullptr;
    }
    dragEnded.emit();
}

}  // namespace vorn::gui::wx
