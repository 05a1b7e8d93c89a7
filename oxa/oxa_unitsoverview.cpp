#include "oxa/oxa_unitsoverview.h"

#include "vorn/xml/vorn_domxmlformat.h"

namespace oxa {

namespace {

void appendAttribute(vorn::String& page, const char* name, const vorn::String& value) {
    page += " ";
    page += name;
    page += "=\"";
    page += value;
    page += "\"";
}

vorn::String scriptNameCell(const vorn::units::UnitQuantity& quantity, const vorn::units::Unit& unit) {
    vorn::String cell = htmlEscape(quantity.id + ":" + unit.id.unit());
    if (!unit.aliases.empty()) {
        cell += "<br><br><i>Aliases:</i>";
        for (const vorn::String& alias : unit.aliases) {
            cell += "<br>";
            cell += htmlEscape(alias);
        }
    }
    return cell;
}

void appendCell(vorn::String& page, const vorn::String& content) {
    page += "<td valign=\"top\">";
    page += content;
    page += "</td>";
}

void appendQuantity(vorn::String& page, const vorn::units::UnitQuantity& quantity, const HtmlColours& colours) {
    page += "<p><b>";
    page += htmlEscape(quantity.name.isEmpty() ? quantity.id : quantity.name);
    page += " Units</b><br>";
    page += "<table width=\"100%\" border=\"1\" cellpadding=\"5\" cellspacing=\"0\"";
    if (!colours.plain) {
        // The blank before the first equals sign is what the page always had.
        page += " bordercolor =\"";
        page += colours.border;
        page += "\"";
        appendAttribute(page, "bordercolorlight", colours.border);
        appendAttribute(page, "bordercolordark", colours.border);
    }
    page += ">";
    page +=
        "<tr><th width=\"50%\" align=\"left\">Name</th><th width=\"20%\" align=\"left\">Unit</th>"
        "<th width=\"30%\" align=\"left\">Math/Script Name</th></tr>";
    for (const vorn::units::Unit& unit : quantity.units) {
        page += "<tr>";
        appendCell(page, htmlEscape(unit.longName));
        appendCell(page, htmlEscape(unit.displayUnit));
        appendCell(page, scriptNameCell(quantity, unit));
        page += "</tr>";
    }
    page += "</table></p><br><br>";
}

}  // namespace

vorn::String htmlEscape(const vorn::String& text) {
    return vorn::DomWriteOptions::escape(text, true, true);
}

vorn::String unitsOverviewHtml(const vorn::units::UnitsModel& units, const HtmlColours& colours,
                               const vorn::String& applicationName) {
    vorn::String page = "<html><body";
    if (!colours.plain) {
        appendAttribute(page, "bgcolor", colours.background);
        appendAttribute(page, "text", colours.text);
        appendAttribute(page, "link", colours.link);
    }
    page += "><h2>Units Overview</h2><h3>";
    page += htmlEscape(applicationName);
    page += "</h3>";
    for (const auto& quantity : units) {
        appendQuantity(page, quantity, colours);
    }
    page += "</body></html>";
    return page;
}

}  // namespace oxa
