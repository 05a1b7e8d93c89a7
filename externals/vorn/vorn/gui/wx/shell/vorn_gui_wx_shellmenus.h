#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "vorn/gui/wx/shell/vorn_gui_wx_templatesmenu.h"
#include "vorn/shell/vorn_shellpath.h"

class wxMenu;
class wxWindow;

// The menus of the file browser's items and of a folder's background. The
// desktop offers no menu of its own to host, so both are built here from the
// desktop's services: its default programs, its trash, its clipboard form and
// its Templates folder.
namespace vorn::gui::wx {

using RenameHandler = std::function<void(int index)>;

// Open, Cut, Copy, Rename, Move to Trash for the items. Rename is offered
// only for one item and with a rename handler, which it calls with index.
class ItemContextMenu {
public:
    enum Command : int { Open = 1, Cut, Copy, Rename, MoveToTrash };

    ItemContextMenu(std::vector<ShellNode> items, RenameHandler rename, int index);
    ~ItemContextMenu();
    ItemContextMenu(const ItemContextMenu&) = delete;
    ItemContextMenu& operator=(const ItemContextMenu&) = delete;

    wxMenu& menu() { return *menu_; }
    // Carries out a command of the menu; a failure is shown to the user.
    void invoke(int id, wxWindow* parent = nullptr) const;

private:
    std::error_code run(int id) const;

    std::vector<String> paths_;
    RenameHandler rename_;
    int index_;
    std::unique_ptr<wxMenu> menu_;
};

// Paste (enabled when the clipboard's files can be copied or moved here),
// Paste Shortcut (when they can be linked), then the New menu.
class FolderBackgroundMenu {
public:
    static constexpr int pasteId = 30003;
    static constexpr int pasteShortcutId = 30004;
    // Where the New menu sits in the menu.
    static constexpr int newMenuPosition = 3;

    explicit FolderBackgroundMenu(ShellNode folder);
    ~FolderBackgroundMenu();
    FolderBackgroundMenu(const FolderBackgroundMenu&) = delete;
    FolderBackgroundMenu& operator=(const FolderBackgroundMenu&) = delete;

    wxMenu& menu() { return *menu_; }
    // Carries out a command of the menu; a failure is shown to the user.
    void invoke(int id, wxWindow* parent = nullptr) const;

private:
    std::error_code run(int id) const;

    ShellNode folder_;
    TemplatesMenu templates_;
    std::unique_ptr<wxMenu> menu_;
};

// Pops the menu of the items up at a screen point and carries out the choice.
// Items that do not exist are refused with a message.
void showContextMenu(wxWindow* window, const std::vector<ShellNode>& items, const wxPoint& screenPoint,
                     RenameHandler rename = {}, int index = 0);
void showBackgroundMenu(wxWindow* window, const ShellNode& folder, const wxPoint& screenPoint);

}  // namespace vorn::gui::wx
