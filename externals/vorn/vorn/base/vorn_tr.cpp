#include "vorn/base/vorn_tr.h"

#include <mutex>

namespace vorn {
namespace {

struct HookState {
    std::recursive_mutex mutex;  // a hook may itself translate
    TranslationHook hook = nullptr;
    void* userData = nullptr;
};

HookState& hookState() {
    static HookState state;
    return state;
}

}  // namespace

void setTranslationHook(TranslationHook hook, void* userData) {
    HookState& state = hookState();
    std::lock_guard lock(state.mutex);
    state.hook = hook;
    state.userData = userData;
}

String tr(const String& text) {
    HookState& state = hookState();
    std::lock_guard lock(state.mutex);
    return state.hook ? state.hook(text, state.userData) : text;
}

}  // namespace vorn
