#include "vorn/gui/wx/core/vorn_gui_wx_globaleventfilter.h"

namespace vorn::gui::wx {

bool GlobalEventFilter::install() {
    App* app = App::instance();
    if (app == nullptr) {
        return false;
    }
    app->addEventFilter(object_, function_);
    installed_ = true;
    return true;
}

void GlobalEventFilter::remove() {
    // The App's list went with the App.
    if (App* app = App::instance()) {
        app->removeEventFilter(object_, function_);
    }
    installed_ = false;
}

}  // namespace vorn::gui::wx
