#include "vorn/gui/wx/windows/vorn_gui_wx_frame.h"

#include <dlfcn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/region.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

namespace {

constexpr long toolFrameStyle = wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
constexpr long borderlessToolStyle = wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
constexpr long shadowFrameStyle = wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
constexpr long decoratorStyle = borderlessToolStyle | wxFRAME_SHAPED;
constexpr unsigned shadowWidth = 16;

// Gives the window an empty input shape, so the mouse acts on whatever lies
// under it. The desktop toolkit's calls are looked up in the libraries that
// wxWidgets loaded.
void passMouseThrough(wxWindow& window) {
    using GetWindow = void* (*)(void* widget);
    using CreateRegion = void* (*)();
    using DestroyRegion = void (*)(void* region);
    using SetInputShape = void (*)(void* window, const void* region, int x, int y);
    static const auto getWindow = reinterpret_cast<GetWindow>(::dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto createRegion = reinterpret_cast<CreateRegion>(::dlsym(RTLD_DEFAULT, "cairo_region_create"));
    static const auto destroyRegion = reinterpret_cast<DestroyRegion>(::dlsym(RTLD_DEFAULT, "cairo_region_destroy"));
    static const auto setInputShape =
        reinterpret_cast<SetInputShape>(::dlsym(RTLD_DEFAULT, "gdk_window_input_shape_combine_region"));
    if (getWindow == nullptr || createRegion == nullptr || destroyRegion == nullptr || setInputShape == nullptr ||
        window.GetHandle() == nullptr) {
        return;
    }
    void* native = getWindow(window.GetHandle());
    if (native == nullptr) {
        return;
    }
    void* empty = createRegion();
    setInputShape(native, empty, 0, 0);
    destroyRegion(empty);
}

}  // namespace

Frame::Frame(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, size, toolFrameStyle, wxString()) {
    applyThemeColours();
}

Frame::Frame(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size, const wxString& name)
    : wxFrame(parent, wxID_ANY, title, position, size, borderlessToolStyle, name) {
    applyThemeColours();
}

Frame::Frame(wxWindow* parent, const wxString& title, long style)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, "frame") {
    applyThemeColours();
}

void Frame::applyThemeColours() {
    SetBackgroundColour(getThemeColour(15));
    SetForegroundColour(getThemeColour(18));
}

ShadowDecoratorFrame::ShadowDecoratorFrame(wxWindow* owner, const DropShadow& shadow)
    : owner_(owner), shadow_(shadow), filter_(this, &ShadowDecoratorFrame::filterEvent) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(owner, wxID_ANY, "shadow", wxDefaultPosition, wxDefaultSize, decoratorStyle, "frame");
    SetTransparent(static_cast<wxByte>(opacity * 255));
    Bind(wxEVT_PAINT, &ShadowDecoratorFrame::onPaint, this);
    owner_->Bind(wxEVT_DESTROY, &ShadowDecoratorFrame::onOwnerDestroyed, this);
    followOwner();
    filter_.install();
}

ShadowDecoratorFrame::~ShadowDecoratorFrame() {
    if (owner_ != nullptr) {
        owner_->Unbind(wxEVT_DESTROY, &ShadowDecoratorFrame::onOwnerDestroyed, this);
    }
}

void ShadowDecoratorFrame::onOwnerDestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != owner_) {
        return;
    }
    filter_.remove();
    owner_->Unbind(wxEVT_DESTROY, &ShadowDecoratorFrame::onOwnerDestroyed, this);
    owner_ = nullptr;
    Destroy();
}

int ShadowDecoratorFrame::filterEvent(void* object, wxEvent& /*event*/) {
    static_cast<ShadowDecoratorFrame*>(object)->followOwner();
    return -1;
}

void ShadowDecoratorFrame::followOwner() {
    if (following_ || owner_ == nullptr || IsBeingDeleted() || owner_->IsBeingDeleted()) {
        return;
    }
    following_ = true;
    follow();
    following_ = false;
}

void ShadowDecoratorFrame::follow() {
    followVisibility();
    const wxRect owner = owner_->GetScreenRect();
    if (owner == ownerRect_) {
        return;
    }
    ownerRect_ = owner;
    const int width = shadow_.size();
    const wxRect window = wxRect(owner).Inflate(width);
    SetSize(window);
    if (layer_.IsOk() && layer_.GetSize() != window.GetSize()) {
        layer_ = wxNullBitmap;
    }
    ownerInLayer_ = wxRect(width, width, owner.width, owner.height);
    // The shadow never covers its owner.
    wxRegion shape(wxRect(window.GetSize()));
    shape.Subtract(ownerInLayer_);
    SetShape(shape);
    render();
}

void ShadowDecoratorFrame::followVisibility() {
    const bool ownerShown = owner_->IsShownOnScreen();
    if (ownerShown == IsShown()) {
        return;
    }
    if (ownerShown) {
        ShowWithoutActivating();
        passMouseThrough(*this);
    } else {
        Hide();
    }
}

void ShadowDecoratorFrame::render() {
    const wxSize size = GetSize();
    if (!layer_.IsOk()) {
        layer_.Create(size, 32);
        layer_.UseAlpha();
    }
    {
        wxMemoryDC dc(layer_);
        dc.SetBackground(*wxTRANSPARENT_BRUSH);
        dc.Clear();
        shadow_.draw(dc, ownerInLayer_);
    }
    ++renderCount_;
    Refresh(false);
}

void ShadowDecoratorFrame::onPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    if (layer_.IsOk()) {
        dc.DrawBitmap(layer_, 0, 0, true);
    }
}

bool ShadowFrame::Create(wxWindow* parent, wxWindowID /*id*/, const wxString& title, const wxPoint& /*position*/,
                         const wxSize& /*size*/, long /*style*/, const wxString& name) {
    if (!wxFrame::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, shadowFrameStyle, name)) {
        return false;
    }
    DropShadow shadow;
    shadow.setSize(static_cast<int>(scaleToDpi(this, shadowWidth)));
    shadow.opacity = 1.0;
    shadow_ = new ShadowDecoratorFrame(this, shadow);
    return true;
}

}  // namespace vorn::gui::wx
