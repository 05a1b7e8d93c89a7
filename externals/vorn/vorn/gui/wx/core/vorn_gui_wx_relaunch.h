#pragma once

#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn::gui::wx {

// The arguments as one parameter text that a shell-like split gives back
// unchanged: each in single quotes (a quote inside becomes '\''), joined by
// single blanks.
String quoteArguments(const std::vector<String>& arguments);

// Starts program with arguments, detached. Used while the App ends, so a
// failure is logged, never thrown.
void restartProgram(const String& program, const std::vector<String>& arguments);
// The same with the administrator's rights, through the desktop's agent.
void relaunchElevated(const String& program, const std::vector<String>& arguments);

}  // namespace vorn::gui::wx
