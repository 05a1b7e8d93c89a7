#pragma once

#include "vorn/shell/vorn_shellpath.h"

namespace vorn {

// A named place kept in a link file: a desktop entry of type "Link" whose
// URL is the place's file URL and whose name is the place's description.
struct ShellPathEntry {
    ShellPath path;
    String name;
    String linkFile;
};

// Reads the link file; on success fills entry and returns true, else leaves it as it was.
bool resolveShortcut(ShellPathEntry& entry, const String& linkFile);
// Writes entry as a link file (replacing it atomically); on success remembers the file.
bool createShortcut(ShellPathEntry& entry, const String& linkFile);
// The target path of a link file, or text unchanged when it names none.
String resolveLinkTarget(const String& text);

}  // namespace vorn
