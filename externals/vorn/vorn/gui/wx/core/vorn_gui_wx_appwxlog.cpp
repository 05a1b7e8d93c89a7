#include "vorn/gui/wx/core/vorn_gui_wx_appwxlog.h"

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/system/vorn_logging_housekeeping.h"

namespace vorn::gui::wx {

void AppWxLog::DoLogTextAtLevel(wxLogLevel level, const wxString& message) {
    if (logging::Logger::exists()) {
        logging::log(logging::levelForToolkitLevel(static_cast<std::uint32_t>(level)), message.utf8_string());
    }
}

void installAppWxLog() {
    delete wxLog::SetActiveTarget(new AppWxLog);
}

void removeAppWxLog() {
    wxLog* const target = wxLog::SetActiveTarget(nullptr);
    if (dynamic_cast<AppWxLog*>(target) != nullptr) {
        delete target;
    } else {
        wxLog::SetActiveTarget(target);
    }
}

}  // namespace vorn::gui::wx
