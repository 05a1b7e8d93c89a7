#include "vorn/base/vorn_tr.h"

#include <atomic>
#include <mutex>

namespace vorn {
namespace {

struct HookState {
    std::recursive_mutex mutex;  // a hook may itself translate
    TranslationHook hook = nullptr;
    void* userData = nullptr;
    // Read without the lock: most texts pass while no hook is installed.
    std::atomic<bool> installed = false;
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
    state.installed.store(hook != nullptr, std::memory_order_release);
}

String tr(String text) {
    HookState& state = hookState();
    if (!state.installed.load(std::memory_order_acquire)) {
        return text;
    }
    std::lock_guard lock(state.mutex);
    return state.hook ? state.hook(text, state.userData) : text;
}

}  // namespace vorn
