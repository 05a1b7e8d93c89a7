#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/capturelog.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_scopeguards.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {
namespace {

// Every box shown, answered with a fixed answer.
class MessageBoxes : public ::testing::Test {
protected:
    static constexpr int answer = wxID_YES;
    std::vector<MessageBoxRequest> boxes;
    MessageBoxPresenterScope presenter{[this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return answer;
    }};
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(MessageBoxes, EachBoxWritesItsLogLineBeforeItShows) {
    const struct {
        std::function<int()> show;
        std::string line;
    } cases[] = {
        {[] { return AppMessageBox("Disk full", wxOK | wxICON_ERROR); }, "<Error> :AppMessageBox: Error: Disk full"},
        {[] { return AppMessageBox("Unsaved", wxYES_NO | wxICON_WARNING); },
         "<Warning> :AppMessageBox: Warning: Unsaved"},
        // The error icon decides when a style carries both.
        {[] { return AppMessageBox("Both", wxICON_ERROR | wxICON_WARNING); }, "<Error> :AppMessageBox: Error: Both"},
        {[] { return AppMessageBox("Done", wxOK | wxICON_INFORMATION); }, "<Info> :AppMessageBox: Message: Done"},
        {[] { return AppMessageBox("Plain", 0); }, "<Info> :AppMessageBox: Message: Plain"},
        {[] { return AppCustomMessageBox("Saved", "Export", wxOK); }, "<Info> :AppCustomMessageBox: Export: Saved"},
        {[] { return AppCustomMessageBox("Saved", String(), wxOK); }, "<Info> :AppCustomMessageBox: : Saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const testsupport::CaptureLog log;
        boxes.clear();
        // The line is there by the time the box shows.
        std::size_t linesWhenShown = 0;
        const MessageBoxPresenterScope counting([&](const MessageBoxRequest&) {
            linesWhenShown = log.size();
            return answer;
        });
        EXPECT_EQ(c.show(), answer);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(endsWith(log.entries()[0], c.line)) << log.entries()[0];
        EXPECT_EQ(linesWhenShown, 1u);
    }
    const testsupport::CaptureLog log;
    logDetailedMessageBoxLine("See details");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(endsWith(log.entries()[0], "<Info> :AppDetailedMessageBox: See details"));
}

// The log file is UTF-8 throughout, the custom box's caption included.
TEST_F(MessageBoxes, LogLinesAreUtf8) {
    const testsupport::CaptureLog log;
    AppCustomMessageBox(String::fromUtf8("Ω ≠ ü"), String::fromUtf8("Größe €"), wxOK);
    AppMessageBox(String::fromUtf8("Fehler: Ω"), wxICON_ERROR);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(endsWith(log.entries()[0],
                         "AppCustomMessageBox: Gr\xc3\xb6\xc3\x9f"
                         "e \xe2\x82\xac: \xce\xa9 \xe2\x89\xa0 \xc3\xbc"));
    EXPECT_TRUE(endsWith(log.entries()[1], "AppMessageBox: Error: Fehler: \xce\xa9"));
}

// With the flush level at Error, only error lines reach the output at once.
TEST_F(MessageBoxes, ErrorLinesAreFlushedAtOnce) {
    class CountingPolicy : public logging::LoggerPolicy {
    public:
        explicit CountingPolicy(int& flushes) : flushes_(flushes) {}
        void write(const std::string&) override {}
        void flush() override { ++flushes_; }

    private:
        int& flushes_;
    };
    int flushes = 0;
    logging::Logger::install(std::make_unique<logging::Logger>(std::make_unique<CountingPolicy>(flushes)));
    const struct {
        std::function<void()> show;
        int flushes;
    } cases[] = {
        {[] { AppMessageBox("e", wxICON_ERROR); }, 1}, {[] { AppMessageBox("w", wxICON_WARNING); }, 0},
        {[] { AppMessageBox("m", wxOK); }, 0},         {[] { AppCustomMessageBox("c", "caption", wxOK); }, 0},
        {[] { logDetailedMessageBoxLine("d"); }, 0},
    };
    for (const auto& c : cases) {
        flushes = 0;
        c.show();
        EXPECT_EQ(flushes, c.flushes);
    }
    logging::Logger::install(nullptr);
}

TEST_F(MessageBoxes, ThePresenterGetsTheBoxAsAsked) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    EXPECT_EQ(AppMessageBox("text", wxYES_NO | wxICON_QUESTION, parent), answer);
    EXPECT_EQ(AppCustomMessageBox("custom", "Caption", wxOK), answer);
    parent->Destroy();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message, String("text"));
    EXPECT_EQ(boxes[0].caption, fromWxString(wxTheApp->GetAppDisplayName()));
    EXPECT_EQ(boxes[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(boxes[0].parent, parent);
    EXPECT_EQ(boxes[1].caption, String("Caption"));
    EXPECT_EQ(boxes[1].parent, nullptr);
}

TEST_F(MessageBoxes, PresenterScopesNestAndRestore) {
    {
        const MessageBoxPresenterScope inner([](const MessageBoxRequest&) { return wxID_NO; });
        EXPECT_EQ(AppMessageBox("inner", wxOK), wxID_NO);
    }
    EXPECT_EQ(AppMessageBox("outer", wxOK), answer);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MessageBoxes, ErrorsAndWarningsShowWithTheirIcon) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    EXPECT_EQ(showError("error", parent), answer);
    EXPECT_EQ(showWarning("warning", wxYES_NO, parent), answer);
    parent->Destroy();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].style, 0x204);
    EXPECT_EQ(boxes[0].parent, parent);
    EXPECT_EQ(boxes[1].style, wxYES_NO | 0x100);
    EXPECT_EQ(boxes[1].parent, parent);
}

TEST_F(MessageBoxes, QuietModeKeepsAndLogsTheMessageInsteadOfShowingIt) {
    const testsupport::CaptureLog log;
    setLastQuietMessage("earlier");
    {
        const QuietScope quiet;
        EXPECT_EQ(showError("Could not save."), 5101);
        EXPECT_EQ(lastQuietMessage(), String("Could not save."));
        EXPECT_EQ(showWarning("Overwrite?", wxYES_NO), 5101);
        EXPECT_EQ(lastQuietMessage(), String("Overwrite?"));
    }
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(endsWith(log.entries()[0], "<Error> :AppMessageBox: Error: Could not save."));
    EXPECT_TRUE(endsWith(log.entries()[1], "<Warning> :AppMessageBox: Warning: Overwrite?"));
    setLastQuietMessage(String());
}

TEST_F(MessageBoxes, OnlyTheOutermostQuietScopeClearsTheLastQuietMessage) {
    setLastQuietMessage("before");
    {
        const QuietMessageScope outer;
        EXPECT_EQ(quietMessageDepth(), 1);
        EXPECT_EQ(lastQuietMessage(), String());
        showError("first");
        {
            const QuietMessageScope inner;
            EXPECT_EQ(quietMessageDepth(), 2);
            EXPECT_EQ(lastQuietMessage(), String("first"));
            showError("second");
        }
        EXPECT_EQ(lastQuietMessage(), String("second"));
    }
    EXPECT_EQ(quietMessageDepth(), 0);
    // Kept for the caller once the scope is left.
    EXPECT_EQ(lastQuietMessage(), String("second"));
    EXPECT_TRUE(boxes.empty());
    setLastQuietMessage(String());
}

TEST_F(MessageBoxes, OverwritingAFileInAQuietScopeFollowsTheOptions) {
    const auto existing = std::filesystem::temp_directory_path() / "overwrite-check.txt";
    std::ofstream(existing) << "x";
    const String path = String::fromUtf8(existing.string());
    const String missing = String::fromUtf8((existing.parent_path() / "missing.txt").string());
    const String refused =
        String("File already exists and overwrites are not allowed by the file options (OverwriteAllow == false).\n") +
        path;
    const struct {
        const char* name;
        bool quiet;
        String path;
        int options;
        int answer;
        bool allowed;
        String message;
        std::size_t asked;
    } cases[] = {
        {"outside a scope", false, path, 0, wxID_NO, true, String(), 0},
        {"nothing there", true, missing, 0, wxID_NO, true, String(), 0},
        {"not allowed", true, path, 0, wxID_YES, false, refused, 0},
        {"allowed unasked", true, path, overwriteAllowed | overwriteWithoutAsking, wxID_NO, true, String(), 0},
        {"user agrees", true, path, overwriteAllowed, wxID_YES, true, String(), 1},
        {"user refuses", true, path, overwriteAllowed, wxID_NO, false, String("User did not allow file overwrite."), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const MessageBoxPresenterScope answering([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return c.answer;
        });
        std::optional<QuietMessageScope> quiet;
        if (c.quiet) {
            quiet.emplace();
        }
        EXPECT_EQ(checkOverwriteAllowed(c.path, c.options), c.allowed);
        EXPECT_EQ(lastQuietMessage(), c.message);
        ASSERT_EQ(boxes.size(), c.asked);
        if (c.asked != 0) {
            EXPECT_EQ(boxes[0].message, String("Save Project: Overwrite file?\n") + path);
            EXPECT_EQ(boxes[0].style, 1034);
        }
    }
    // A refusal keeps a message the call already left.
    {
        const QuietMessageScope quiet;
        setLastQuietMessage("earlier");
        const MessageBoxPresenterScope refusing([](const MessageBoxRequest&) { return wxID_NO; });
        EXPECT_FALSE(checkOverwriteAllowed(path, overwriteAllowed));
        EXPECT_EQ(lastQuietMessage(), String("earlier"));
    }
    std::filesystem::remove(existing);
    setLastQuietMessage(String());
}

}  // namespace
}  // namespace vorn::gui::wx
