#include "vorn/gui/wx/core/vorn_appsettingsproperties.h"

#include <stdexcept>

#include "vorn/app/vorn_settings.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn {

namespace {

Settings& applicationSettings() {
    gui::wx::App* app = gui::wx::App::instance();
    if (app == nullptr) {
        throw std::logic_error("The application's settings are used before the application exists");
    }
    return app->settings();
}

}  // namespace

void loadSettingsProperties(SettingsPropertyList& list) {
    list.loadFrom(applicationSettings());
}

void saveSettingsProperties(SettingsPropertyList& list) {
    list.saveTo(applicationSettings());
}

}  // namespace vorn
