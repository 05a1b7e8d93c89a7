#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "vorn/base/vorn_string.h"

class wxWindow;

namespace vorn::gui::wx {

// Maps the exact type of a window to the class name under which it is
// saved, and a class name to the factory that gives the window back under
// a parent. Registrations come from static initialisers; lookups from the
// GUI thread.
class WindowClassRegistry {
public:
    // Returns the window (null when it cannot supply one).
    using Factory = wxWindow* (*)(wxWindow* parent);

    // Made on first use, so registrations work in any order of start-up.
    static WindowClassRegistry& instance();

    // A repeated type replaces its name, a repeated name its factory. A null
    // factory throws std::invalid_argument.
    void registerClass(const std::type_info& type, const String& name, Factory factory);

    // The name of exactly the window's type; a derived type that is not
    // registered itself gives "".
    String className(const wxWindow& window) const;
    // Null when the name is not registered.
    wxWindow* create(const String& name, wxWindow* parent) const;

private:
    std::unordered_map<std::type_index, String> names_;
    std::map<String, Factory> factories_;
};

}  // namespace vorn::gui::wx
