#include "vorn/gui/wx/edits/vorn_gui_wx_labelselectable.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

struct MenuEntry {
    int id;
    const char16_t* label;
    const char16_t* help;
    void (LabelSelectable::*action)() const;
};

const MenuEntry menuEntries[] = {
    {wxID_COPY, u"Copy\tCtrl-C", u"Copy selected text", &LabelSelectable::copySelection},
    {wxID_ANY, u"Copy All", u"Copy all text", &LabelSelectable::copyAll},
};

}  // namespace

void copyTextToClipboard(const String& text) {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(toWxString(text)));
        wxTheClipboard->Close();
    }
}

LabelSelectable::LabelSelectable(wxWindow* parent, const String& text)
    : TextEdit(parent, text, wxTE_READONLY | wxBORDER_NONE) {
    SetBackgroundColour(parent->GetBackgroundColour());
    Bind(wxEVT_CONTEXT_MENU, &LabelSelectable::onContextMenu, this);
}

void LabelSelectable::copySelection() const {
    const wxString selected = GetStringSelection();
    copyTextToClipboard(fromWxString(selected.empty() ? GetValue() : selected));
}

void LabelSelectable::copyAll() const {
    copyTextToClipboard(text());
}

std::unique_ptr<wxMenu> LabelSelectable::contextMenu() {
    auto menu = std::make_unique<wxMenu>();
    const GuardedPtr<LabelSelectable> self(this);
    for (const MenuEntry& entry : menuEntries) {
        wxMenuItem* item = menu->Append(entry.id, toWxString(tr(entry.label)), toWxString(tr(entry.help)));
        menu->Bind(
            wxEVT_MENU,
            [self, action = entry.action](wxCommandEvent&) {
                if (const LabelSelectable* label = self.get()) {
                    (label->*action)();
                }
            },
            item->GetId());
    }
    return menu;
}

void LabelSelectable::onContextMenu(wxContextMenuEvent&) {
    PopupMenu(contextMenu().get());
}

}  // namespace vorn::gui::wx
