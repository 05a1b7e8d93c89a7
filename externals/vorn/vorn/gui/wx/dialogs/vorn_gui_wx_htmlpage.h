#pragma once

#include <wx/colour.h>
#include <wx/string.h>

namespace vorn::gui::wx {

// A whole page around body for the toolkit's HTML views, in the given page,
// text and link colours.
wxString htmlPage(const wxString& body, const wxColour& background, const wxColour& text, const wxColour& link);

}  // namespace vorn::gui::wx
