#pragma once

#include <atomic>
#include <string>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

// The log of missing or unreadable image resources. The PNG and SVG lookups
// share it, so a program missing many images writes at most `limit` lines.
class ResourceMissLog {
public:
    static constexpr unsigned limit = 1024;

    static ResourceMissLog& instance();

    // Writes the entry while fewer than `limit` were written. Nothing is
    // counted while the process log has no output.
    template <class... Pieces>
    void log(int level, const Pieces&... pieces) {
        if (logging::Logger::exists() && claim()) {
            logging::log(level, pieces...);
        }
    }

    // For tests: the count starts again at 0.
    void reset() { logged_ = 0; }

private:
    bool claim();

    std::atomic<unsigned> logged_{0};
};

// The "png" resource resourceName, else "__" + resourceName; the source keeps
// the name it was found under and the icon is named label. Empty when neither
// exists.
Icon iconFromPngResource(const std::string& resourceName, const String& label);
Icon iconFromPngResource(const std::string& resourceName);

// iconFromPngResource(name); a miss is logged as a Warning.
Icon FindPng(const std::string& name);

// For the current theme: in the dark theme the "dark-" resource when there is
// one, else the plain image adapted to the theme (images stored under "__"
// are shown as they are).
Icon loadThemedPng(const std::string& name);
// As loadThemedPng, but without a "dark-" resource the dark theme shows the
// image with inverted colours (its source named "dark-" + name).
Icon loadInvertedThemedPng(const std::string& name);

}  // namespace vorn::gui::wx
