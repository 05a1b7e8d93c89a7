#pragma once

#include <type_traits>  // wx/weakref.h uses it without including it

#include <wx/weakref.h>

namespace vorn::gui::wx {

// A weak reference to a window that owns it: the window it still tracks is
// destroyed with the reference or when the reference moves to another
// window. A window destroyed elsewhere is simply forgotten.
template <class T>
class OwnedWindowRef {
public:
    OwnedWindowRef() = default;
    explicit OwnedWindowRef(T* window) : window_(window) {}
    ~OwnedWindowRef() { destroy(); }
    OwnedWindowRef(const OwnedWindowRef&) = delete;
    OwnedWindowRef& operator=(const OwnedWindowRef&) = delete;

    // Destroys the window held so far unless it is window itself.
    void reset(T* window = nullptr) {
        if (window == window_.get()) {
            return;
        }
        destroy();
        window_ = window;
    }

    // Hands the window over without destroying it.
    T* release() {
        T* window = window_.get();
        window_.Release();
        return window;
    }

    T* get() const { return window_.get(); }
    T* operator->() const { return window_.get(); }
    explicit operator bool() const { return window_.get() != nullptr; }

private:
    void destroy() {
        if (T* window = window_.get()) {
            window->Destroy();
        }
        window_.Release();
    }

    wxWeakRef<T> window_;
};

}  // namespace vorn::gui::wx
