#include "vorn/gui/wx/controls/vorn_gui_wx_buttonbase.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/stockitem.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <array>
#include <optional>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

namespace {

// The space the frame takes inside the button's outline.
constexpr int frameMargin = 3;

// The ten colours in the order they are built and observed.
constexpr std::array<SmartColour ButtonBase::*, 10> colourMembers{
    &ButtonBase::hoverBackground,    &ButtonBase::pushedBackground,      &ButtonBase::hoverPushedBackground,
    &ButtonBase::disabledBackground, &ButtonBase::normalBackground,      &ButtonBase::hoverForeground,
    &ButtonBase::pushedForeground,   &ButtonBase::hoverPushedForeground, &ButtonBase::disabledForeground,
    &ButtonBase::normalForeground};

bool isSet(const SmartColour& colour) {
    return colour.source() != invalidColourSource();
}

// The first set colour of the two, else fallback.
wxColour pick(const SmartColour& first, const SmartColour& second, const wxColour& fallback) {
    if (isSet(first)) {
        return first.toWxColour();
    }
    return isSet(second) ? second.toWxColour() : fallback;
}

wxColour pick(const SmartColour& colour, const wxColour& fallback) {
    return isSet(colour) ? colour.toWxColour() : fallback;
}

// OK, Cancel and Close carry no mnemonic, as the desktop's dialogs show them.
wxString stockLabel(wxWindowID id) {
    const bool plain = id == wxID_OK || id == wxID_CANCEL || id == wxID_CLOSE;
    return wxGetStockLabel(id, plain ? wxSTOCK_NOFLAGS : wxSTOCK_WITH_MNEMONIC);
}

struct ContentLayout {
    wxPoint bitmapAt;
    wxRect labelRect;
};

// Places bitmap (w x h) and label (width tw) inside rect, as the bitmap's
// direction asks.
ContentLayout layoutContent(const wxRect& rect, wxSize bitmap, int labelWidth, int marginY, int gap,
                            wxDirection direction, bool hasLabel) {
    const int w = bitmap.x;
    const int h = bitmap.y;
    const int centredX = rect.x + (rect.width - w) / 2;
    const int centredY = rect.y + (rect.height - h) / 2;
    if (!hasLabel) {
        return {{centredX, centredY}, rect};
    }
    switch (direction) {
        case wxRIGHT: {
            const int labelLeft = rect.x + (rect.width - w - labelWidth - gap) / 2;
            return {{labelLeft + labelWidth + gap, centredY}, {labelLeft, rect.y, labelWidth, rect.height}};
        }
        case wxTOP:
            return {{centredX, rect.y + marginY},
                    {rect.x, rect.y + h + 2 * marginY, rect.width, rect.height - h - 2 * marginY}};
        case wxBOTTOM:
            return {{centredX, rect.y + rect.height - h - marginY - 1},
                    {rect.x, rect.y, rect.width, rect.height - h - 2 * marginY}};
        default: {
            wxASSERT_MSG(direction == wxLEFT, "invalid direction");
            const int x = rect.x + (rect.width - labelWidth - w - gap) / 2;
            return {{x, centredY}, {x + w + gap, rect.y + 1, labelWidth, rect.height}};
        }
    }
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ButtonBase, wxButton);

// ---- ButtonBaseBase --------------------------------------------------------

bool ButtonBaseBase::createWindow(wxWindow* parent, wxWindowID id, long style, const wxString& name) {
    return wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, name);
}

wxWindow* ButtonBaseBase::SetDefault() {
    auto* window = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    wxCHECK_MSG(window != nullptr, nullptr, "button without top level window?");
    return window->SetDefaultItem(this);
}

void ButtonBaseBase::SetLabel(const wxString& label) {
    wxControl::SetLabel(label);
    Refresh();
}

wxBitmap ButtonBaseBase::DoGetBitmap(State) const {
    return wxBitmap();
}

void ButtonBaseBase::DoSetBitmap(const wxBitmapBundle&, State) {}

wxSize ButtonBaseBase::DoGetBitmapMargins() const {
    return wxSize(0, 0);
}

void ButtonBaseBase::DoSetBitmapMargins(wxCoord, wxCoord) {}

void ButtonBaseBase::DoSetBitmapPosition(wxDirection) {}

void ButtonBaseBase::DoEnable(bool enable) {
    wxControl::DoEnable(enable);
    Refresh();
}

GdkWindow* ButtonBaseBase::GTKGetWindow(wxArrayGdkWindows& windows) const {
    return wxControl::GTKGetWindow(windows);
}

void ButtonBaseBase::DoApplyWidgetStyle(GtkRcStyle* style) {
    wxControl::DoApplyWidgetStyle(style);
}

bool ButtonBaseBase::DoSetLabelMarkup(const wxString& markup) {
    return wxControl::DoSetLabelMarkup(markup);
}

wxTopLevelWindow* GetTLWParentIfNotBeingDeleted(wxWindow* window) {
    while (window->GetParent() != nullptr && !window->IsTopLevel()) {
        window = window->GetParent();
    }
    // Pop-up windows are top-level too but have no default button.
    return window->IsBeingDeleted() ? nullptr : dynamic_cast<wxTopLevelWindow*>(window);
}

// ---- ButtonBase: construction ---------------------------------------------

ButtonBase::ButtonBase() {
    bindEvents();
    forEachColour(&IColourSource::addObserver);
}

ButtonBase::ButtonBase(wxWindow* parent, wxWindowID id, const wxString& label, long style, const wxString& name) {
    bindEvents();
    Create(parent, id, label, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, name);
    forEachColour(&IColourSource::addObserver);
}

ButtonBase::~ButtonBase() {
    // Destroyed while pressed: the mouse goes back first.
    releaseMouse();
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    if (topLevel != nullptr && topLevel->GetTmpDefaultItem() == this) {
        UnsetTmpDefault();
    }
    if (wxWindow* window = mnemonicWindow_.get()) {
        window->Unbind(wxEVT_CHAR_HOOK, &ButtonBase::onMnemonic, this);
    }
    forEachColour(&IColourSource::removeObserver);
}

bool ButtonBase::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint&, const wxSize&,
                        long style, const wxValidator&, const wxString& name) {
    // The window itself never has a border (the toolkit adds "none" to any
    // style without one); the button draws its own frame unless asked not to.
    flat_ = (style & wxBORDER_MASK) == wxBORDER_NONE;
    if (!createWindow(parent, id, (style & ~wxBORDER_MASK) | wxBORDER_NONE, name)) {
        return false;
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetLabel(label.empty() && wxIsStockID(id) ? stockLabel(id) : label);
    watchMnemonic();
    return true;
}

// The desktop activates its own buttons' mnemonics; this one is a plain
// window, so it listens for them itself.
void ButtonBase::watchMnemonic() {
    mnemonicWindow_ = wxGetTopLevelParent(this);
    if (wxWindow* window = mnemonicWindow_.get()) {
        window->Bind(wxEVT_CHAR_HOOK, &ButtonBase::onMnemonic, this);
    }
}

void ButtonBase::onMnemonic(wxKeyEvent& event) {
    event.Skip();
    if (!event.AltDown() || event.ControlDown() || !IsEnabled() || !IsShownOnScreen()) {
        return;
    }
    wxString text;
    const int index = FindAccelIndex(GetLabel(), &text);
    if (index < 0 || event.GetUnicodeKey() == WXK_NONE ||
        wxToupper(text[static_cast<std::size_t>(index)]) != wxToupper(event.GetUnicodeKey())) {
        return;
    }
    event.Skip(false);
    onClick();
}

void ButtonBase::bindEvents() {
    Bind(wxEVT_PAINT, &ButtonBase::onPaint, this);
    for (const auto type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &ButtonBase::onMouse, this);
    }
    Bind(wxEVT_KEY_DOWN, &ButtonBase::onKeyDown, this);
    Bind(wxEVT_KEY_UP, &ButtonBase::onKeyUp, this);
    Bind(wxEVT_SET_FOCUS, &ButtonBase::onFocus, this);
    Bind(wxEVT_KILL_FOCUS, &ButtonBase::onFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ButtonBase::onCaptureLost, this);
}

void ButtonBase::forEachColour(void (IColourSource::*operation)(IColourObserver*)) {
    for (const auto member : colourMembers) {
        ((this->*member).*operation)(this);
    }
}

// ---- colours ---------------------------------------------------------------

void ButtonBase::assignColour(SmartColour& member, const SmartColour& colour) {
    if (&member != &colour) {
        member.assign(colour);
    }
}

void ButtonBase::setNormalForegroundColour(const SmartColour& colour) {
    assignColour(normalForeground, colour);
}

void ButtonBase::setHoverBackgroundColour(const SmartColour& colour) {
    assignColour(hoverBackground, colour);
}

void ButtonBase::setNormalBackgroundColour(const SmartColour& colour) {
    assignColour(normalBackground, colour);
}

void ButtonBase::enableCustomDraw() {
    if (!customDraw_) {
        customDraw_ = true;
        Refresh();
    }
}

void ButtonBase::colourChanged(IColourSource*) {
    if (isSet(normalBackground)) {
        wxWindow::SetBackgroundColour(normalBackground.toWxColour());
    }
    if (isSet(normalForeground)) {
        wxWindow::SetForegroundColour(normalForeground.toWxColour());
    }
    Refresh();
}

bool ButtonBase::SetBackgroundColour(const wxColour& colour) {
    if (!wxWindow::SetBackgroundColour(colour)) {
        return false;
    }
    Refresh();
    return true;
}

bool ButtonBase::SetForegroundColour(const wxColour& colour) {
    if (!wxWindow::SetForegroundColour(colour)) {
        return false;
    }
    Refresh();
    return true;
}

ButtonBase::Colours ButtonBase::stateColours() const {
    Colours colours{GetBackgroundColour(), GetForegroundColour()};
    const bool pushed = isPushed();
    if (!IsEnabled()) {
        colours.background = pick(disabledBackground, colours.background);
        colours.foreground = pick(disabledForeground, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    } else if (mouseOver_) {
        if (App::isDarkTheme()) {
            colours.background = getThemeColour(16);
        }
        if (pushed) {
            colours.background = pick(hoverPushedBackground, hoverBackground, colours.background);
            colours.foreground = pick(hoverPushedForeground, hoverForeground, colours.foreground);
        } else {
            colours.background = pick(hoverBackground, colours.background);
            colours.foreground = pick(hoverForeground, colours.foreground);
        }
    } else if (pushed) {
        colours.background = pick(pushedBackground, colours.background);
        colours.foreground = pick(pushedForeground, colours.foreground);
    }
    return colours;
}

// ---- default button --------------------------------------------------------

bool& ButtonBase::hideKeyboardCues() {
    static bool hide = false;
    return hide;
}

bool& ButtonBase::showKeyboardCues() {
    static bool show = false;
    return show;
}

void ButtonBase::SetDefaultStyle(ButtonBase* button, bool on) {
    if (button == nullptr) {
        return;
    }
    if (on) {
        if (wxTheApp == nullptr || !wxTheApp->IsActive()) {
            return;
        }
        wxCHECK_RET(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(button)) != nullptr,
                    "button without top level window?");
    }
    if (button->defaultStyle_ != on) {
        button->defaultStyle_ = on;
        button->Refresh();
    }
}

void ButtonBase::SetTmpDefault() {
    wxTopLevelWindow* topLevel = GetTLWParentIfNotBeingDeleted(this);
    if (topLevel == nullptr) {
        return;
    }
    wxWindow* old = topLevel->GetDefaultItem();
    topLevel->SetTmpDefaultItem(this);
    SetDefaultStyle(dynamic_cast<ButtonBase*>(old), false);
    SetDefaultStyle(this, true);
}

void ButtonBase::UnsetTmpDefault() {
    wxTopLevelWindow* topLevel = GetTLWParentIfNotBeingDeleted(this);
    if (topLevel == nullptr) {
        return;
    }
    topLevel->SetTmpDefaultItem(nullptr);
    wxWindow* old = topLevel->GetDefaultItem();
    SetDefaultStyle(this, false);
    SetDefaultStyle(dynamic_cast<ButtonBase*>(old), true);
}

bool ButtonBase::isTopLevelDefault() const {
    const auto* topLevel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<ButtonBase*>(this)));
    return topLevel != nullptr && topLevel->GetDefaultItem() == this;
}

// ---- focus, clicks ---------------------------------------------------------

bool ButtonBase::AcceptsFocusFromKeyboard() const {
    return acceptsFocus_ && AcceptsFocus();
}

bool ButtonBase::SendClickEvent() {
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    return HandleWindowEvent(event);
}

void ButtonBase::Command(wxCommandEvent& event) {
    HandleWindowEvent(event);
}

void ButtonBase::onClick() {
    SendClickEvent();
}

bool ButtonBase::isPushed() const {
    return (mouseDown_ && mouseOver_) || keyDown_;
}

ButtonBase::ButtonState ButtonBase::GetButtonState() const {
    if (!IsEnabled()) {
        return Disabled;
    }
    if (isPushed()) {
        return Pressed;
    }
    if (HasCapture() || mouseOver_) {
        return Current;
    }
    return HasFocus() ? Focused : Normal;
}

void ButtonBase::releaseMouse() {
    mouseDown_ = false;
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void ButtonBase::onMouse(wxMouseEvent& event) {
    event.Skip();
    const wxEventType type = event.GetEventType();
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    if (type == wxEVT_ENTER_WINDOW || type == wxEVT_LEAVE_WINDOW || type == wxEVT_MOTION) {
        // Hover colours come and go at once.
        const bool over = type != wxEVT_LEAVE_WINDOW && inside;
        if (over != mouseOver_) {
            mouseOver_ = over;
            Refresh();
        }
        return;
    }
    if (!IsEnabled()) {
        return;
    }
    mouseOver_ = inside;
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        // A double click is a second press.
        if (acceptsFocus_ && !HasFocus()) {
            SetFocus();
        }
        mouseDown_ = true;
        if (!HasCapture()) {
            CaptureMouse();
        }
        Refresh();
    } else if (type == wxEVT_LEFT_UP && mouseDown_) {
        releaseMouse();
        Refresh();
        if (inside) {
            onClick();
        }
    }
}

void ButtonBase::onCaptureLost(wxMouseCaptureLostEvent&) {
    mouseDown_ = false;
    Refresh();
}

void ButtonBase::onKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_SPACE:
            keyDown_ = true;
            Refresh();
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            onClick();
            break;
        default:
            event.Skip();
    }
}

void ButtonBase::onKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_SPACE || !keyDown_) {
        event.Skip();
        return;
    }
    keyDown_ = false;
    Refresh();
    onClick();
}

void ButtonBase::onFocus(wxFocusEvent& event) {
    event.Skip();
    if (event.GetEventType() == wxEVT_SET_FOCUS) {
        SetTmpDefault();
    } else {
        keyDown_ = false;
        UnsetTmpDefault();
    }
    Refresh();
}

// ---- bitmaps ---------------------------------------------------------------

wxBitmap ButtonBase::DoGetBitmap(State which) const {
    return bitmaps_.bitmap(which);
}

void ButtonBase::DoSetBitmap(const wxBitmapBundle& bitmap, State which) {
    const auto margins = initialBitmapMargins(ShowsLabel(), wxSize(GetCharWidth(), GetCharHeight()));
    if (bitmaps_.setBitmap(bundleBitmapAt(bitmap, GetDPIScaleFactor()), which, margins) !=
        ButtonBitmaps::Change::Replaced) {
        InvalidateBestSize();
    }
    Refresh();
}

wxSize ButtonBase::DoGetBitmapMargins() const {
    return bitmaps_.margins();
}

void ButtonBase::DoSetBitmapMargins(wxCoord x, wxCoord y) {
    bitmaps_.setMargins(x, y);
    InvalidateBestSize();
    Refresh();
}

void ButtonBase::DoSetBitmapPosition(wxDirection direction) {
    bitmaps_.setPosition(direction);
    InvalidateBestSize();
    Refresh();
}

// ---- sizes -----------------------------------------------------------------

wxSize ButtonBase::GetDefaultSize() {
    static std::optional<wxSize> size;
    if (!size) {
        wxScreenDC dc;
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        size = wxSize((50 * (dc.GetCharWidth() + 1)) / 4, (14 * dc.GetCharHeight() + 2) / 8);
    }
    return *size;
}

wxSize ButtonBase::GetFittingSize(wxSize labelSize) const {
    return wxSize(labelSize.x + 3 * GetCharWidth(), (11 * labelSize.y + 88) / 10);
}

wxSize ButtonBase::ComputeBestFittingSize() const {
    wxClientDC dc(const_cast<ButtonBase*>(this));
    dc.SetFont(GetFont());
    wxSize size = GetFittingSize(dc.GetMultiLineTextExtent(GetLabelText()));
    if (!HasFlag(wxBU_EXACTFIT)) {
        size.IncTo(GetDefaultSize());
    }
    return size;
}

wxSize ButtonBase::DoGetBestSize() const {
    wxSize size(0, 0);
    if (ShowsLabel()) {
        size = ComputeBestFittingSize();
    }
    const ButtonImageData* data = bitmaps_.data();
    if (data == nullptr) {
        return size;
    }
    const wxBitmap& normal = data->bitmap(State_Normal);
    const wxDirection direction = data->position();
    if (direction == wxLEFT || direction == wxRIGHT) {
        size.x += normal.GetWidth();
        size.y = std::max(size.y, normal.GetHeight());
    } else {
        size.y += normal.GetHeight();
        size.x = std::max(size.x, normal.GetWidth());
    }
    size += 2 * data->margins();
    if (!flat_) {
        if (App::isDarkTheme()) {
            size.IncBy(4);
        } else {
            size.IncTo(wxSize(8, 8));
            size.IncBy(2 * frameMargin + 2);
        }
    }
    return size;
}

// ---- painting --------------------------------------------------------------

void ButtonBase::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    draw(dc);
}

void ButtonBase::draw(wxDC& dc) {
    wxRect rect(GetClientSize());
    const Colours colours = stateColours();
    dc.SetBrush(wxBrush(colours.background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    if (!flat_) {
        drawFrame(dc, rect);
        if (HasFocus() && !hideKeyboardCues() && !showKeyboardCues()) {
            wxRendererNative::Get().DrawFocusRect(this, dc, rect);
        }
        // Bitmap and label move with the press.
        if (!App::isDarkTheme() && isPushed()) {
            rect.Offset(1, 1);
        }
    }
    drawContent(dc, rect, colours.foreground);
}

// The desktop's theme engine draws nothing into our own windows, so both
// looks draw a frame in theme colours; the light one also lights up under
// the mouse, as the desktop's buttons do.
void ButtonBase::drawFrame(wxDC& dc, wxRect& rect) const {
    const bool selected = isPushed() || isTopLevelDefault();
    int colour = 16;
    if (isPushed()) {
        colour = 13;
    } else if (App::isDarkTheme()) {
        colour = selected ? 20 : 16;
    } else if (selected || GetButtonState() == Current) {
        colour = 13;
    }
    dc.SetPen(wxPen(getThemeColour(colour)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    rect.Deflate(4);
}

void ButtonBase::drawContent(wxDC& dc, const wxRect& rect, const wxColour& foreground) const {
    wxBitmap bitmap;
    wxSize bitmapSize(1, 1);
    int marginY = 0;
    int gap = -1;
    wxDirection direction = wxLEFT;
    if (const ButtonImageData* data = bitmaps_.data()) {
        bitmap = data->bitmap(isPushed() ? State_Pressed : static_cast<State>(GetButtonState()));
        if (!bitmap.IsOk()) {
            bitmap = data->bitmap(State_Normal);
        }
        bitmapSize = bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
        marginY = data->margins().y;
        gap = (2 * GetCharWidth()) / 3;
        direction = data->position();
    }
    dc.SetFont(GetFont());
    const bool hasLabel = ShowsLabel();
    wxString text;
    const int accelerator = FindAccelIndex(GetLabel(), &text);
    const int labelWidth = hasLabel ? dc.GetMultiLineTextExtent(text).x : 0;
    const ContentLayout layout = layoutContent(rect, bitmapSize, labelWidth, marginY, gap, direction, hasLabel);
    if (bitmap.IsOk()) {
        dc.DrawBitmap(bitmap, layout.bitmapAt, true);
    }
    if (!hasLabel) {
        return;
    }
    // Mnemonics show while Alt is held, as the desktop shows them.
    bool noAccelerator = !wxGetKeyState(WXK_ALT);
    if (hideKeyboardCues()) {
        noAccelerator = true;
    } else if (showKeyboardCues()) {
        noAccelerator = false;
    }
    const wxColour oldForeground = dc.GetTextForeground();
    const int oldMode = dc.GetBackgroundMode();
    dc.SetTextForeground(foreground);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(text, layout.labelRect, wxALIGN_CENTRE, noAccelerator ? -1 : accelerator);
    dc.SetTextForeground(oldForeground);
    dc.SetBackgroundMode(oldMode);
}

}  // namespace vorn::gui::wx
