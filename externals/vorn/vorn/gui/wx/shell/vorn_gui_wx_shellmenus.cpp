#include "vorn/gui/wx/shell/vorn_gui_wx_shellmenus.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellclipboard.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shelldroptarget.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellfailure.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellfileops.h"
#include "vorn/shell/vorn_shellfile.h"
#include "vorn/system/vorn_file.h"

namespace vorn::gui::wx {

namespace {

std::error_code failed() {
    return std::make_error_code(std::errc::io_error);
}

std::error_code forEachPath(const std::vector<String>& paths, bool (*action)(const String&)) {
    return std::all_of(paths.begin(), paths.end(), action) ? std::error_code() : failed();
}

std::error_code openPaths(const std::vector<String>& paths) {
    return forEachPath(paths, shellOpen);
}

std::error_code cutPaths(const std::vector<String>& paths) {
    return writeClipboardFiles({paths, true}) ? std::error_code() : failed();
}

std::error_code copyPaths(const std::vector<String>& paths) {
    return writeClipboardFiles({paths, false}) ? std::error_code() : failed();
}

std::error_code trashPaths(const std::vector<String>& paths) {
    return forEachPath(paths, [](const String& path) { return deleteToRecycleBin(path, true); });
}

struct ItemEntry {
    int id;
    const char* text;
    // Rename has none: it goes to the caller's rename handler.
    std::error_code (*action)(const std::vector<String>& paths);
};
constexpr ItemEntry kItemEntries[] = {
    {ItemContextMenu::Open, "Open", openPaths},
    {ItemContextMenu::Cut, "Cut", cutPaths},
    {ItemContextMenu::Copy, "Copy", copyPaths},
    {ItemContextMenu::Rename, "Rename", nullptr},
    {ItemContextMenu::MoveToTrash, "Move to Trash", trashPaths},
};

const ItemEntry* findItemEntry(int id) {
    const auto* entry =
        std::find_if(std::begin(kItemEntries), std::end(kItemEntries), [id](const ItemEntry& e) { return e.id == id; });
    return entry == std::end(kItemEntries) ? nullptr : entry;
}

void report(std::error_code error, wxWindow* parent) {
    if (error) {
        showShellFailure(ShellFailure::Invoke, static_cast<unsigned>(error.value()), parent);
    }
}

std::vector<String> pathsOf(const std::vector<ShellNode>& items) {
    std::vector<String> paths;
    for (const ShellNode& item : items) {
        paths.push_back(item.toPath());
    }
    return paths;
}

bool allExist(const std::vector<ShellNode>& items) {
    return !items.empty() &&
           std::all_of(items.begin(), items.end(), [](const ShellNode& item) { return pathExists(item.toPath()); });
}

void popUp(wxWindow* window, wxMenu& menu, const wxPoint& screenPoint, const std::function<void(int)>& invoke) {
    const int id = window->GetPopupMenuSelectionFromUser(menu, window->ScreenToClient(screenPoint));
    if (id != wxID_NONE) {
        invoke(id);
    }
}

}  // namespace

// --- ItemContextMenu ---------------------------------------------------------

ItemContextMenu::ItemContextMenu(std::vector<ShellNode> items, RenameHandler rename, int index)
    : paths_(pathsOf(items)), rename_(paths_.size() == 1 ? std::move(rename) : RenameHandler()), index_(index),
      menu_(std::make_unique<wxMenu>()) {
    for (const ItemEntry& entry : kItemEntries) {
        if (entry.action != nullptr || rename_) {
            menu_->Append(entry.id, entry.text);
        }
    }
}

ItemContextMenu::~ItemContextMenu() = default;

void ItemContextMenu::invoke(int id, wxWindow* parent) const {
    report(run(id), parent);
}

std::error_code ItemContextMenu::run(int id) const {
    const ItemEntry* entry = findItemEntry(id);
    if (entry == nullptr || (entry->action == nullptr && !rename_)) {
        return {};
    }
    if (entry->action == nullptr) {
        rename_(index_);
        return {};
    }
    return entry->action(paths_);
}

// --- FolderBackgroundMenu ----------------------------------------------------

FolderBackgroundMenu::FolderBackgroundMenu(ShellNode folder)
    : folder_(std::move(folder)), menu_(std::make_unique<wxMenu>()) {
    const unsigned effects = pasteEffects(folder_, readClipboardFiles().files);
    menu_->Append(pasteId, "Paste")->Enable((effects & (DropEffectCopy | DropEffectMove)) != 0);
    menu_->Append(pasteShortcutId, "Paste Shortcut")->Enable((effects & DropEffectLink) != 0);
    if (templates_.isAvailable() && isExistingDirectory(folder_.toPath())) {
        menu_->AppendSeparator();
        menu_->Insert(newMenuPosition, wxID_ANY, "New", templates_.createMenu().release());
    }
}

FolderBackgroundMenu::~FolderBackgroundMenu() = default;

void FolderBackgroundMenu::invoke(int id, wxWindow* parent) const {
    report(run(id), parent);
}

std::error_code FolderBackgroundMenu::run(int id) const {
    const String folder = folder_.toPath();
    if (id == pasteId || id == pasteShortcutId) {
        const ClipboardFiles clipboard = readClipboardFiles();
        const DropEffect effect = id == pasteShortcutId ? DropEffectLink
                                  : clipboard.cut       ? DropEffectMove
                                                        : DropEffectCopy;
        const std::error_code error = transferFiles(clipboard.files, folder, effect);
        if (!error && effect == DropEffectMove) {
            clearClipboard();  // the cut files are gone from where the clipboard says
        }
        return error;
    }
    return templates_.hasId(id) ? templates_.invoke(id, folder) : std::error_code();
}

// --- popping up -------------------------------------------------------------

void showContextMenu(wxWindow* window, const std::vector<ShellNode>& items, const wxPoint& screenPoint,
                     RenameHandler rename, int index) {
    if (!allExist(items)) {
        showShellFailure(ShellFailure::GetObject, static_cast<unsigned>(ENOENT), window);
        return;
    }
    ItemContextMenu menu(items, std::move(rename), index);
    popUp(window, menu.menu(), screenPoint, [&](int id) { menu.invoke(id, window); });
}

void showBackgroundMenu(wxWindow* window, const ShellNode& folder, const wxPoint& screenPoint) {
    FolderBackgroundMenu menu(folder);
    popUp(window, menu.menu(), screenPoint, [&](int id) { menu.invoke(id, window); });
}

}  // namespace vorn::gui::wx
