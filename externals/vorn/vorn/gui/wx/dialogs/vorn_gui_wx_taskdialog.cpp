#include "vorn/gui/wx/dialogs/vorn_gui_wx_taskdialog.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_hsv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_taskbutton.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_stocklabel.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_imagewidget.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_label.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

constexpr long taskDialogStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
constexpr int buttonSpacing = 5;

struct Colours {
    wxColour header;
    wxColour footer;
};

Colours taskDialogColours() {
    if (App::isDarkTheme()) {
        return {getThemeColour(wxSYS_COLOUR_APPWORKSPACE), getThemeColour(wxSYS_COLOUR_BTNSHADOW)};
    }
    return {*wxWHITE, getThemeColour(wxSYS_COLOUR_BTNFACE)};
}

wxColour separatorColour(const wxColour& footer) {
    Hsv hsv = rgbToHsv(colourFromWx(footer));
    hsv.value *= 0.8f;
    const Colour rgb = hsvToRgb(hsv);
    return {rgb.red, rgb.green, rgb.blue};
}

}  // namespace

TaskDialog::TaskDialog(wxWindow* parent, const Params& params)
    : Dialog(parent, toWxString(params.title), taskDialogStyle) {
    build(params);
}

bool TaskDialog::isVerificationChecked() const {
    return verification_ != nullptr && verification_->GetValue();
}

wxFont TaskDialog::mainInstructionFont(wxWindow* window) {
    TaskTextStyle style;
    style.initialise(window);
    return style.mainInstructionFont;
}

wxColour TaskDialog::mainInstructionColour(wxWindow* window) {
    TaskTextStyle style;
    style.initialise(window);
    return style.headingColour;
}

void TaskDialog::build(const Params& params) {
    const Colours colours = taskDialogColours();
    header_ = new Panel(this);
    SetBackgroundColour(colours.header);
    header_->SetBackgroundColour(colours.header);
    if (params.separator) {
        separator_ = new Panel(this);
        separator_->SetBackgroundColour(separatorColour(colours.footer));
        separator_->SetMinSize(wxSize(-1, 1));
        separator_->SetMaxSize(wxSize(-1, 1));
        separator_->SetSize(wxSize(-1, 1));
    }
    if (params.footer) {
        footer_ = new Panel(this);
        footer_->SetBackgroundColour(colours.footer);
    }
    buildHeader(params, colours.header);
    if (footer_ != nullptr) {
        buildFooter(params);
    }
    if (!params.finish) {
        return;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(header_, 1, wxEXPAND);
    for (wxWindow* part : {static_cast<wxWindow*>(separator_), static_cast<wxWindow*>(footer_)}) {
        if (part != nullptr) {
            sizer->Add(part, 0, wxEXPAND);
        }
    }
    SetSizer(sizer);
    Fit();
    CentreOnParent(wxBOTH);
}

void TaskDialog::buildHeader(const Params& params, const wxColour& headerColour) {
    const int border = static_cast<int>(scaleToDpi(this, 5u));
    auto* image = new ImageWidget(header_, params.icon);
    image->SetBackgroundColour(headerColour);
    mainInstruction_ = new Label(header_, toWxString(params.mainInstruction));
    mainInstruction_->SetFont(mainInstructionFont(header_));
    mainInstruction_->SetForegroundColour(mainInstructionColour(header_));
    content_ = new Label(header_, toWxString(params.content));
    if (params.wrapWidth >= 0) {
        content_->Wrap(params.wrapWidth);
    }
    content_->setWrap(params.rewrapContent);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(mainInstruction_, 0, wxEXPAND);
    texts->Add(content_, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(image, 0, wxRIGHT, border);
    top->Add(texts, 1, wxEXPAND);
    auto* commands = new wxBoxSizer(wxVERTICAL);
    for (const TaskDialogButton& description : params.commandButtons) {
        auto* button = new TaskButton(
            header_, description.id,
            {description.icon, fromWxString(labelOrStock(description.label, description.id, wxSTOCK_NOFLAGS)),
             description.note, String()});
        commands->Add(button, 0, wxEXPAND);
        commands->AddSpacer(buttonSpacing);
        connectButton(button, description);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND);
    column->AddSpacer(2 * border);
    column->Add(commands, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, border);
    header_->SetSizer(outer);
}

void TaskDialog::buildFooter(const Params& params) {
    const int border = static_cast<int>(scaleToDpi(this, 5u));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const TaskDialogButton& description : params.buttons) {
        if (!row->IsEmpty()) {
            row->AddSpacer(buttonSpacing);
        }
        const wxString label = labelOrStock(description.label, description.id, wxSTOCK_NOFLAGS);
        Button* button = description.icon.source() ? new Button(footer_, description.icon, label, 0, description.id)
                                                   : new Button(footer_, label, 0, description.id);
        row->Add(button);
        connectButton(button, description);
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (!params.verificationText.isEmpty()) {
        verification_ = new CheckBox(footer_, toWxString(params.verificationText));
        verification_->SetValue(params.verificationChecked);
        verification_->SetToolTip(toWxString(params.verificationToolTip));
        sizer->Add(verification_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    }
    sizer->AddStretchSpacer();
    sizer->Add(row, 0, wxALL, border);
    footer_->SetSizer(sizer);
}

void TaskDialog::connectButton(wxWindow* button, const TaskDialogButton& description) {
    if ((description.value & 2) == 0) {
        Bind(wxEVT_BUTTON, &TaskDialog::onTaskButton, this, description.id);
    }
    if ((description.value & 1) != 0) {
        button->SetFocus();
        static_cast<wxButton*>(button)->SetDefault();
    }
}

void TaskDialog::onTaskButton(wxCommandEvent& event) {
    const int id = event.GetId();
    // The standard ids end the dialog on their own, once.
    if (id == affirmativeId() || id == escapeId() || (id == wxID_CANCEL && escapeId() == wxID_ANY)) {
        onButton(event);
        return;
    }
    const GuardedPtr<TaskDialog> self(this);
    if (id == wxID_APPLY && Validate()) {
        TransferDataFromWindow();
    }
    if (!self) {
        return;
    }
    if (IsModal()) {
        EndModal(id);
    } else {
        endDialog(id);
    }
}

}  // namespace vorn::gui::wx
