#include "vorn/gui/wx/edits/vorn_gui_wx_buttonedit.h"

#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <algorithm>

#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {

namespace {

// Around the text of the button and the edit.
constexpr int padding = 8;
constexpr int editMargin = 2;
constexpr int editMinimumWidth = 2;

}  // namespace

ButtonEdit::ButtonEdit(wxWindow* parent, const String& text, const wxString& buttonLabel, long editStyle)
    : Panel(parent, 0), edit_(new TextEdit(this, text, editStyle)),
      button_(new Button(this, buttonLabel, wxBU_EXACTFIT, wxID_ANY)) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(edit_, 1, wxEXPAND);
    sizer->Add(button_, 0, wxEXPAND);
    edit_->setMargins(editMargin, editMargin, 0, 0);
    sizeChildren(buttonLabel);
    InvalidateBestSize();
    sizer->SetSizeHints(this);
    SetSizer(sizer);
}

void ButtonEdit::sizeChildren(const wxString& buttonLabel) {
    const int height = defaultFontHeight();
    const int labelWidth = textWidth(*defaultFontScreenDC(), buttonLabel);
    button_->SetMinSize(wxSize(std::max(height, labelWidth) + padding, height + padding));
    edit_->SetMinSize(wxSize(editMinimumWidth, height + padding));
    button_->InvalidateBestSize();
    edit_->InvalidateBestSize();
    button_->SetSize(button_->GetBestSize());
}

String ButtonEdit::value() const {
    return edit_->text();
}

void ButtonEdit::setValue(const String& text) {
    edit_->SetValue(toWxString(text));
}

bool ButtonEdit::SetFont(const wxFont& font) {
    if (!Panel::SetFont(font)) {
        return false;
    }
    edit_->SetFont(font);
    button_->SetFont(font);
    return true;
}

void ButtonEdit::DoSetToolTip(wxToolTip* tip) {
    const wxString text = tip != nullptr ? tip->GetTip() : wxString();
    Panel::DoSetToolTip(tip);
    if (text.empty()) {
        edit_->UnsetToolTip();
    } else {
        edit_->SetToolTip(text);
    }
}

}  // namespace vorn::gui::wx
