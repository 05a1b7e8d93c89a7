#include "testsupport/wx/vorn_wxtestsupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// The system libraries have no frame pointers; only the slow unwinder gives
// leak stacks complete enough for the suppressions to match.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
#endif

namespace vorn::testing {

namespace {

void failOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
    const std::string where = file.utf8_string();
    ADD_FAILURE_AT(where.c_str(), line) << "toolkit assertion " << condition.utf8_string() << " in "
                                        << function.utf8_string() << ": " << message.utf8_string();
}

}  // namespace

void prepareToolkitForTests() {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fputs("GUI tests need an X display (run under xvfb-run)\n", stderr);
        std::exit(1);
    }
    // Keep GTK away from services outside the leak suppressions and from
    // the user's desktop settings.
    static constexpr std::pair<const char*, const char*> kQuiet[] = {
        {"NO_AT_BRIDGE", "1"},    {"GTK_A11Y", "none"},   {"GSETTINGS_BACKEND", "memory"},
        {"GIO_USE_VFS", "local"}, {"GDK_BACKEND", "x11"}, {"GTK_THEME", "Adwaita"},
        {"GTK_MODULES", ""},
    };
    for (const auto& [name, value] : kQuiet) {
        ::setenv(name, value, 1);
    }
    // An assertion would otherwise open a modal box no one can close.
    wxSetAssertHandler(failOnAssert);
}

bool runEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    wxGUIEventLoop loop;
    const wxEventLoopActivator active(&loop);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        loop.DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
        loop.ProcessIdle();
    }
    return done();
}

std::filesystem::path writeScreenshot(wxWindow& window, const std::string& name) {
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    window.Refresh();
    const bool shown = runEventLoopUntil([&painted] { return painted; });
    window.Unbind(wxEVT_PAINT, onPaint);
    if (!shown) {
        return {};
    }
    // Copied from the screen: with no window manager under Xvfb nothing covers it.
    const wxRect area = window.GetScreenRect();
    wxBitmap pixels(area.GetSize());
    {
        wxMemoryDC target(pixels);
        wxScreenDC screen;
        target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const std::filesystem::path folder = VORN_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    const bool saved = pixels.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG);
    return saved ? file : std::filesystem::path();
}

}  // namespace vorn::testing
