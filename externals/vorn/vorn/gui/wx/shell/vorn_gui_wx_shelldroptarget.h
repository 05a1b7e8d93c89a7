#pragma once

#include <wx/dnd.h>

#include <system_error>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellfileops.h"
#include "vorn/shell/vorn_shellpath.h"

namespace vorn::gui::wx {

// Files dropped on a folder item: copied, moved or linked into it by the
// keys held (see effectForKeyState). Items that are no folder accept nothing.
class ShellDropTarget : public wxFileDropTarget {
public:
    explicit ShellDropTarget(ShellNode folder);

    // The effect a drop of files with these keys has; none when refused.
    DropEffect effectFor(unsigned keyState, const std::vector<String>& files) const;
    // Carries out the drop; a refused drop is invalid_argument.
    std::error_code dropFiles(const std::vector<String>& files, unsigned keyState);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    ShellNode folder_;
};

// The keys held now, as DropKeyState bits.
unsigned currentKeyState();

// What pasting files into the folder offers: the effects its drop target
// keeps when offered the files with Ctrl (copy), Shift (move) and Alt (link).
unsigned pasteEffects(const ShellNode& folder, const std::vector<String>& files);

}  // namespace vorn::gui::wx
