#include "vorn/gui/wx/dialogs/vorn_gui_wx_tooltip.h"

#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <chrono>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_htmlpage.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_sizerbuilder.h"
#include "vorn/xml/vorn_domxmlformat.h"

namespace vorn::gui::wx {

wxDEFINE_EVENT(EVT_TOOLTIP_QUERY, VornWxToolTipQueryEvent);

namespace {

constexpr long toolTipStyle = wxBORDER_SIMPLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;
constexpr int toolTipOpacity = 238;
// The widths tried, in order, until the text is no higher than maxHeight.
constexpr int tryWidths[] = {200, 300, 400, 500};
constexpr int maxHeight = 400;
constexpr int minWidth = 64;
constexpr int belowPointer = 24;

int scaled(wxWindow* window, int value) {
    return static_cast<int>(scaleToDpi(window, static_cast<unsigned>(value)));
}

wxString pageBody(const String& text) {
    if (text.str().starts_with(u"<!--html-->")) {
        return toWxString(text);
    }
    String escaped = DomWriteOptions::escape(text, false, true);
    escaped.replaceAll(u"\n", u"<br/>");
    return "<p>" + toWxString(escaped) + "</p>";
}

wxRect displayAreaOf(const wxPoint& point) {
    const int index = wxDisplay::GetFromPoint(point);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

}  // namespace

VornWxToolTipQueryEvent::VornWxToolTipQueryEvent(wxWindow* queried)
    : wxEvent(queried != nullptr ? queried->GetId() : wxID_ANY, EVT_TOOLTIP_QUERY), window(queried) {
    SetEventObject(queried);
    m_propagationLevel = wxEVENT_PROPAGATE_MAX;
}

String toolTipText(wxWindow* window) {
    for (; window != nullptr; window = window->GetParent()) {
        const wxToolTip* tip = window->GetToolTip();
        if (tip != nullptr && !tip->GetTip().empty()) {
            return fromWxString(tip->GetTip());
        }
        VornWxToolTipQueryEvent query(window);
        if (window->GetEventHandler()->ProcessEvent(query) && !query.text.isEmpty()) {
            return query.text;
        }
    }
    return String();
}

wxWindow* findToolTipWindow(wxWindow* window) {
    for (; window != nullptr; window = window->GetParent()) {
        if (!toolTipText(window).isEmpty()) {
            return window;
        }
        if (window->IsTopLevel()) {
            break;
        }
    }
    return nullptr;
}

ToolTip::ToolTip(wxWindow* parent)
    : TransientFrame(parent, toolTipStyle),
      view_(new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_NEVER, "htmlWindow")) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(view_, 1, wxEXPAND);
    setExpandingItemSizer(this, new wxSizerItem(box, 1, wxALL | wxEXPAND, borderSize()));
    view_->SetHTMLBackgroundColour(getThemeColour(wxSYS_COLOUR_WINDOW));
    SetTransparent(toolTipOpacity);
}

void ToolTip::showFor(wxWindow* window, const wxPoint& pointer) {
    setText(toolTipText(window));
    place(window, pointer);
    Show();
    Layout();
    Update();
}

bool ToolTip::refreshText() {
    const String current = toolTipText(GetParent());
    if (current == text_) {
        return false;
    }
    setText(current);
    return true;
}

void ToolTip::setText(const String& text) {
    cachedSize_ = wxSize();
    text_ = text;
    view_->SetPage(htmlPage(pageBody(text), getThemeColour(wxSYS_COLOUR_WINDOW),
                            getThemeColour(wxSYS_COLOUR_WINDOWTEXT), getThemeColour(wxSYS_COLOUR_HIGHLIGHT)));
}

wxSize ToolTip::contentSize() {
    if (cachedSize_ != wxSize()) {
        return cachedSize_;
    }
    const int limit = scaled(this, maxHeight);
    for (const int width : tryWidths) {
        view_->SetSize(scaleSizeToDpi(this, wxSize(width, 24)));
        const wxHtmlContainerCell* content = view_->GetInternalRepresentation();
        if (content != nullptr) {
            cachedSize_ = wxSize(std::min(content->GetWidth(), content->GetMaxTotalWidth()) + scaled(this, 10),
                                 content->GetHeight());
        } else {
            cachedSize_ = wxSize(scaled(this, width), defaultFontHeight() + 8);
        }
        if (cachedSize_.y <= limit) {
            break;
        }
    }
    return cachedSize_;
}

void ToolTip::place(wxWindow* window, const wxPoint& pointer) {
    const wxSize content = contentSize();
    const wxRect rect = window->GetScreenRect();
    const wxRect area = displayAreaOf(rect.GetTopLeft());
    const int bottom = rect.y + rect.height - 1;
    const int spaceBelow = area.y + area.height - bottom;
    const int spaceAbove = rect.y - area.y;
    const int height = std::min(content.y, std::max(spaceAbove, spaceBelow));
    const int width = std::max(content.x, scaled(this, minWidth));
    int left = pointer.x;
    if (pointer.x + width > area.x + area.width - 1) {
        left = area.x + area.width - 1 - width;
    }
    left = std::max(left, area.x);
    int top = bottom;
    if (rect.height > defaultFontHeight() + 18) {
        top = pointer.y + scaled(this, belowPointer);
    } else if (rect.y > spaceBelow) {
        top = rect.y - height;
    }
    SetSize(left, top, width, height);
    if (IsShown()) {
        Layout();
        Update();
    }
}

ToolTipService& ToolTipService::instance() {
    static ToolTipService service;
    return service;
}

ToolTipService::ToolTipService() : filter_(this, &ToolTipService::filter), lastActivity_(now()) {}

std::int64_t ToolTipService::now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ToolTipService::start() {
    if (isStarted()) {
        return;
    }
    timer_ = AnimTimer::instance();
    timer_->tick.connect([this] { onTick(); }, this);
    wxToolTip::Enable(false);
    filter_.install();
}

bool ToolTipService::isStarted() const {
    return timer_.get() != nullptr;
}

int ToolTipService::filter(void* object, wxEvent& event) {
    return static_cast<ToolTipService*>(object)->filterEvent(event);
}

bool ToolTipService::isTipShown() const {
    const ToolTip* shown = tip_.get();
    return shown != nullptr && shown->IsShown();
}

int ToolTipService::filterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW) {
        onMouse(static_cast<wxMouseEvent&>(event));
    } else if (type == wxEVT_LEAVE_WINDOW) {
        lastActivity_ = now();
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (hoveredWindow_ && !(isTipShown() && isWithin(window, tip_.get()))) {
            hoveredWindow_ = nullptr;
        }
    } else if ((type == wxEVT_CHAR || type == wxEVT_KEY_DOWN) && isTipShown() &&
               static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
        hide();
        dismissed_ = true;
    }
    return -1;
}

void ToolTipService::onMouse(wxMouseEvent& event) {
    auto* target = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Windows appearing or going under a resting pointer send entries too.
    if (dismissed_ && target != nullptr && target->ClientToScreen(event.GetPosition()) == mousePosition_) {
        return;
    }
    lastActivity_ = now();
    dismissed_ = false;
    // The pointer may pass over the tip here (it does not let clicks
    // through): that keeps it.
    if (isTipShown() && isWithin(target, tip_.get())) {
        return;
    }
    if (target != hoveredWindow_.get()) {
        hide();
    }
    if (target == nullptr) {
        return;
    }
    hoveredWindow_ = target;
    mousePosition_ = target->ClientToScreen(event.GetPosition());
}

void ToolTipService::onTick() {
    const double idle = static_cast<double>(now() - lastActivity_) / 1000.0;
    if (idle > dwellTime_ + showTime_) {
        hide();
    } else if (idle > dwellTime_ && !dismissed_) {
        showOrUpdate();
    }
}

void ToolTipService::hide() {
    if (ToolTip* shown = tip_.get(); shown != nullptr && shown->IsShown()) {
        hiding_ = true;
        shown->Show(false);
        hiding_ = false;
    }
}

void ToolTipService::showOrUpdate() {
    if (!hoveredWindow_) {
        return;
    }
    wxWindow* window = findToolTipWindow(hoveredWindow_.get());
    if (window == nullptr) {
        hide();
        return;
    }
    if (isTipShown() && tip_->GetParent() == window) {
        tip_->refreshText();
        tip_->place(window, mousePosition_);
        return;
    }
    hide();
    if (showTime_ <= 0) {
        return;
    }
    // A top-level tip cannot move to another parent here: a new one is made.
    if (ToolTip* old = tip_.get(); old != nullptr && old->GetParent() != window) {
        old->Destroy();
        tip_.reset();
    }
    if (!tip_) {
        tip_ = new ToolTip(window);
        // Escape or a click elsewhere took it down: it stays away until the
        // mouse moves.
        tip_->closed.connect(
            [this](TransientFrame*) {
                if (!hiding_) {
                    dismissed_ = true;
                }
            },
            this);
    }
    tip_->showFor(window, mousePosition_);
}

}  // namespace vorn::gui::wx
