#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/units/vorn_units_unitsmodel.h"

namespace oxa {

// The colours of one overview page; a plain page carries no colour
// attributes at all (the printable page).
struct HtmlColours {
    bool plain = true;
    vorn::String background;
    vorn::String text;
    vorn::String border;
    vorn::String link;
};

// Text made safe for the page by the XML writer's attribute escaping:
// markup characters, double quotes, line breaks, tabs and characters above
// 127 become entities, a leading or trailing blank and every second blank of
// a run become "&nbsp;"; apostrophes stay.
vorn::String htmlEscape(const vorn::String& text);

// The overview page of every quantity and unit of units: per quantity a
// table of long names, display units and the names scripts use.
// applicationName is the application's full display name.
vorn::String unitsOverviewHtml(const vorn::units::UnitsModel& units, const HtmlColours& colours,
                               const vorn::String& applicationName);

}  // namespace oxa
