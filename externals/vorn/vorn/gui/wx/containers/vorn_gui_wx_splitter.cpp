#include "vorn/gui/wx/containers/vorn_gui_wx_splitter.h"

// <wx/weakref.h> uses std::is_base_of without including <type_traits>.
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <type_traits>

#include <algorithm>

#include "vorn/gui/wx/containers/vorn_gui_wx_splittersash.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn/signal/vorn_messagedelegate.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn::gui::wx {
namespace {

int along(const wxSize& size, bool sideBySide) {
    return sideBySide ? size.x : size.y;
}

int across(const wxSize& size, bool sideBySide) {
    return sideBySide ? size.y : size.x;
}

wxSize fromAlongAcross(int alongLength, int acrossLength, bool sideBySide) {
    return sideBySide ? wxSize(alongLength, acrossLength) : wxSize(acrossLength, alongLength);
}

// A pane joins the splitter, leaving the sizer that held it.
void adopt(wxWindow* pane, wxWindow* splitter) {
    if (pane == nullptr || pane->GetParent() == splitter) {
        return;
    }
    if (wxSizer* holder = pane->GetContainingSizer()) {
        holder->Detach(pane);
    }
    pane->Reparent(splitter);
}

}  // namespace

Splitter::Splitter(wxWindow* parent) : Panel(parent, "vornpanel", wxTAB_TRAVERSAL), sashWidth_(borderSize()) {
    Bind(wxEVT_SIZE, &Splitter::onSize, this);
    sash_ = new SplitterSash(this);
    sash_->dragMoved.connect([this](int& position) { onSashMoved(position); }, this);
    sash_->dragEnded.connect([this] { updateLayout(); }, this);
    sash_->Hide();
    sash_->setBackgroundColour(background());
}

void Splitter::split(wxWindow* first, wxWindow* second, bool sideBySide) {
    first_ = first;
    second_ = second;
    sideBySide_ = sideBySide;
    adopt(first, this);
    adopt(second, this);
    sash_->setSideBySide(sideBySide);
    sash_->Show(first != nullptr && second != nullptr);
    updateMinSize();
    updateLayout();
}

void Splitter::setLengths(int first, int second) {
    lengths_ = {first, second};
    updateMinSize();
    updateLayout();
}

void Splitter::setMinPaneSize(int pixels) {
    minPaneSize_ = pixels;
    updateMinSize();
    updateLayout();
}

int Splitter::minLength(const wxWindow* pane) const {
    return std::max(0, along(pane->GetMinSize(), sideBySide_));
}

PaneMinimums Splitter::paneMinimums() const {
    return {std::max(minPaneSize_, minLength(first_)), std::max(minPaneSize_, minLength(second_))};
}

void Splitter::updateMinSize() {
    if (first_ != nullptr && second_ != nullptr) {
        const int alongMin = minLength(first_) + minLength(second_) + sashWidth_;
        const int acrossMin =
            std::max(across(first_->GetMinSize(), sideBySide_), across(second_->GetMinSize(), sideBySide_));
        SetMinSize(fromAlongAcross(alongMin, acrossMin, sideBySide_));
    } else if (wxWindow* pane = first_ != nullptr ? first_ : second_) {
        SetMinSize(pane->GetMinSize());
    }
}

void Splitter::updateLayout() {
    if (!sized_) {
        return;
    }
    const bool freeze = !IsFrozen();
    if (freeze) {
        Freeze();
    }
    placePanes();
    if (freeze) {
        Thaw();
    }
    announceLengths();
}

void Splitter::placePanes() {
    const wxSize client = GetClientSize();
    if (first_ != nullptr && second_ != nullptr) {
        available_ = std::max(2, along(client, sideBySide_) - sashWidth_);
        const PaneLengths panes = lengths_.share(available_, paneMinimums());
        const int thickness = across(client, sideBySide_);
        sash_->setPosition(panes.first);
        const auto rectAt = [this, thickness](int offset, int length) {
            return sideBySide_ ? wxRect(offset, 0, length, thickness) : wxRect(0, offset, thickness, length);
        };
        sash_->SetSize(rectAt(panes.first, sashWidth_));
        firstRect_ = rectAt(0, panes.first);
        secondRect_ = rectAt(panes.first + sashWidth_, panes.second);
        first_->SetSize(firstRect_);
        second_->SetSize(secondRect_);
    } else if (wxWindow* pane = first_ != nullptr ? first_ : second_) {
        (pane == first_ ? firstRect_ : secondRect_) = wxRect(client);
        pane->SetSize(wxRect(client));
    }
}

void Splitter::announceLengths() {
    if (lengths_ != announced_) {
        announced_ = lengths_;
        lengthsChanged.emit();
    }
}

void Splitter::onSashMoved(int& position) {
    lengths_.followSash(position, available_, paneMinimums());
}

void Splitter::onSize(wxSizeEvent& event) {
    event.Skip();
    sized_ = true;
    updateLayout();
    postResizeFollowUp();
}

void Splitter::postResizeFollowUp() {
    wxWeakRef<Splitter> self(this);
    postMessage([self] {
        if (self) {
            self->resizeFollowUp();
        }
    });
}

// Layouts that change the size again while the size event is handled end at
// a final size; the panes hear of it once more.
void Splitter::resizeFollowUp() {
    const wxSize client = GetClientSize();
    if (client == lastClientSize_) {
        return;
    }
    lastClientSize_ = client;
    const auto tell = [this](wxWindow* pane, const wxRect& rect) {
        if (pane == nullptr) {
            return;
        }
        wxSizeEvent sizing(rect, pane->GetId());
        sizing.SetEventType(wxEVT_SIZING);
        sizing.SetEventObject(this);
        pane->GetEventHandler()->ProcessEvent(sizing);
    };
    tell(first_, firstRect_);
    tell(second_, secondRect_);
}

bool Splitter::Layout() {
    updateMinSize();
    updateLayout();
    return Panel::Layout();
}

wxSize Splitter::DoGetBestSize() const {
    wxSize best(0, 0);
    for (const wxWindow* pane : {first_, second_}) {
        if (pane != nullptr) {
            best.IncTo(pane->GetBestSize());
        }
    }
    if (first_ != nullptr && second_ != nullptr) {
        const int sum = along(first_->GetBestSize(), sideBySide_) + along(second_->GetBestSize(), sideBySide_);
        best = fromAlongAcross(sum + sashWidth_, across(best, sideBySide_), sideBySide_);
    }
    best = fromAlongAcross(std::max(0, along(best, sideBySide_)), std::max(minPaneSize_, across(best, sideBySide_)),
                           sideBySide_);
    best.IncTo(GetMinSize());
    return best;
}

void Splitter::applyStateText(const String& text) {
    const SplitLengths restored = SplitLengths::fromStateText(text);
    if (restored.anySet()) {
        setLengths(restored.first, restored.second);
    }
}

SettingsPropertyPtr Splitter::stateSetting(const String& key) {
    return splitStateSetting(key, this);
}

void Splitter::serialize(ArchiveXmlDoc& archive) {
    String text;
    if (archive.isLoading()) {
        archive.readString(text);
        applyStateText(text);
    } else {
        text = stateText();
        archive.writeString(text);
    }
}

}  // namespace vorn::gui::wx
