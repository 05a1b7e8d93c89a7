#include "vorn/gui/wx/core/vorn_gui_wx_windowclassregistry.h"

#include <wx/window.h>

#include <stdexcept>

namespace vorn::gui::wx {

WindowClassRegistry& WindowClassRegistry::instance() {
    static WindowClassRegistry registry;
    return registry;
}

void WindowClassRegistry::registerClass(const std::type_info& type, const String& name, Factory factory) {
    if (factory == nullptr) {
        throw std::invalid_argument("WindowClassRegistry: no factory for class '" + toUtf8(name) + "'");
    }
    names_[type] = name;
    factories_[name] = factory;
}

String WindowClassRegistry::className(const wxWindow& window) const {
    const auto found = names_.find(typeid(window));
    return found != names_.end() ? found->second : String();
}

wxWindow* WindowClassRegistry::create(const String& name, wxWindow* parent) const {
    const auto found = factories_.find(name);
    return found != factories_.end() ? found->second(parent) : nullptr;
}

}  // namespace vorn::gui::wx
