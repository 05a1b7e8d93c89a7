#include "vorn/gui/wx/windows/vorn_gui_wx_paneldispatch.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <optional>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

namespace vorn::gui::wx {
namespace {

using vorn::testing::runEventLoopUntil;

// What the designer's panels are to the dispatch: panels with command members.
class CommandPanel : public Panel {
public:
    CommandPanel(wxWindow* parent, bool handles) : Panel(parent), handles_(handles) {}
    virtual bool configureView(bool checked, ActionEventArgs& /*args*/) {
        seen = checked;
        return handles_;
    }
    std::optional<bool> seen;

private:
    bool handles_;
};

// A derived panel overrides the member the dispatch names.
class RenamingPanel : public CommandPanel {
public:
    using CommandPanel::CommandPanel;
    bool configureView(bool checked, ActionEventArgs& args) override {
        ++overrideCalls;
        return CommandPanel::configureView(checked, args);
    }
    int overrideCalls = 0;
};

class WxPanelDispatch : public ::testing::Test {
protected:
    WxPanelDispatch() : frame_(new wxFrame(nullptr, wxID_ANY, "dispatch")), outside_(new wxTextCtrl(frame_, wxID_ANY)) {
        frame_->Show();
        runEventLoopUntil([this] { return frame_->IsShownOnScreen(); });
    }
    ~WxPanelDispatch() override { frame_->Destroy(); }

    void focus(wxWindow* window) {
        window->SetFocus();
        runEventLoopUntil([window] { return wxWindow::FindFocus() == window; });
    }

    wxFrame* frame_;
    wxTextCtrl* outside_;
};

TEST_F(WxPanelDispatch, HandledFlagFollowsThePanelForEveryEnableAndCheckState) {
    enum class Where { None, Handles, Declines, FallbackHandles };
    const struct {
        const char* name;
        Where where;
        bool enabled;
        bool checkable;
        bool handled;
    } cases[] = {
        {"no panel", Where::None, true, false, false},
        {"no panel, checkable", Where::None, true, true, false},
        {"no panel, disabled", Where::None, false, false, false},
        {"handles", Where::Handles, true, false, true},
        {"handles, checkable", Where::Handles, true, true, true},
        {"handles, disabled", Where::Handles, false, true, true},
        {"declines", Where::Declines, true, false, false},
        {"declines, checkable", Where::Declines, true, true, false},
        {"declines, disabled", Where::Declines, false, false, false},
        {"fallback page handles", Where::FallbackHandles, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = new RenamingPanel(frame_, c.where != Where::Declines);
        auto* edit = new wxTextCtrl(panel, wxID_ANY);
        const bool focused = c.where == Where::Handles || c.where == Where::Declines;
        focus(focused ? static_cast<wxWindow*>(edit) : outside_);
        Action action;
        action.enable(c.enabled);
        action.setCheckable(c.checkable);
        const PanelFallback fallback = [&]() -> wxWindow* {
            return c.where == Where::FallbackHandles ? panel : nullptr;
        };
        dispatchToCurrentPanel<CommandPanel>(action, &CommandPanel::configureView, fallback);

        for (const bool expectedChecked : {c.checkable, false}) {
            ActionEventArgs args(&action);
            // The flag is written even when it was set before.
            args.handled = true;
            action.trigger(args);
            EXPECT_EQ(args.handled, c.handled);
            EXPECT_EQ(panel->seen.has_value(), c.where != Where::None);
            if (panel->seen) {
                EXPECT_EQ(*panel->seen, expectedChecked && c.checkable);
            }
        }
        EXPECT_EQ(panel->overrideCalls, c.where == Where::None ? 0 : 2);
        panel->Destroy();
    }
}

TEST_F(WxPanelDispatch, NearestPanelAboveTheFocusWins) {
    auto* outer = new CommandPanel(frame_, true);
    auto* inner = new CommandPanel(outer, true);
    auto* edit = new wxTextCtrl(inner, wxID_ANY);
    focus(edit);
    EXPECT_EQ(currentPanel<CommandPanel>({}), inner);
    focus(outside_);
    EXPECT_EQ(currentPanel<CommandPanel>({}), nullptr);
    // A fallback window of another class is no panel.
    EXPECT_EQ(currentPanel<CommandPanel>([this] { return static_cast<wxWindow*>(outside_); }), nullptr);
}

}  // namespace
}  // namespace vorn::gui::wx
