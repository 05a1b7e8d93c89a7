#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

// Starts program with administrator rights through the desktop's
// authorisation agent ("pkexec"), detached, in the program's folder.
// parameters is split like a shell command line (quotes and backslashes)
// without a shell running. True when the request was handed over.
bool runElevated(const String& program, const String& parameters);

}  // namespace vorn
