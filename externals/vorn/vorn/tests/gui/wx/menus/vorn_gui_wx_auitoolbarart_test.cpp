#include "vorn/gui/wx/menus/vorn_gui_wx_auitoolbarart.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"

namespace vorn::gui::wx {
namespace {

wxBitmap square(const wxColour& colour) {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxAuiToolBarItem toolInState(int state, bool sticky = false) {
    wxAuiToolBarItem item;
    item.SetState(state);
    item.SetSticky(sticky);
    return item;
}

TEST(AuiToolbarArtTest, StateColoursFollowTheToolsState) {
    const AuiToolbarArt art;
    const wxColour highlight = blendThemeColour(18, 0.2);
    const wxColour checked = blendThemeColour(13, 0.6);
    EXPECT_EQ(art.highlightColour(), highlight);
    EXPECT_EQ(art.checkedColour(), checked);
    // Hovered and checked: between hover and checked, pulled back to the face.
    const wxColour hotChecked = blendColours(blendColours(highlight, checked, 0.7), getThemeColour(15), 0.2);
    struct Case {
        int state;
        bool sticky;
        wxColour expected;
    };
    const Case cases[] = {
        {0, false, highlight},
        {wxAUI_BUTTON_STATE_CHECKED, false, checked},
        {wxAUI_BUTTON_STATE_HOVER, false, highlight},
        {wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_CHECKED, false, hotChecked},
        {wxAUI_BUTTON_STATE_CHECKED, true, hotChecked},
        {wxAUI_BUTTON_STATE_PRESSED | wxAUI_BUTTON_STATE_CHECKED, false, highlight},
        {wxAUI_BUTTON_STATE_DISABLED | wxAUI_BUTTON_STATE_CHECKED, false, highlight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(art.stateColour(toolInState(c.state, c.sticky)), c.expected) << c.state << " " << c.sticky;
    }
}

// The pixel at the tool's centre once drawn over a white background.
wxColour drawnCentre(AuiToolbarArt& art, wxWindow& window, const wxAuiToolBarItem& item, bool dropDown) {
    wxBitmap bitmap(40, 30, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxRect rect(0, 0, 40, 30);
    if (dropDown) {
        art.DrawDropDownButton(dc, &window, item, rect);
    } else {
        art.DrawButton(dc, &window, item, rect);
    }
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(4, 15), image.GetGreen(4, 15), image.GetBlue(4, 15)};
}

TEST(AuiToolbarArtTest, DisabledToolsGetNoBackgroundAndArrowsAreMadeOncePerScale) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "art");
    AuiToolbarArt art;
    const wxColour highlight = art.highlightColour();
    EXPECT_EQ(drawnCentre(art, *frame, toolInState(wxAUI_BUTTON_STATE_HOVER), false), highlight);
    EXPECT_EQ(drawnCentre(art, *frame, toolInState(wxAUI_BUTTON_STATE_DISABLED | wxAUI_BUTTON_STATE_HOVER), false),
              *wxWHITE);
    // Drawing leaves the kept highlight colour in place.
    EXPECT_EQ(art.highlightColour(), highlight);

    EXPECT_EQ(art.arrowScale(), 0);
    drawnCentre(art, *frame, toolInState(wxAUI_BUTTON_STATE_CHECKED), true);
    const int scale = art.arrowScale();
    EXPECT_EQ(scale, 100);
    art.UpdateColoursFromSystem();
    EXPECT_EQ(art.arrowScale(), 0);

    std::unique_ptr<wxAuiToolBarArt> copy(art.Clone());
    EXPECT_NE(dynamic_cast<AuiToolbarArt*>(copy.get()), nullptr);
    frame->Destroy();
}

TEST(AuiToolbarArtTest, Screenshot) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "tool bar", wxDefaultPosition, wxSize(360, 90));
    auto* toolBar = new wxAuiToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_TEXT | wxAUI_TB_PLAIN_BACKGROUND);
    toolBar->SetArtProvider(new AuiToolbarArt);
    toolBar->AddTool(1, "Normal", square(*wxBLUE));
    toolBar->AddTool(2, "Checked", square(*wxGREEN), wxString(), wxITEM_CHECK);
    toolBar->ToggleTool(2, true);
    toolBar->AddTool(3, "Disabled", square(*wxRED));
    toolBar->EnableTool(3, false);
    toolBar->AddTool(4, "Drop", square(*wxCYAN));
    toolBar->SetToolDropDown(4, true);
    toolBar->Realize();
    frame->Show();
    EXPECT_FALSE(testing::writeScreenshot(*frame, "menus_toolbar").empty());
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
