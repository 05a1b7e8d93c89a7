#pragma once

#include <memory>

#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"

class wxContextMenuEvent;
class wxMenu;

namespace vorn::gui::wx {

// Puts text on the clipboard as plain text; a busy clipboard is not reported.
void copyTextToClipboard(const String& text);

// A read-only, borderless edit that looks like a label on its parent's
// background but lets the user select and copy its text.
class LabelSelectable : public TextEdit {
public:
    LabelSelectable(wxWindow* parent, const String& text);

    // The selected text, or the whole text when nothing is selected.
    void copySelection() const;
    void copyAll() const;
    // What the context menu offers; its items do nothing once the label is
    // gone.
    std::unique_ptr<wxMenu> contextMenu();

protected:
    virtual void onContextMenu(wxContextMenuEvent& event);
};

}  // namespace vorn::gui::wx
