#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn::gui::wx {

// Whether the processor has SSE and SSE2 (CPUID leaf 1, EDX bits 25 and 26).
bool processorHasSse();
bool processorHasSse2();

// The start-up report, five Info lines when a log exists: the program, its
// version and word size; the system and its kernel version; the
// distribution; SSE; SSE2.
void logSystemInfo(const String& displayName, const String& version);

}  // namespace vorn::gui::wx
