#include "vorn/gui/wx/dialogs/vorn_gui_wx_htmlpage.h"

namespace vorn::gui::wx {

namespace {

wxString attribute(const char* name, const wxColour& colour) {
    return wxString::Format(" %s=\"%s\"", name, colour.GetAsString(wxC2S_HTML_SYNTAX));
}

}  // namespace

wxString htmlPage(const wxString& body, const wxColour& background, const wxColour& text, const wxColour& link) {
    return "<html><body" + attribute("bgcolor", background) + attribute("text", text) + attribute("link", link) +
           ">\n" + body + "\n</body>\n</html>\n";
}

}  // namespace vorn::gui::wx
