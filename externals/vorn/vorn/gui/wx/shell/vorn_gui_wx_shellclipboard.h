#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorn/base/vorn_string.h"

// Files on the system clipboard. Besides the plain file list the desktop's
// "copied files" form is written and read, since only it tells a cut (paste
// moves) from a copy.
namespace vorn::gui::wx {

struct ClipboardFiles {
    std::vector<String> files;
    bool cut = false;
};

// The files on the clipboard; none when it holds no file list or cannot be opened.
ClipboardFiles readClipboardFiles();
bool writeClipboardFiles(const ClipboardFiles& files);
void clearClipboard();

// The desktop's copied-files text: "copy" or "cut", then one file URL a line.
std::string formatCopiedFiles(const ClipboardFiles& files);
// Lines that are no file URL are skipped.
ClipboardFiles parseCopiedFiles(std::string_view text);

}  // namespace vorn::gui::wx
