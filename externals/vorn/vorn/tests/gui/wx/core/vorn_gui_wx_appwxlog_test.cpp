#include "vorn/gui/wx/core/vorn_gui_wx_appwxlog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testsupport/capturelog.h"

namespace vorn::gui::wx {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Levels the macros cannot reach without ending the program or a trace mask.
class DirectAppWxLog : public AppWxLog {
public:
    using AppWxLog::DoLogTextAtLevel;
};

TEST(AppWxLog, TheAppMadeItTheToolkitsLogTarget) {
    EXPECT_NE(dynamic_cast<AppWxLog*>(wxLog::GetActiveTarget()), nullptr);
}

TEST(AppWxLog, ToolkitLevelsMapToOurs) {
    const struct {
        std::function<void()> log;
        const char* line;
    } cases[] = {
        {[] { wxLogError("an error"); }, "<Error> :"},
        {[] { wxLogWarning("a warning"); }, "<Warning> :"},
        {[] { wxLogMessage("a message"); }, "<Info> :"},
        {[] { wxLogInfo("some info"); }, "<Info> :"},
        {[] { wxLogStatus("a status"); }, "<Debug> :"},
        {[] { wxLogDebug("debugging"); }, "<Debug> :"},
        {[] { wxLogGeneric(wxLOG_User + 3, "a user level"); }, "<Debug> :"},
        {[] { DirectAppWxLog().DoLogTextAtLevel(wxLOG_FatalError, "fatal"); }, "<Error> :fatal"},
        {[] { DirectAppWxLog().DoLogTextAtLevel(wxLOG_Trace, "traced"); }, "<Debug> :traced"},
        {[] { DirectAppWxLog().DoLogTextAtLevel(wxLOG_Progress, "progress"); }, "<Debug> :progress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const testsupport::CaptureLog log;
        c.log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.entries()[0].find(c.line), std::string::npos) << log.entries()[0];
    }
    const testsupport::CaptureLog log;
    wxLogError(wxString::FromUTF8("Bild \xc3\xbc nicht geladen"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(endsWith(log.entries()[0], "Bild \xc3\xbc nicht geladen")) << log.entries()[0];
}

TEST(AppWxLog, NothingIsWrittenWithoutALog) {
    wxLogError("nobody hears this");
    DirectAppWxLog().DoLogTextAtLevel(wxLOG_Error, "nor this");
    const testsupport::CaptureLog log;
    EXPECT_EQ(log.size(), 0u);
}

TEST(AppWxLog, RemovingLeavesAnotherTargetInPlace) {
    auto* other = new wxLogBuffer;
    delete wxLog::SetActiveTarget(other);
    removeAppWxLog();
    EXPECT_EQ(wxLog::GetActiveTarget(), other);
    installAppWxLog();
    EXPECT_NE(dynamic_cast<AppWxLog*>(wxLog::GetActiveTarget()), nullptr);
    removeAppWxLog();
    EXPECT_EQ(wxLog::SetActiveTarget(nullptr), nullptr);
    installAppWxLog();
}

}  // namespace
}  // namespace vorn::gui::wx
