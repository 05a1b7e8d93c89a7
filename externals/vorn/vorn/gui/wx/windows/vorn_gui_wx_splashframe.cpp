#include "vorn/gui/wx/windows/vorn_gui_wx_splashframe.h"

#include <wx/dcclient.h>
#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>
#include <array>
#include <thread>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_stringlist.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bitmaps.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::duration<double> fadeTime(0.2);
constexpr std::chrono::milliseconds fadeStep(10);

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The program's four version numbers; missing ones are 0.
std::array<std::uint32_t, 4> versionNumbers() {
    std::array<std::uint32_t, 4> numbers{};
    const App* app = App::instance();
    if (app == nullptr) {
        return numbers;
    }
    StringList parts;
    parts.split(app->currentVersion(), u'.', true);
    auto number = numbers.begin();
    for (auto part = parts.begin(); part != parts.end() && number != numbers.end(); ++part, ++number) {
        bool ok = false;
        const std::uint32_t value = stringToUInt32(*part, &ok);
        *number = ok ? value : 0;
    }
    return numbers;
}

}  // namespace

SplashFrame::SplashFrame(const wxBitmap& image, const wxRect& area) : timer_(AnimTimer::instance()) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxSize size = image.GetSize();
    Create(nullptr, wxID_ANY, wxString(), wxDefaultPosition, size,
           wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_SHAPED, "frame");
    SetSize(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y);
    image_ = makeAlphaBitmap(image);
    memoryDC_.SelectObject(image_);
    // Without a compositing desktop the image's transparent pixels are cut
    // away instead of blended.
    wxImage shape = image_.ConvertToImage();
    if (shape.ConvertAlphaToMask()) {
        SetShape(wxRegion(wxBitmap(shape)));
    }
    Bind(wxEVT_PAINT, &SplashFrame::onPaint, this);
    setOpacity(0.0);
    Show();
    if (AnimTimer* timer = timer_.get()) {
        // Through a closure: the frame's guard is not its first base.
        timer->tick.connect([this] { onTick(); }, this);
    }
    createdAt_ = Clock::now();
}

void SplashFrame::setOpacity(double fraction) {
    opacity_ = std::clamp(fraction, 0.0, 1.0);
    SetTransparent(static_cast<wxByte>(opacity_ * 255));
}

void SplashFrame::fade(bool in) {
    const Clock::time_point start = Clock::now();
    for (double t = 0; t < fadeTime.count(); t = secondsSince(start)) {
        const double fraction = t / fadeTime.count();
        setOpacity(in ? fraction : 1.0 - fraction);
        Update();
        std::this_thread::sleep_for(fadeStep);
    }
    setOpacity(in ? 1.0 : 0.0);
}

void SplashFrame::onTick() {
    if (secondsSince(createdAt_) < minimumTime) {
        return;
    }
    if (AnimTimer* timer = timer_.get()) {
        timer->tick.disconnect(this);
    }
    minimumElapsed_ = true;
    if (closeRequested_) {
        close();
    }
}

bool SplashFrame::Destroy() {
    closeRequested_ = true;
    return minimumElapsed_ && close();
}

bool SplashFrame::close() {
    // A second request (Destroy after close, say) finds it going already.
    if (closing_) {
        return true;
    }
    closing_ = true;
    if (AnimTimer* timer = timer_.get()) {
        timer->tick.disconnect(this);
    }
    fade(false);
    closed.emit();
    return wxFrame::Destroy();
}

void SplashFrame::onPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    dc.Blit(0, 0, image_.GetWidth(), image_.GetHeight(), &memoryDC_, 0, 0);
}

SplashPainter::SplashPainter(const wxBitmap& bitmap) : image_(makeAlphaBitmap(bitmap)) {
    dc_.SelectObject(image_);
    dc_.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc_.SetTextForeground(*wxWHITE);
}

SplashPainter::~SplashPainter() {
    dc_.SelectObject(wxNullBitmap);
}

void SplashPainter::setTextColour(const wxColour& colour) {
    dc_.SetTextForeground(colour);
}

void SplashPainter::drawCentred(const wxRect& rect, const String& text) {
    const wxString shown = toWxString(text);
    const wxSize extent = dc_.GetTextExtent(shown);
    const wxRect covered(rect.x + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2, extent.x,
                         extent.y);
    dc_.DrawText(shown, covered.GetPosition());
    textAreas_.push_back(covered);
}

void SplashPainter::drawVersion(const wxRect& rect) {
    const auto version = versionNumbers();
    drawCentred(rect, tr(String("%1.%2.%3 build %4")).arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]));
}

std::unique_ptr<wxBitmap> SplashPainter::finish() {
    dc_.SelectObject(wxNullBitmap);
    wxImage pixels = image_.ConvertToImage();
    if (!pixels.HasAlpha()) {
        pixels.InitAlpha();
    }
    const wxRect whole(pixels.GetSize());
    for (const wxRect& area : textAreas_) {
        const wxRect clipped = area.Intersect(whole);
        for (int y = clipped.y; y < clipped.GetBottom() + 1; ++y) {
            for (int x = clipped.x; x < clipped.GetRight() + 1; ++x) {
                pixels.SetAlpha(x, y, wxALPHA_OPAQUE);
            }
        }
    }
    dc_.SelectObject(image_);
    return std::make_unique<wxBitmap>(pixels, 32);
}

}  // namespace vorn::gui::wx
