#pragma once

#include <wx/font.h>

#include <vector>

#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/core/vorn_gui_wx_canvas.h"

namespace vorn::gui::wx {

// The fonts and colours of task-style headings and their text.
struct TaskTextStyle {
    wxFont mainInstructionFont;
    wxFont instructionFont;
    wxFont secondaryFont;
    wxColour headingColour;
    wxColour instructionColour;
    wxColour textColour;

    // Fills every member for window's theme and font.
    void initialise(wxWindow* window);
};

// What a task button shows: an icon, a title and, under it, an optional
// description of one or more lines and an optional note.
struct TaskButtonContent {
    Icon icon;
    String title;
    String description;
    String note;
};

// The large command button of task dialogs, drawn by the toolkit: gradient
// frames in the light theme, flat ones in the dark theme, and no frame at all
// until the mouse is over it or it has the focus.
class TaskButton : public Button {
public:
    TaskButton(wxWindow* parent, int id, const TaskButtonContent& content);

    const TaskTextStyle& style() const { return style_; }
    const std::vector<wxString>& descriptionLines() const { return lines_; }
    bool isHovered() const { return hover_; }

protected:
    virtual void onFocusChange(wxFocusEvent& event);
    virtual void onMouseEvent(wxMouseEvent& event);
    // Draws the whole button into bitmap (the canvas's base layer).
    void paint(wxBitmap& bitmap);

private:
    struct Look;

    wxSize measure();
    Look look() const;
    void drawLightFrame(wxImage& image, const Look& look) const;
    void drawContent(wxDC& dc) const;

    TaskTextStyle style_;
    TaskButtonContent content_;
    Canvas canvas_;
    bool hover_ = false;
    std::vector<wxString> lines_;
    int lineHeight_ = 0;
};

}  // namespace vorn::gui::wx
