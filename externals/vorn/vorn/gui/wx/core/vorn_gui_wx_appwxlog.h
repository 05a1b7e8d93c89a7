#pragma once

#include <wx/log.h>

namespace vorn::gui::wx {

// The toolkit's own log messages, written into the process log at the
// level that matches theirs (nothing while no log exists).
class AppWxLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override;
};

// Makes a new AppWxLog the toolkit's log target, deleting the one before.
void installAppWxLog();
// Takes an AppWxLog out again and deletes it; another target stays.
void removeAppWxLog();

}  // namespace vorn::gui::wx
