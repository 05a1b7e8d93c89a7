#pragma once

#include <vector>

#include "vorn/base/vorn_string.h"

// The file functions that go through the desktop: file URLs, the trash and
// opening with the default application.
namespace vorn {

// The local path of a "file://" URL, percent-decoded, any host dropped; empty
// when the text is no file URL or does not decode.
String pathFromFileUrl(const String& url);
// The text without surrounding blanks, a file URL turned into its path.
String pathFromUrlOrText(const String& text);

// Moves the path to the desktop's trash (allowUndo) or deletes it.
bool deleteToRecycleBin(const String& path, bool allowUndo);
enum ShellOperation : int { ShellCopy = 0, ShellDelete = 1, ShellMove = 2, ShellRename = 3 };
bool shellFileOperation(int operation, const std::vector<String>& sources, const std::vector<String>& destinations);
bool shellMoveFiles(const std::vector<String>& sources, const String& destination);
// Opens with the desktop's default application.
bool shellOpen(const String& path);
bool exploreFolder(const String& path);
// Opens the file's folder in the file manager.
bool showInExplorer(const String& path);

}  // namespace vorn
