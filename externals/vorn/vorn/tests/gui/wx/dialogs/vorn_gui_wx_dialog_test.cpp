#include "vorn/gui/wx/dialogs/vorn_gui_wx_dialog.h"

#include <type_traits>  // <wx/weakref.h> needs it first

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/validate.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/base/vorn_variant.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx {
namespace {

// A dialog that writes down how it ended, in order.
class RecordingDialog : public Dialog {
public:
    RecordingDialog(wxWindow* parent, std::vector<std::string>& log, bool refuseEscape = false)
        : Dialog(parent, "dialog"), log_(log), refuseEscape_(refuseEscape) {
        accepted.connect([this] { log_.push_back("accepted"); });
        rejected.connect([this] { log_.push_back("rejected"); });
        closed.connect([this] { log_.push_back("closed"); });
    }
    ~RecordingDialog() override { log_.push_back("destroyed"); }

protected:
    bool onEscape() override { return refuseEscape_ ? false : Dialog::onEscape(); }

private:
    std::vector<std::string>& log_;
    bool refuseEscape_;
};

void click(wxWindow* dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
}

void pressEscape(wxWindow* dialog) {
    testing::sendKey(*dialog, wxEVT_CHAR_HOOK, WXK_ESCAPE);
}

// Runs the dialog modally; the steps run one after the other inside its loop.
int runModal(Dialog& dialog, std::vector<std::function<void()>> steps) {
    for (auto& step : steps) {
        wxTheApp->CallAfter(step);
    }
    return dialog.ShowModal();
}

class Dialogs : public ::testing::Test {
protected:
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "dialogs");
    std::vector<std::string> log;
};

TEST_F(Dialogs, AModalDialogEndsWithTheIdAndSignalOfHowItWasEnded) {
    const int none = 0;
    const struct {
        const char* name;
        int escapeId;
        bool refuseEscape;
        std::function<void(Dialog&)> end;
        int result;
        std::vector<std::string> log;
    } cases[] = {
        {"OK", wxID_CANCEL, false, [](Dialog& d) { click(&d, wxID_OK); }, wxID_OK, {"accepted"}},
        {"Cancel", wxID_CANCEL, false, [](Dialog& d) { click(&d, wxID_CANCEL); }, wxID_CANCEL, {"rejected"}},
        {"Cancel without escape id",
         wxID_ANY,
         false,
         [](Dialog& d) { click(&d, wxID_CANCEL); },
         wxID_ANY,
         {"rejected"}},
        {"own escape id", wxID_CLOSE, false, [](Dialog& d) { click(&d, wxID_CLOSE); }, wxID_CLOSE, {"rejected"}},
        {"Escape", wxID_CANCEL, false, [](Dialog& d) { pressEscape(&d); }, wxID_CANCEL, {"rejected"}},
        // Refused Escape leaves it open: Cancel ends it afterwards.
        {"refused Escape",
         wxID_CANCEL,
         true,
         [](Dialog& d) {
             pressEscape(&d);
             click(&d, wxID_CANCEL);
         },
         wxID_CANCEL,
         {"rejected"}},
        {"close box", wxID_CANCEL, false, [](Dialog& d) { d.Close(); }, wxID_CANCEL, {"rejected"}},
        {"other code", wxID_CANCEL, false, [](Dialog& d) { d.endDialog(42); }, 42, {}},
        {"nested end",
         wxID_CANCEL,
         false,
         [](Dialog& d) {
             d.accepted.connect([&d] { d.endDialog(wxID_CANCEL); });
             d.accept();
         },
         wxID_OK,
         {"accepted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* dialog = new RecordingDialog(frame, log, c.refuseEscape);
        dialog->setEscapeId(c.escapeId);
        std::vector<std::function<void()>> steps;
        steps.push_back([dialog, &c] { c.end(*dialog); });
        // Ends a dialog that stayed open when it should not have.
        steps.push_back([dialog] {
            if (dialog->IsModal()) {
                dialog->EndModal(none);
            }
        });
        EXPECT_EQ(runModal(*dialog, std::move(steps)), c.result);
        EXPECT_EQ(log, c.log);
        delete dialog;
    }
}

// Counts transfers; its validation fails on request.
class FailingValidator : public wxValidator {
public:
    FailingValidator(bool valid, int* transfers) : valid_(valid), transfers_(transfers) {}
    wxObject* Clone() const override { return new FailingValidator(*this); }
    bool Validate(wxWindow*) override { return valid_; }
    bool TransferFromWindow() override {
        ++*transfers_;
        return true;
    }
    bool TransferToWindow() override { return true; }

private:
    bool valid_;
    int* transfers_;
};

TEST_F(Dialogs, ApplyTransfersOnlyValidDataAndLeavesTheDialogOpen) {
    for (const bool valid : {false, true}) {
        SCOPED_TRACE(valid);
        log.clear();
        int transfers = 0;
        auto* dialog = new RecordingDialog(frame, log);
        auto* field = new wxButton(dialog, wxID_ANY, "field");
        field->SetValidator(FailingValidator(valid, &transfers));
        bool openAfterApply = false;
        EXPECT_EQ(runModal(*dialog, {[dialog] { click(dialog, wxID_APPLY); },
                                     [dialog, &openAfterApply] {
                                         openAfterApply = dialog->IsModal();
                                         dialog->reject();
                                     }}),
                  wxID_CANCEL);
        EXPECT_TRUE(openAfterApply);
        EXPECT_EQ(transfers, valid ? 1 : 0);
        delete dialog;
    }
}

TEST_F(Dialogs, TheGeometrySettingCarriesPlaceAndSizeToAnotherDialog) {
    RecordingDialog first(frame, log);
    first.SetSize(120, 90, 420, 260);
    const Variant saved = first.geometrySetting("dialogs/test")->getValue();
    RecordingDialog second(frame, log);
    second.geometrySetting("dialogs/test")->setValue(saved);
    EXPECT_EQ(second.GetSize(), first.GetSize());
}

class ModelessDialogs : public Dialogs {
protected:
    RecordingDialog* showDestroyingDialog() {
        auto* dialog = new RecordingDialog(frame, log);
        dialog->setDestroyOnClose(true);
        dialog->Show();
        watched = dialog;
        return dialog;
    }

    bool destroyed() {
        return vorn::testing::runEventLoopUntil([this] { return !watched; });
    }

    wxWeakRef<wxDialog> watched;
};

TEST_F(ModelessDialogs, EndingADestroyingDialogSignalsThenDestroysIt) {
    const struct {
        const char* name;
        std::function<void(Dialog&)> end;
        std::vector<std::string> log;
    } cases[] = {
        {"accepted", [](Dialog& d) { d.accept(); }, {"accepted", "closed", "destroyed"}},
        {"rejected", [](Dialog& d) { d.reject(); }, {"rejected", "closed", "destroyed"}},
        // Hidden from outside: a rejection, and no close request while ending.
        {"hidden", [](Dialog& d) { d.Show(false); }, {"rejected", "destroyed"}},
        // The close box rejects; hiding then asks to close once more.
        {"close box", [](Dialog& d) { d.Close(); }, {"rejected", "closed", "destroyed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RecordingDialog* dialog = showDestroyingDialog();
        c.end(*dialog);
        ASSERT_TRUE(destroyed());
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(ModelessDialogs, ADialogShownAgainSignalsItsNextEnd) {
    auto* dialog = new RecordingDialog(frame, log);
    dialog->Show();
    dialog->accept();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    dialog->Show();
    dialog->Close();
    EXPECT_EQ(log, (std::vector<std::string>{"accepted", "rejected"}));
    delete dialog;
}

TEST_F(ModelessDialogs, ASlotThatDestroysTheDialogEndsTheSequence) {
    RecordingDialog* dialog = showDestroyingDialog();
    dialog->accepted.connect([dialog] { delete dialog; });
    dialog->accept();
    EXPECT_FALSE(watched);
    EXPECT_EQ(log, (std::vector<std::string>{"accepted", "destroyed"}));
}

}  // namespace
}  // namespace vorn::gui::wx
