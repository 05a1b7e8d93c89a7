#include "vorn/gui/wx/shell/vorn_gui_wx_templatesmenu.h"

#include <wx/menu.h>

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellfileops.h"
#include "vorn/system/vorn_file.h"

namespace vorn::gui::wx {

String templatesFolder() {
    return xdgUserDirectory("XDG_TEMPLATES_DIR", "Templates");
}

TemplatesMenu::TemplatesMenu() {
    listFiles(templatesFolder(), "*", templates_);
    std::erase_if(templates_, [](const String& path) { return fileName(path).startsWith("."); });
    templates_.resize(std::min<std::size_t>(templates_.size(), lastId - firstId + 1));
}

std::unique_ptr<wxMenu> TemplatesMenu::createMenu() const {
    auto menu = std::make_unique<wxMenu>();
    int id = firstId;
    for (const String& path : templates_) {
        wxString label = toWxString(fileStem(path));
        label.Replace("&", "&&");  // a plain '&' would mark a mnemonic
        menu->Append(id++, label);
    }
    return menu;
}

bool TemplatesMenu::hasId(int id) const {
    return id >= firstId && id < firstId + static_cast<int>(templates_.size());
}

std::error_code TemplatesMenu::invoke(int id, const String& folder) const {
    if (!hasId(id)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    String created;
    return createFromTemplate(templates_[static_cast<std::size_t>(id - firstId)], folder, created);
}

}  // namespace vorn::gui::wx
