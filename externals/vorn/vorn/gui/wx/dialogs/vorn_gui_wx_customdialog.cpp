#include "vorn/gui/wx/dialogs/vorn_gui_wx_customdialog.h"

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_taskbutton.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_stocklabel.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_placement.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_imagewidget.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_label.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

namespace vorn::gui::wx {

namespace {

constexpr long dialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
constexpr int wrapWidth = 400;
constexpr int groupCount = 3;

struct SplitMessage {
    String heading;
    String body;
    bool hasHeading = false;
};

// A heading only when the first line break is a double one.
SplitMessage splitMessage(const String& message) {
    const std::u16string& text = message.str();
    const std::size_t lineBreak = text.find(u'\n');
    if (lineBreak == std::u16string::npos || text.compare(lineBreak, 2, u"\n\n") != 0) {
        return {String(), message, false};
    }
    return {String(text.substr(0, lineBreak)), String(text.substr(lineBreak + 2)), true};
}

struct ArtIcon {
    long flag;
    const char* artId;
};

constexpr ArtIcon artIcons[] = {
    {wxICON_EXCLAMATION, "wxART_WARNING"},
    {wxICON_ERROR, "wxART_ERROR"},
    {wxICON_QUESTION, "wxART_QUESTION"},
    {wxICON_INFORMATION, "wxART_INFORMATION"},
};

}  // namespace

CustomDialog::CustomDialog(wxWindow* parent, const wxString& title, const String& message)
    : Dialog(parent, title, dialogStyle), mainSizer_(new wxBoxSizer(wxVERTICAL)),
      rowsSizer_(new wxBoxSizer(wxVERTICAL)), buttonPanel_(new Panel(this)) {
    buttonPanel_->setBackgroundColour(SmartColour(wxSYS_COLOUR_BTNFACE));
    mainSizer_->Add(rowsSizer_, 1, wxEXPAND | wxALL, 5);
    mainSizer_->Add(buttonPanel_, 0, wxEXPAND);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->AddSpacer(10);
    for (int group = 0; group < groupCount; ++group) {
        if (group != 0) {
            bar->AddStretchSpacer();
        }
        groups_[group] = new wxBoxSizer(wxHORIZONTAL);
        bar->Add(groups_[group], 0, wxEXPAND | wxTOP | wxBOTTOM, 12);
    }
    buttonPanel_->SetSizer(bar);
    SetSizer(mainSizer_);
    if (!message.isEmpty()) {
        addMessage(message);
    }
}

void CustomDialog::addMessage(const String& message) {
    const SplitMessage split = splitMessage(message);
    const int wrap = static_cast<int>(scaleToDpi(this, static_cast<unsigned>(wrapWidth)));
    auto* body = new Label(this, toWxString(split.body));
    body->Wrap(wrap);
    if (!split.hasHeading) {
        currentRow()->Add(body, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return;
    }
    auto* heading = new Label(this, toWxString(split.heading));
    TaskTextStyle style;
    style.initialise(this);
    heading->SetFont(style.mainInstructionFont);
    heading->SetForegroundColour(style.headingColour);
    heading->Wrap(wrap);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(heading);
    column->AddSpacer(borderSize());
    column->Add(body);
    currentRow()->Add(column, 1, wxALL, 5);
}

void CustomDialog::setTaskLook() {
    taskLook_ = true;
    SetBackgroundColour(getThemeColour(wxSYS_COLOUR_WINDOW));
    buttonPanel_->setBackgroundColour(SmartColour(wxSYS_COLOUR_BTNFACE));
    mainSizer_->GetItem(rowsSizer_)->SetBorder(20);
}

void CustomDialog::setIcon(const Icon& icon) {
    auto* image = new ImageWidget(this, icon);
    image->setUseParentBackground(true);
    // Before the message, as the desktop's message boxes have it.
    currentRow()->Insert(0, image, 0, wxALL, 5);
}

wxBoxSizer* CustomDialog::addRow(int proportion, int flags) {
    currentRow_ = new wxBoxSizer(contentOrientation_);
    rowsSizer_->Add(currentRow_, proportion, flags);
    return currentRow_;
}

wxBoxSizer* CustomDialog::currentRow() {
    return currentRow_ != nullptr ? currentRow_ : addRow(0, wxEXPAND | wxALL);
}

wxWindow* CustomDialog::addControl(wxWindow* control, int proportion, int flags, int border) {
    currentRow()->Add(control, proportion, flags, border);
    return control;
}

void CustomDialog::addStretch() {
    currentRow()->AddStretchSpacer();
}

void CustomDialog::addButtons(const TaskDialogButtons& buttons) {
    for (const TaskDialogButton& button : buttons) {
        addButton(button.id, button.label, button.value, button.flags, button.icon);
    }
}

wxBoxSizer* CustomDialog::buttonGroup(int placement) const {
    if (taskLook_) {
        return groups_[2];
    }
    const int group = (placement >> 8) & 0xF;
    return groups_[group < groupCount ? group : groupCount - 1];
}

wxWindow* CustomDialog::addButton(int id, const String& label, int flags, int placement, const Icon& icon) {
    const wxString text = labelOrStock(label, id, wxSTOCK_WITH_MNEMONIC);
    Button* button =
        icon.source() ? new Button(buttonPanel_, icon, text, 0, id) : new Button(buttonPanel_, text, 0, id);
    int spacing = static_cast<int>(scaleToDpi(this, 5u));
    if (taskLook_) {
        spacing = static_cast<int>(scaleToDpi(this, 10u));
        button->SetMinSize(wxSize(static_cast<int>(scaleToDpi(this, 86u)), -1));
    }
    buttonGroup(placement)->Add(button, 0, wxLEFT, spacing);
    if ((flags & keepOpen) == 0) {
        button->clicked.connect([this, id] { endWith(id); }, this);
    }
    if (flags == defaultButton) {
        button->SetFocus();
        button->SetDefault();
    }
    return button;
}

Icon CustomDialog::artIcon(long style) {
    const char* artId = "wxART_WARNING";
    for (const ArtIcon& row : artIcons) {
        if ((style & row.flag) != 0) {
            artId = row.artId;
            break;
        }
    }
    return Icon(wxArtProvider::GetBitmap(artId, wxART_MESSAGE_BOX));
}

void CustomDialog::accept() {
    endWith(wxID_OK);
}

void CustomDialog::reject() {
    endWith(wxID_CANCEL);
}

void CustomDialog::endWith(int id) {
    if (IsModal()) {
        EndModal(id);
    } else {
        SetReturnCode(id);
        Hide();
    }
}

void CustomDialog::centreForShowing() {
    if (GetParent() != nullptr) {
        CentreOnParent(wxBOTH);
        return;
    }
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    const int index = top != nullptr ? wxDisplay::GetFromWindow(top) : wxNOT_FOUND;
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    Move(centredPosition(display.GetClientArea(), wxRect(), GetSize()));
}

int CustomDialog::ShowModal() {
    if (fitBeforeShowing_) {
        Fit();
    }
    centreForShowing();
    return Dialog::ShowModal();
}

int CustomDialog::getText(const String& prompt, String& text, const Icon& icon, const TaskDialogButtons& buttons) {
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    const wxWeakRef<CustomDialog> dialog = new CustomDialog(top, wxTheApp->GetAppDisplayName(), prompt);
    if (icon.source()) {
        dialog->setIcon(icon);
    }
    dialog->addRow(0, wxEXPAND | wxALL);
    auto* edit = new TextEdit(dialog.get(), text);
    edit->SelectAll();
    dialog->addControl(edit, 1, wxEXPAND | wxALL, 5);
    dialog->addButtons(buttons);
    edit->enterPressed.connect([dialog = dialog.get()] { dialog->accept(); }, dialog.get());
    edit->SetFocus();
    const int result = dialog->ShowModal();
    if (dialog) {
        text = edit->text();
        dialog->Destroy();
    }
    return result;
}

}  // namespace vorn::gui::wx
