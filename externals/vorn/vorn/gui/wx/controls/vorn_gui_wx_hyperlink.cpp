#include "vorn/gui/wx/controls/vorn_gui_wx_hyperlink.h"

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

namespace {

struct LinkColours {
    wxColour normal;
    wxColour hover;
};

constexpr long linkStyle = wxBORDER_NONE | wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT;

LinkColours linkColours() {
    if (App::isDarkTheme()) {
        return {wxColour(122, 192, 255), wxColour(241, 241, 241)};
    }
    return {wxColour(0, 74, 255), wxColour(170, 0, 0)};
}

}  // namespace

Hyperlink::Hyperlink(wxWindow* parent, const wxString& label)
    : wxGenericHyperlinkCtrl(parent, wxID_ANY, label, wxString(), wxDefaultPosition, wxDefaultSize, linkStyle,
                             "hyperlink") {
    const LinkColours colours = linkColours();
    SetNormalColour(colours.normal);
    SetVisitedColour(colours.normal);
    SetHoverColour(colours.hover);
    Bind(wxEVT_HYPERLINK, &Hyperlink::onHyperlink, this);
}

void Hyperlink::onHyperlink(wxHyperlinkEvent& event) {
    if (!clicked.impl()->hasLiveSlots()) {
        event.Skip();
        return;
    }
    clicked.emit();
}

}  // namespace vorn::gui::wx
