#include "designer/app/autosavesettings.h"

namespace vorn {

using kestal::AutoSaveLockedSetup;
using kestal::AutoSaveLockedSetupNaming;
using kestal::OverwriteAutoSave;

template <>
void EnumNameTable<AutoSaveLockedSetup>::fill() {
    setDefaultValue(AutoSaveLockedSetup::Never);
    add(AutoSaveLockedSetup::Never, "Never");
    add(AutoSaveLockedSetup::OnSave, "OnSave");
    add(AutoSaveLockedSetup::WhenProgramming, "WhenProgramming");
}

template <>
void EnumNameTable<AutoSaveLockedSetupNaming>::fill() {
    setDefaultValue(AutoSaveLockedSetupNaming::MatchSetup);
    add(AutoSaveLockedSetupNaming::MatchSetup, "MatchSetup");
    add(AutoSaveLockedSetupNaming::Md5, "MD5");
    add(AutoSaveLockedSetupNaming::MatchSetupDotMd5, "MatchSetupDotMD5");
}

template <>
void EnumNameTable<OverwriteAutoSave>::fill() {
    setDefaultValue(OverwriteAutoSave::AlwaysAsk);
    add(OverwriteAutoSave::AlwaysAsk, "AlwaysAsk");
    add(OverwriteAutoSave::AlwaysOverwrite, "AlwaysOverwrite");
    add(OverwriteAutoSave::Never, "Never");
}

}  // namespace vorn
