#include "vorn/gui/wx/controls/vorn_gui_wx_taskbutton.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/graphics.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <memory>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {

namespace {

// The colours of a light-theme frame: border, fill and inner line from top
// to bottom.
struct LightFrame {
    wxColour border;
    wxColour fillTop;
    wxColour fillBottom;
    wxColour lineTop;
    wxColour lineBottom;
};

// Indexed by hover + 2 x focus; no frame without either.
const LightFrame lightFrames[] = {
    {},
    {{185, 215, 252}, {253, 254, 255}, {243, 248, 255}, {253, 254, 255}, {243, 248, 255}},
    {{218, 218, 218}, {249, 249, 249}, {241, 241, 241}, {251, 251, 252}, {241, 241, 241}},
    {{125, 162, 206}, {221, 236, 253}, {194, 220, 253}, {235, 244, 253}, {219, 234, 253}},
};

wxFont pointSized(const wxFont& font, int points) {
    wxFont copy = font;
    copy.SetPointSize(points);
    return copy;
}

std::vector<wxString> splitLines(const wxString& text) {
    std::vector<wxString> lines;
    wxStringTokenizer pieces(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens()) {
        lines.push_back(pieces.GetNextToken());
    }
    return lines;
}

}  // namespace

void TaskTextStyle::initialise(wxWindow* window) {
    const bool dark = App::isDarkTheme();
    headingColour = dark ? wxColour(122, 192, 255) : wxColour(0, 51, 153);
    instructionColour = dark ? getThemeColour(8) : wxColour(0, 51, 153);
    textColour = dark ? getThemeColour(8) : wxColour(0, 0, 0);
    // The desktop offers no text style fonts: the ones of the task look
    // stand in, in the fonts we ship.
    mainInstructionFont = wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Segoe UI");
    if (!mainInstructionFont.IsOk()) {
        mainInstructionFont = pointSized(window->GetFont(), 12);
    }
    instructionFont = pointSized(mainInstructionFont, 9);
    secondaryFont = pointSized(mainInstructionFont, 9);
}

struct TaskButton::Look {
    bool frame = false;
    wxColour background;
    wxColour border;
    wxColour fill;
    LightFrame light;
};

TaskButton::TaskButton(wxWindow* parent, int id, const TaskButtonContent& content)
    : Button(parent, wxString(), wxBORDER_NONE, id), content_(content) {
    style_.initialise(parent);
    lines_ = splitLines(toWxString(content_.description));
    const wxSize size = measure();
    SetMinSize(size);
    SetSize(-1, -1, size.x, size.y);
    canvas_.attach(
        this, [this](wxBitmap& bitmap) { paint(bitmap); }, Canvas::Draw());
    Bind(wxEVT_SET_FOCUS, &TaskButton::onFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &TaskButton::onFocusChange, this);
    for (const auto type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &TaskButton::onMouseEvent, this);
    }
}

wxSize TaskButton::measure() {
    wxScreenDC dc;
    wxSize size(10, 10);
    const wxBitmap icon = content_.icon.getBitmap(GetParent());
    if (icon.IsOk()) {
        size.x += icon.GetWidth() + 5;
    }
    dc.SetFont(style_.mainInstructionFont);
    const wxSize title = dc.GetTextExtent(toWxString(content_.title));
    size.y += title.y;
    int textWidth = title.x + 42;
    if (!lines_.empty()) {
        size.y += 5;
        dc.SetFont(style_.instructionFont);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(toWxString(content_.description), &width, &height, &lineHeight_);
        size.y += height;
        textWidth = std::max(textWidth, width + 24);
    }
    size.x += textWidth;
    size.y += dc.GetCharHeight() / 2;
    return size;
}

void TaskButton::onFocusChange(wxFocusEvent& event) {
    event.Skip();
    canvas_.invalidateAll();
}

void TaskButton::onMouseEvent(wxMouseEvent& event) {
    event.Skip();
    hover_ = event.Entering();
    canvas_.invalidateAll();
}

TaskButton::Look TaskButton::look() const {
    const bool focus = FindFocus() == this;
    Look look;
    look.frame = hover_ || focus;
    if (App::isDarkTheme()) {
        look.background = getThemeColour(12);
        look.border = getThemeColour(focus ? 13 : 16);
        look.fill = getThemeColour(hover_ ? 16 : 15);
    } else {
        look.background = *wxWHITE;
        look.light = lightFrames[(hover_ ? 1 : 0) + (focus ? 2 : 0)];
    }
    return look;
}

void TaskButton::paint(wxBitmap& bitmap) {
    const Look paintLook = look();
    wxImage image(bitmap.GetSize());
    image.SetRGB(wxRect(bitmap.GetSize()), paintLook.background.Red(), paintLook.background.Green(),
                 paintLook.background.Blue());
    if (paintLook.frame && !App::isDarkTheme()) {
        drawLightFrame(image, paintLook);
    }
    wxMemoryDC dc(bitmap);
    dc.DrawBitmap(wxBitmap(image), 0, 0);
    if (paintLook.frame && App::isDarkTheme()) {
        dc.SetPen(wxPen(paintLook.border));
        dc.SetBrush(wxBrush(paintLook.fill));
        dc.DrawRectangle(wxRect(bitmap.GetSize()));
    }
    drawContent(dc);
}

// Anti-aliased: a gradient fill, an inner rounded line in a gradient and the
// rounded border.
void TaskButton::drawLightFrame(wxImage& image, const Look& look) const {
    const double w = image.GetWidth();
    const double h = image.GetHeight();
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->SetPen(wxNullGraphicsPen);
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, h - 2, look.light.fillTop, look.light.fillBottom));
    gc->DrawRectangle(2, 2, w - 4, h - 4);
    gc->SetBrush(wxNullGraphicsBrush);
    wxGraphicsGradientStops line(look.light.lineTop, look.light.lineBottom);
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo().LinearGradient(0, 0, 0, h - 2, line).Width(1)));
    gc->DrawRoundedRectangle(1.5, 1.5, w - 3, h - 3, 1);
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(look.light.border).Width(1)));
    gc->DrawRoundedRectangle(0.5, 0.5, w - 1, h - 1, 2);
}

void TaskButton::drawContent(wxDC& dc) const {
    const int m = borderSize();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(style_.mainInstructionFont);
    dc.SetTextForeground(style_.headingColour);
    const wxString title = toWxString(content_.title);
    const wxSize titleSize = dc.GetTextExtent(title);
    int x = m;
    const wxBitmap icon = content_.icon.getBitmap(const_cast<TaskButton*>(this));
    if (icon.IsOk()) {
        const int y = static_cast<int>(m + titleSize.y / 2.0 - icon.GetHeight() / 2.0);
        dc.DrawBitmap(icon, m, y, true);
        x = m + icon.GetWidth() + m;
    }
    dc.DrawText(title, x, m);
    int y = m + titleSize.y + m;
    if (!lines_.empty()) {
        dc.SetFont(style_.instructionFont);
        dc.SetTextForeground(style_.instructionColour);
        for (const wxString& line : lines_) {
            dc.DrawText(line, x, y);
            y += lineHeight_;
        }
        y += m;
    }
    if (!content_.note.isEmpty()) {
        dc.SetFont(style_.secondaryFont);
        dc.SetTextForeground(style_.textColour);
        dc.DrawText(toWxString(content_.note), x, y);
    }
}

}  // namespace vorn::gui::wx
