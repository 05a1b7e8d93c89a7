#include "vorn/gui/wx/shell/vorn_gui_wx_shelldroptarget.h"

#include <wx/utils.h>

#include <utility>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellfailure.h"
#include "vorn/system/vorn_file.h"

namespace vorn::gui::wx {

namespace {

// The single keys a paste offers, in the order they are offered.
constexpr unsigned kPasteOffers[] = {DropKeyControl, DropKeyShift, DropKeyAlt};

wxDragResult toDragResult(DropEffect effect) {
    switch (effect) {
        case DropEffectCopy:
            return wxDragCopy;
        case DropEffectMove:
            return wxDragMove;
        case DropEffectLink:
            return wxDragLink;
        case DropEffectNone:
            break;
    }
    return wxDragNone;
}

}  // namespace

ShellDropTarget::ShellDropTarget(ShellNode folder) : folder_(std::move(folder)) {}

DropEffect ShellDropTarget::effectFor(unsigned keyState, const std::vector<String>& files) const {
    const DropEffect effect = effectForKeyState(keyState);
    return (acceptedEffects(folder_.toPath(), files) & effect) != 0 ? effect : DropEffectNone;
}

std::error_code ShellDropTarget::dropFiles(const std::vector<String>& files, unsigned keyState) {
    const DropEffect effect = effectFor(keyState, files);
    if (effect == DropEffectNone) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    return transferFiles(files, folder_.toPath(), effect);
}

wxDragResult ShellDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult) {
    // The files are known only at the drop; until then a folder takes anything.
    return isExistingDirectory(folder_.toPath()) ? toDragResult(effectForKeyState(currentKeyState())) : wxDragNone;
}

bool ShellDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames) {
    std::vector<String> files;
    for (const wxString& name : fileNames) {
        files.push_back(fromWxString(name));
    }
    const std::error_code error = dropFiles(files, currentKeyState());
    if (error) {
        showShellFailure(ShellFailure::Invoke, static_cast<unsigned>(error.value()));
    }
    return !error;
}

unsigned currentKeyState() {
    const wxMouseState state = wxGetMouseState();
    return (state.ControlDown() ? DropKeyControl : 0U) | (state.ShiftDown() ? DropKeyShift : 0U) |
           (state.AltDown() ? DropKeyAlt : 0U);
}

unsigned pasteEffects(const ShellNode& folder, const std::vector<String>& files) {
    const ShellDropTarget target(folder);
    unsigned effects = DropEffectNone;
    for (const unsigned keys : kPasteOffers) {
        effects |= target.effectFor(keys, files);
    }
    return effects;
}

}  // namespace vorn::gui::wx
