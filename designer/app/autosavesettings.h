#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace kestal {

// The user settings of the automatic copy of a locked setup, stored by name:
// when it is saved ("auto_save_locked_setup"), how it is named
// ("auto_save_locked_setup_naming") and whether an existing copy is replaced
// ("auto_save_locked_setup_overwrite").
enum class AutoSaveLockedSetup : std::int32_t { Never = 0, OnSave = 1, WhenProgramming = 2 };

enum class AutoSaveLockedSetupNaming : std::int32_t { MatchSetup = 0, Md5 = 1, MatchSetupDotMd5 = 2 };

enum class OverwriteAutoSave : std::int32_t { AlwaysAsk = 0, AlwaysOverwrite = 1, Never = 2 };

}  // namespace kestal

namespace vorn {
template <>
void EnumNameTable<kestal::AutoSaveLockedSetup>::fill();
template <>
void EnumNameTable<kestal::AutoSaveLockedSetupNaming>::fill();
template <>
void EnumNameTable<kestal::OverwriteAutoSave>::fill();
}  // namespace vorn
