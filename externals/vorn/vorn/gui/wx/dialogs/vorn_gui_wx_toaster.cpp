#include "vorn/gui/wx/dialogs/vorn_gui_wx_toaster.h"

#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <algorithm>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_hyperlink.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bufferedpaintdc.h"
#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_closebutton.h"

namespace vorn::gui::wx {

namespace {

constexpr long toasterFrameStyle = wxBORDER_NONE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

constexpr int translucentAlpha = 239;

wxFrame* makeToasterFrame(wxWindow* owner) {
    return new wxFrame(owner, wxID_ANY, "ToasterFrame", wxDefaultPosition, wxDefaultSize, toasterFrameStyle,
                       "ToasterFrame");
}

// One axis of the placement: from the near edge, centred, or from the far edge.
int placeOnAxis(int start, int length, int size, int offset, bool fromStart, bool centred) {
    if (!fromStart) {
        return start + length - offset - size - 1;
    }
    return offset + (centred ? start + length / 2 - size / 2 : start);
}

wxFont titleFontFor(const wxFont& panelFont) {
    for (const wxString& face : {wxString("Segoe UI"), wxString()}) {
        const wxFont font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false, face);
        if (font.IsOk()) {
            return font;
        }
    }
    wxFont font = panelFont;
    font.SetPointSize(font.GetPointSize() + 1);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

}  // namespace

AbstractToaster::AbstractToaster(wxWindow* owner) : Panel(makeToasterFrame(owner)), timer_(this) {
    frame_ = static_cast<wxFrame*>(GetParent());
    setBackgroundColour(SmartColour(wxSYS_COLOUR_WINDOW));
    setForegroundColour(SmartColour(wxSYS_COLOUR_WINDOWTEXT));
    Bind(wxEVT_TIMER, &AbstractToaster::onTimer, this);
    repositionSignal_.connect([this] { reposition(); }, this);
    if (owner != nullptr) {
        owner->Bind(wxEVT_SIZE, &AbstractToaster::onOwnerSize, this);
        owner->Bind(wxEVT_SIZING, &AbstractToaster::onOwnerChanged, this);
        owner->Bind(wxEVT_MOVE, &AbstractToaster::onOwnerChanged, this);
        owner->Bind(wxEVT_ACTIVATE, &AbstractToaster::onOwnerChanged, this);
        owner->Bind(wxEVT_PAINT, &AbstractToaster::onOwnerPaint, this);
    }
}

void AbstractToaster::setPlacement(const wxPoint& offset, int flags) {
    offset_ = offset;
    placement_ = flags;
}

wxPoint AbstractToaster::position() const {
    const wxSize size = frame_->GetSize();
    wxWindow* owner = frame_->GetParent();
    const wxRect area = owner != nullptr ? owner->GetScreenRect() : wxDisplay(0u).GetClientArea();
    return {placeOnAxis(area.x, area.width, size.x, offset_.x, (placement_ & anchorLeft) != 0,
                        (placement_ & centreHorizontally) != 0),
            placeOnAxis(area.y, area.height, size.y, offset_.y, (placement_ & anchorTop) != 0,
                        (placement_ & centreVertically) != 0)};
}

void AbstractToaster::reposition() {
    repositionPending_ = false;
    const wxPoint target = position();
    if (target != frame_->GetPosition()) {
        frame_->Move(target);
    }
}

void AbstractToaster::deferReposition() {
    if (repositionPending_) {
        return;
    }
    repositionPending_ = true;
    App::postToMainThread(repositionSignal_.shared());
}

void AbstractToaster::onOwnerSize(wxSizeEvent& event) {
    event.Skip();
    deferReposition();
}

void AbstractToaster::onOwnerChanged(wxEvent& event) {
    event.Skip();
    reposition();
}

void AbstractToaster::onOwnerPaint(wxPaintEvent& event) {
    event.Skip();
    const bool moved = position() != frame_->GetPosition();
    reposition();
    if (moved) {
        deferReposition();
    }
}

void AbstractToaster::show(int durationMs, int mode) {
    Show();
    frame_->SetSize(GetSize());
    reposition();
    if (durationMs > 0 && mode != 0) {
        animating_ = true;
        fade_.fadingIn = true;
        fade_.durationMs = durationMs;
        mode_ = mode;
        setAlpha(mode == fadeMode ? 0 : fade_.target);
        frame_->Show();
        stopWatch_.Start();
        timer_.Start(tickMs);
        return;
    }
    animating_ = false;
    setAlpha(fade_.target);
    frame_->Show();
}

void AbstractToaster::hide(int durationMs, int mode) {
    if (durationMs > 0 && mode != 0) {
        animating_ = true;
        fade_.fadingIn = false;
        fade_.durationMs = durationMs;
        mode_ = mode;
        stopWatch_.Start();
        timer_.Start(tickMs);
        return;
    }
    animating_ = false;
    hideNow();
}

void AbstractToaster::close() {
    if (frame_->IsShown()) {
        hide(closeMs, mode_);
    } else {
        hide(0, fadeMode);
    }
}

int AbstractToaster::currentAlpha() const {
    if (!frame_->IsShown()) {
        return 0;
    }
    return animating_ && mode_ == fadeMode ? fade_.alphaAt(stopWatch_.Time()) : fade_.target;
}

void AbstractToaster::setAlpha(int alpha) {
    setWindowAlpha(*frame_, alpha, currentAlpha_);
}

void AbstractToaster::onTimer(wxTimerEvent&) {
    if (animating_) {
        const long elapsed = stopWatch_.Time();
        if (mode_ == fadeMode) {
            setAlpha(fade_.alphaAt(elapsed));
        }
        if (elapsed >= fade_.durationMs) {
            timer_.Stop();
            animating_ = false;
            stopWatch_.Start();
            if (!fade_.fadingIn) {
                hideNow();
                return;
            }
        }
    }
    if (autoHideDelay_ != 0) {
        if (!timer_.IsRunning()) {
            timer_.Start(tickMs);
        } else if (stopWatch_.Time() > autoHideDelay_ && !animating_) {
            hide(closeMs, fadeMode);
        }
    }
}

void AbstractToaster::hideNow() {
    timer_.Stop();
    Hide();
    frame_->Hide();
    if (destroyOnHide_) {
        destroyLater(frame_);
    }
}

SimpleToaster::SimpleToaster(wxWindow* owner)
    : AbstractToaster(owner), closeButton_(makeCloseButton(this, getThemeColour(wxSYS_COLOUR_BTNTEXT), wxSize(32, 20))),
      messageFont_(GetFont()), titleColour_(getThemeColour(wxSYS_COLOUR_HIGHLIGHT)),
      messageColour_(getThemeColour(wxSYS_COLOUR_WINDOWTEXT)), backgroundColour_(getThemeColour(wxSYS_COLOUR_WINDOW)),
      gradientEnd_(getThemeColour(wxSYS_COLOUR_WINDOW)), borderColour_(getThemeColour(wxSYS_COLOUR_BTNSHADOW)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    titleFont_ = titleFontFor(GetFont());
    closeButton_->setNormalBackgroundColour(SmartColour(wxSYS_COLOUR_BTNFACE));
    closeButton_->setHoverBackgroundColour(SmartColour(*wxRED));
    closeButton_->clicked.connect([this] { close(); }, this);
}

void SimpleToaster::setText(const String& title, const String& message) {
    title_ = title;
    message_ = message;
    Refresh();
}

void SimpleToaster::setIcon(const Icon& icon) {
    icon_ = icon;
    Refresh();
}

void SimpleToaster::setTranslucent() {
    setTargetAlpha(translucentAlpha);
    if (!isAnimating() && frame()->IsShown()) {
        setAlpha(translucentAlpha);
    }
}

void SimpleToaster::setLink(const wxString& text) {
    if (link_ != nullptr) {
        link_->SetLabel(text);
        return;
    }
    fit();
    link_ = new Hyperlink(this, text);
    link_->Bind(wxEVT_ERASE_BACKGROUND, &SimpleToaster::onLinkErase, this);
    link_->clicked.connect([this] { linkClicked.emit(); }, this);
    fit();
}

void SimpleToaster::fit() {
    const int margin = static_cast<int>(scaleToDpi(this, 5u));
    wxScreenDC dc;
    dc.SetFont(messageFont_);
    wxSize content = dc.GetMultiLineTextExtent(toWxString(message_));
    const wxSize button = closeButton_->GetSize();
    if (!title_.isEmpty()) {
        dc.SetFont(titleFont_);
        const wxSize title = dc.GetTextExtent(toWxString(title_));
        content.x = std::max(content.x, title.x + margin + button.x);
        content.y = std::max(title.y, button.y) + content.y + margin;
    }
    const wxBitmap bitmap = icon_.getBitmap(this);
    if (bitmap.IsOk()) {
        content.x += bitmap.GetWidth() + margin;
        content.y = std::max(content.y, bitmap.GetHeight());
    }
    wxSize size(content.x + 2 * margin, content.y + 2 * margin);
    if (link_ != nullptr) {
        size.y += link_->GetBestSize().y + margin;
    }
    SetSize(size);
    closeButton_->Move(size.x - button.x - 1, 1);
    if (link_ != nullptr) {
        const int iconWidth = bitmap.IsOk() ? bitmap.GetWidth() : 0;
        const int height = link_->GetBestSize().y;
        link_->SetSize(2 * margin + iconWidth, size.y - margin - height, size.x - 3 * margin - iconWidth, height);
    }
}

void SimpleToaster::onEraseBackground(wxEraseEvent&) {}

void SimpleToaster::onPaint(wxPaintEvent&) {
    BufferedPaintDC dc(buffer_, this);
    draw(dc, GetClientSize());
}

void SimpleToaster::onLinkErase(wxEraseEvent& event) {
    wxDC* dc = event.GetDC();
    if (dc == nullptr) {
        return;
    }
    const wxPoint origin = link_->GetPosition();
    dc->SetDeviceOrigin(-origin.x, -origin.y);
    draw(*dc, GetClientSize());
    dc->SetDeviceOrigin(0, 0);
}

void SimpleToaster::draw(wxDC& dc, const wxSize& size) {
    const int margin = static_cast<int>(scaleToDpi(dc, 5u));
    const wxRect area(size);
    if (gradientEnd_ == backgroundColour_) {
        dc.SetBrush(wxBrush(backgroundColour_));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(area);
    } else {
        dc.GradientFillLinear(area, backgroundColour_, gradientEnd_, wxSOUTH);
    }
    dc.SetPen(wxPen(borderColour_));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);
    int x = margin;
    int y = margin;
    const wxBitmap bitmap = icon_.getBitmap(this);
    if (bitmap.IsOk()) {
        dc.DrawBitmap(bitmap, x, y, true);
        x += bitmap.GetWidth() + margin;
    }
    if (!title_.isEmpty()) {
        dc.SetFont(titleFont_);
        dc.SetTextForeground(titleColour_);
        dc.DrawText(toWxString(title_), x, y);
        y += std::max(dc.GetTextExtent(toWxString(title_)).y, closeButton_->GetSize().y) + margin;
    }
    if (!message_.isEmpty()) {
        dc.SetFont(messageFont_);
        dc.SetTextForeground(messageColour_);
        dc.DrawText(toWxString(message_), x, y);
    }
}

}  // namespace vorn::gui::wx
