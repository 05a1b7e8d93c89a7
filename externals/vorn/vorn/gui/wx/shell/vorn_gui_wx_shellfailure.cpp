#include "vorn/gui/wx/shell/vorn_gui_wx_shellfailure.h"

#include <wx/defs.h>

#include <cstdio>

#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"

namespace vorn::gui::wx {

namespace {

constexpr const char* kFailureTexts[] = {
    "GetUIObjectOf failed. hr = %1",
    "InvokeCommand failed. hr = %1",
};

}  // namespace

String shellFailureText(ShellFailure failure, unsigned status) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", status);
    return String(kFailureTexts[static_cast<int>(failure)]).arg(digits);
}

void showShellFailure(ShellFailure failure, unsigned status, wxWindow* parent) {
    AppCustomMessageBox(shellFailureText(failure, status), "Message", wxOK | wxICON_ERROR, parent);
}

}  // namespace vorn::gui::wx
