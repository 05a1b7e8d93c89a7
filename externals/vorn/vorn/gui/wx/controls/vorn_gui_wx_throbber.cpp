#include "vorn/gui/wx/controls/vorn_gui_wx_throbber.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

namespace {

// Before the application first goes idle, at most one frame per this time.
constexpr std::uint32_t busyFramePeriodMs = 250;

std::uint32_t millisecondClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

double fraction(double value) {
    return value - std::floor(value);
}

}  // namespace

ThrobberGeometry throbberGeometry(int width, int height) {
    const double side = std::min(width, height);
    const double stroke = std::max(1.5, 0.1 * side);
    return {width / 2.0, height / 2.0, stroke, (side - stroke) * 0.5};
}

ThrobberArc throbberArc(std::uint32_t milliseconds, double rotationPeriod, double spinPeriod) {
    constexpr double pi = std::numbers::pi;
    const double p = fraction(milliseconds / rotationPeriod);
    const double spin = 2 * pi * fraction(milliseconds / spinPeriod);
    return {(1 - std::cos(pi * p)) * pi + spin, (1 - std::cos(pi * fraction(p + 0.7))) * pi + spin};
}

wxColour throbberColour(const wxColour& background) {
    const int luma =
        static_cast<int>(0.299 * background.Red() + 0.587 * background.Green() + 0.114 * background.Blue());
    const int contrast = 255 - luma >= 128 ? 255 : 0;
    const auto mix = [contrast](int channel) {
        return static_cast<unsigned char>((channel - contrast) * 0.5 + contrast);
    };
    // Alpha too: the contrast colour is opaque.
    return wxColour(mix(background.Red()), mix(background.Green()), mix(background.Blue()),
                    static_cast<unsigned char>((background.Alpha() - 255) * 0.5 + 255));
}

Throbber::Throbber(wxWindow* parent) : Panel(parent, 0L) {
    setSize(static_cast<int>(scaleToDpi(this, 16u)));
    canvas_.attach(
        this, [this](wxBitmap& bitmap) { paint(bitmap); }, Canvas::Draw());
    Bind(wxEVT_IDLE, &Throbber::onIdle, this);
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}

Throbber::~Throbber() {
    disconnect();
}

void Throbber::setSize(int n) {
    const wxSize size(n, n);
    SetMinSize(size);
    SetMaxSize(size);
    SetSize(size);
}

void Throbber::setRunning(bool running) {
    if (running == running_) {
        return;
    }
    running_ = running;
    if (running) {
        connect();
    } else {
        disconnect();
    }
    redraw();
}

bool Throbber::SetForegroundColour(const wxColour& colour) {
    ownForeground_ = true;
    return Panel::SetForegroundColour(colour);
}

void Throbber::connect() {
    if (timer_) {
        return;
    }
    timer_ = AnimTimer::instance60();
    timer_->tick.connect([this] { onTick(); }, this);
}

void Throbber::disconnect() {
    if (timer_) {
        timer_->tick.disconnect(this);
        timer_.reset();
    }
}

void Throbber::onTick() {
    const std::uint32_t now = millisecondClock();
    if (idleSeen_ || now - lastRedraw_ >= busyFramePeriodMs) {
        lastRedraw_ = now;
        redraw();
    }
}

void Throbber::onIdle(wxIdleEvent& event) {
    event.Skip();
    idleSeen_ = true;
}

void Throbber::redraw() {
    canvas_.invalidateAll();
    Refresh();
    GetParent()->Update();
}

void Throbber::paint(wxBitmap& bitmap) {
    const wxColour background = backgroundColour();
    // Drawn on an image: the vector context's strokes reach an image reliably
    // however often the canvas bitmap is drawn into.
    wxImage image(bitmap.GetSize());
    image.SetRGB(wxRect(bitmap.GetSize()), background.Red(), background.Green(), background.Blue());
    if (running_) {
        strokeArc(image);
    }
    wxMemoryDC dc(bitmap);
    dc.DrawBitmap(wxBitmap(image), 0, 0);
}

void Throbber::strokeArc(wxImage& image) const {
    const wxColour colour = ownForeground_ ? GetForegroundColour() : throbberColour(backgroundColour());
    const ThrobberGeometry geometry = throbberGeometry(image.GetWidth(), image.GetHeight());
    const ThrobberArc arc = throbberArc(millisecondClock(), rotationPeriod_, spinPeriod_);
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(colour).Width(geometry.strokeWidth)));
    wxGraphicsPath path = gc->CreatePath();
    path.AddArc(geometry.centreX, geometry.centreY, geometry.radius, arc.start, arc.end, true);
    gc->StrokePath(path);
}

}  // namespace vorn::gui::wx
