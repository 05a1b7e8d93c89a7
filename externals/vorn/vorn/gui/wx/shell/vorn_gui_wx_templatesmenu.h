#pragma once

#include <memory>
#include <system_error>
#include <vector>

#include "vorn/base/vorn_string.h"

class wxMenu;

namespace vorn::gui::wx {

// The desktop's Templates folder (XDG_TEMPLATES_DIR, else ~/Templates).
String templatesFolder();

// The New menu: one entry per file of the Templates folder (hidden files
// left out), by name, with ids from firstId up; an entry puts a copy of its
// template into a folder.
class TemplatesMenu {
public:
    static constexpr int firstId = 1;
    static constexpr int lastId = 30000;

    // Lists the Templates folder as it is now.
    TemplatesMenu();

    bool isAvailable() const { return !templates_.empty(); }
    // Entries are labelled with the template's name without its extension.
    std::unique_ptr<wxMenu> createMenu() const;

    bool hasId(int id) const;
    // Copies the template of the entry into folder.
    std::error_code invoke(int id, const String& folder) const;

private:
    std::vector<String> templates_;
};

}  // namespace vorn::gui::wx
