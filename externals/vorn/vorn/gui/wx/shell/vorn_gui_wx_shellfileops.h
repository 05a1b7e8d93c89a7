#pragma once

#include <system_error>
#include <vector>

#include "vorn/base/vorn_string.h"

// The file operations behind paste, drop and the New menu. Source paths come
// from the clipboard or another program's drag, so they are checked, never
// handed to a shell, and whatever is created gets a plain name of its own
// inside the target folder; nothing existing is ever overwritten.
namespace vorn::gui::wx {

// What a paste or a drop does with the files, as bits.
enum DropEffect : unsigned { DropEffectNone = 0, DropEffectCopy = 1, DropEffectMove = 2, DropEffectLink = 4 };

// The keys held during a drop, as bits.
enum DropKeyState : unsigned { DropKeyShift = 0x4, DropKeyControl = 0x8, DropKeyAlt = 0x20 };

// The effect the keys ask for: Ctrl copies, Shift moves, Alt links (the first
// of these held wins); no key copies.
DropEffect effectForKeyState(unsigned keyState);

// The effects folder accepts for the sources: none unless the folder exists
// and every source is an existing absolute path; copy and move are refused
// when a source is the folder or holds it.
unsigned acceptedEffects(const String& folder, const std::vector<String>& sources);

// Copies, moves or links each source into folder under its own name, made
// unique with " (2)", " (3)", ... before the extension when taken. Moving an
// item into the folder it is in leaves it. Stops at the first failure.
std::error_code transferFiles(const std::vector<String>& sources, const String& folder, DropEffect effect);

// Copies the template file into folder under the first free variant of its
// name; created receives the new file's path.
std::error_code createFromTemplate(const String& templatePath, const String& folder, String& created);

}  // namespace vorn::gui::wx
