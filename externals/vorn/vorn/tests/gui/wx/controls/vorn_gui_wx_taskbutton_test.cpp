#include "vorn/gui/wx/controls/vorn_gui_wx_taskbutton.h"

#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

class PaintableTaskButton : public TaskButton {
public:
    using TaskButton::TaskButton;

    wxImage picture() {
        wxBitmap bitmap(GetSize(), 24);
        paint(bitmap);
        return bitmap.ConvertToImage();
    }
};

TaskButtonContent content(const char* description, const char* note = "", const Icon& icon = Icon()) {
    return {icon, "Save the setup", description, note};
}

// The first column from the left with a pixel other than white.
int firstInkColumn(const wxImage& image) {
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (pixel(image, {x, y}) != *wxWHITE) {
                return x;
            }
        }
    }
    return -1;
}

using WxTaskButton = ControlsFrame;

TEST_F(WxTaskButton, DescriptionLinesKeepEmptyPieces) {
    auto* button = new TaskButton(frame_, 100, content("first\n\nthird"));
    EXPECT_EQ(button->descriptionLines(), (std::vector<wxString>{"first", "", "third"}));
}

TEST_F(WxTaskButton, MinimumSizeCountsIconAndDescriptionButNotTheNote) {
    const wxSize plain = (new TaskButton(frame_, 100, content("")))->GetMinSize();
    const wxSize described = (new TaskButton(frame_, 100, content("one\ntwo")))->GetMinSize();
    const wxSize noted =
        (new TaskButton(frame_, 100, content("", "a rather long note that is not measured")))->GetMinSize();
    const wxSize withIcon =
        (new TaskButton(frame_, 100, content("", "", Icon(solidBitmap(wxSize(20, 20), *wxBLUE)))))->GetMinSize();
    EXPECT_GT(described.y, plain.y);
    EXPECT_EQ(noted, plain);
    EXPECT_EQ(withIcon.x, plain.x + 25);
}

TEST_F(WxTaskButton, TitleStartsAtTheMarginOrAfterTheIcon) {
    const int m = borderSize();
    auto* plain = new PaintableTaskButton(frame_, 100, content(""));
    const int ink = firstInkColumn(plain->picture());
    EXPECT_GE(ink, m);
    EXPECT_LE(ink, m + 3);

    auto* withIcon = new PaintableTaskButton(frame_, 100, content("", "", Icon(solidBitmap(wxSize(20, 20), *wxBLUE))));
    const wxImage picture = withIcon->picture();
    EXPECT_EQ(firstInkColumn(picture), m);
    EXPECT_EQ(pixel(picture, {m, picture.GetHeight() / 2}), *wxBLUE);
}

TEST_F(WxTaskButton, LightFrameShowsOnlyWithHoverOrFocus) {
    auto* button = add(new PaintableTaskButton(frame_, 100, content("details")));
    show();
    const auto edge = [button] {
        const wxImage image = button->picture();
        return pixel(image, {0, image.GetHeight() / 2});
    };
    EXPECT_EQ(edge(), *wxWHITE) << "no hover, no focus: no frame";
    sendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(3, 3));
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(edge(), wxColour(185, 215, 252));
    sendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(-3, -3));
    EXPECT_EQ(edge(), *wxWHITE);
}

TEST_F(WxTaskButton, ClicksSendTheButtonId) {
    auto* button = add(new TaskButton(frame_, 123, content("details")));
    show();
    int id = 0;
    frame_->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { id = event.GetId(); });
    click(button);
    EXPECT_EQ(id, 123);
}

TEST_F(WxTaskButton, Screenshot) {
    add(new TaskButton(frame_, 100,
                       content("Writes the setup to its file.\nThe previous version is kept.", "A note",
                               Icon(solidBitmap(wxSize(24, 24), wxColour(40, 160, 40))))));
    auto* hovered = add(new TaskButton(frame_, 101, content("Leaves the setup as it is.")));
    sendMouse(hovered, wxEVT_ENTER_WINDOW, wxPoint(3, 3));
    screenshot("controls-task-buttons");
}

}  // namespace
}  // namespace vorn::gui::wx
