#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

// The process-wide translation hook every user-visible text passes through.
using TranslationHook = String (*)(const String& text, void* userData);

// Installs the hook (null removes it).
void setTranslationHook(TranslationHook hook, void* userData);

// The text through the hook, or unchanged when none is installed.
String tr(String text);

}  // namespace vorn
