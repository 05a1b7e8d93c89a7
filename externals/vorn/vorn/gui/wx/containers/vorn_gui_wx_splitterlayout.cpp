#include "vorn/gui/wx/containers/vorn_gui_wx_splitterlayout.h"

#include <wx/window.h>

#include <algorithm>

#include "vorn/gui/wx/containers/vorn_gui_wx_splittersash.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {
namespace {

// Sets the geometry only when it changed, then lets the item lay out its own.
void place(wxSizerItem* item, const wxRect& rect) {
    if (item->GetRect() == rect) {
        return;
    }
    item->SetDimension(rect.GetPosition(), rect.GetSize());
    if (wxWindow* window = item->GetWindow()) {
        window->Layout();
    } else if (wxSizer* sizer = item->GetSizer()) {
        sizer->Layout();
    }
}

}  // namespace

SplitterLayout::SplitterLayout(wxWindow* window)
    : window_(window), sash_(new SplitterSash(window)), sashWidth_(borderSize()) {
    sash_->Hide();
    sash_->dragMoved.connect([this](int& position) { onSashDragging(position); }, this);
    sash_->dragEnded.connect([this] { updateLayout(); }, this);
}

void SplitterLayout::setContent(wxWindow* first, wxWindow* second) {
    replaceContent(first, second, true);
}

void SplitterLayout::setContent(wxSizer* first, wxWindow* second, bool sideBySide) {
    replaceContent(first, second, sideBySide);
}

void SplitterLayout::setContent(wxWindow* first, wxSizer* second, bool sideBySide) {
    replaceContent(first, second, sideBySide);
}

void SplitterLayout::setContent(wxSizer* first, wxSizer* second, bool sideBySide) {
    replaceContent(first, second, sideBySide);
}

// Detached, not cleared: clearing deletes nested sizers, which the caller
// may be handing in again.
void SplitterLayout::detachAll() {
    first_ = nullptr;
    second_ = nullptr;
    while (GetItemCount() > 0) {
        Detach(0);
    }
}

void SplitterLayout::setItems(wxSizerItem* first, wxSizerItem* second, bool sideBySide) {
    first_ = first;
    second_ = second;
    maximised_ = nullptr;
    sideBySide_ = sideBySide;
    sash_->setSideBySide(sideBySide);
    sash_->Show(first != nullptr && second != nullptr);
    recomputeMinSize();
    updateLayout();
}

void SplitterLayout::setLengths(int first, int second) {
    lengths_ = {first, second};
    recomputeMinSize();
    updateLayout();
}

void SplitterLayout::recomputeMinSize() {
    if (first_ != nullptr && second_ != nullptr) {
        const wxSize a = first_->CalcMin();
        const wxSize b = second_->CalcMin();
        cachedMinSize_ = sideBySide_ ? wxSize(sashWidth_ + a.x + b.x, std::max(a.y, b.y))
                                     : wxSize(std::max(a.x, b.x), sashWidth_ + a.y + b.y);
    } else if (wxSizerItem* item = first_ != nullptr ? first_ : second_) {
        cachedMinSize_ = item->CalcMin();
    } else {
        cachedMinSize_ = wxSize(0, 0);
    }
    SetMinSize(cachedMinSize_);
}

PaneMinimums SplitterLayout::paneMinimums() {
    return {std::max(minimumPaneSize_, alongLength(first_->CalcMin())),
            std::max(minimumPaneSize_, alongLength(second_->CalcMin()))};
}

void SplitterLayout::layoutCore() {
    const int x = m_position.x;
    const int y = m_position.y;
    const int w = m_size.x;
    const int h = m_size.y;
    if (w == 0 || h == 0) {
        return;
    }
    if (first_ != nullptr && second_ != nullptr && maximised_ != nullptr) {
        place(maximised_, wxRect(x, y, w, h));
    } else if (first_ != nullptr && second_ != nullptr) {
        available_ = std::max(2, (sideBySide_ ? w : h) - sashWidth_);
        const PaneLengths panes = lengths_.share(available_, paneMinimums());
        sash_->setPosition(panes.first);
        if (sideBySide_) {
            sash_->SetSize(x + panes.first, y, sashWidth_, h);
            firstRect_ = wxRect(x, y, panes.first, h);
            secondRect_ = wxRect(x + panes.first + sashWidth_, y, panes.second, h);
        } else {
            sash_->SetSize(x, y + panes.first, w, sashWidth_);
            firstRect_ = wxRect(x, y, w, panes.first);
            secondRect_ = wxRect(x, y + panes.first + sashWidth_, w, panes.second);
        }
        place(first_, firstRect_);
        place(second_, secondRect_);
    } else if (wxSizerItem* item = first_ != nullptr ? first_ : second_) {
        place(item, wxRect(x, y, w, h));
    }
}

void SplitterLayout::updateLayout() {
    const bool freeze = !window_->IsFrozen();
    if (freeze) {
        window_->Freeze();
    }
    wxWindow* container = GetContainingWindow();
    if (container != nullptr && container->BeginRepositioningChildren()) {
        layoutCore();
        container->EndRepositioningChildren();
    } else {
        layoutCore();
    }
    if (freeze) {
        window_->Thaw();
    }
    window_->Refresh();
    if (lengths_ != announced_) {
        announced_ = lengths_;
        lengthsChanged.emit();
    }
}

wxSize SplitterLayout::CalcMin() {
    recomputeMinSize();
    return cachedMinSize_;
}

void SplitterLayout::RecalcSizes() {
    recomputeMinSize();
    updateLayout();
}

void SplitterLayout::RepositionChildren(const wxSize& /*minSize*/) {
    recomputeMinSize();
    updateLayout();
}

void SplitterLayout::onSashDragging(int& position) {
    if (first_ == nullptr || second_ == nullptr) {
        return;
    }
    lengths_.followSash(position, available_, paneMinimums());
    if (liveResize_) {
        updateLayout();
    }
}

void SplitterLayout::applyStateText(const String& text) {
    const SplitLengths restored = SplitLengths::fromStateText(text);
    if (restored.anySet()) {
        setLengths(restored.first, restored.second);
    }
}

SettingsPropertyPtr SplitterLayout::stateSetting(const String& key) {
    return splitStateSetting(key, this);
}

}  // namespace vorn::gui::wx
