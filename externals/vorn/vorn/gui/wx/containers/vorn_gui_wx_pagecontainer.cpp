#include "vorn/gui/wx/containers/vorn_gui_wx_pagecontainer.h"

// <wx/weakref.h> uses std::is_base_of without including <type_traits>.
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <type_traits>

#include <algorithm>

#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn::gui::wx {

PageContainer::PageContainer(wxWindow* parent) : Panel(parent, 0) {
    Bind(wxEVT_SIZE, &PageContainer::onSize, this);
}

void PageContainer::addPage(wxWindow* page) {
    if (page->GetParent() != this) {
        if (wxSizer* holder = page->GetContainingSizer()) {
            holder->Detach(page);
        }
        page->Reparent(this);
    }
    pages_.push_back(page);
    if (current_ != nullptr) {
        page->Hide();
    } else {
        current_ = page;
        page->Show();
        if (sizedOnce_) {
            sizePage(page, wxSIZE_AUTO);
        }
    }
    InvalidateBestSize();
}

void PageContainer::setCurrentPage(wxWindow* page) {
    if (page == current_) {
        return;
    }
    if (page == nullptr) {
        current_->Hide();
        current_ = nullptr;
        return;
    }
    if (contains(page)) {
        if (current_ != nullptr) {
            current_->Hide();
        }
        current_ = page;
    }
    if (current_ != nullptr) {
        current_->Show();
        sizePage(current_, wxSIZE_AUTO | wxSIZE_FORCE | wxSIZE_FORCE_EVENT);
    }
}

void PageContainer::setCurrentIndex(int index) {
    if (index < 0) {
        setCurrentPage(nullptr);
    } else if (index < pageCount()) {
        setCurrentPage(pages_[static_cast<size_t>(index)]);
    }
}

wxWindow* PageContainer::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int PageContainer::indexOf(const wxWindow* page) const {
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found != pages_.end() ? static_cast<int>(found - pages_.begin()) : -1;
}

wxSize PageContainer::DoGetBestSize() const {
    if (pages_.empty()) {
        return {16, 16};
    }
    wxSize best(0, 0);
    for (const wxWindow* page : pages_) {
        best.IncTo(page->GetBestSize());
    }
    return best;
}

void PageContainer::sizePage(wxWindow* page, int flags) {
    const wxSize client = GetClientSize();
    page->SetSize(0, 0, client.x, client.y, flags & ~wxSIZE_FORCE_EVENT);
    if ((flags & wxSIZE_FORCE_EVENT) != 0) {
        wxSizeEvent event(client, page->GetId());
        event.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(event);
        page->Layout();
    }
}

void PageContainer::sizeShownPages(int flags) {
    for (wxWindow* page : pages_) {
        if (page->IsShown()) {
            sizePage(page, flags);
        }
    }
}

void PageContainer::onSize(wxSizeEvent& event) {
    event.Skip();
    sizedOnce_ = true;
    sizeShownPages(wxSIZE_AUTO);
    resizeWorkaround();
}

// Layouts that change the size again while the same events are handled end
// at a final size; the shown pages are sized to it once more.
void PageContainer::resizeWorkaround() {
    wxWeakRef<PageContainer> self(this);
    postMessage([self] {
        if (!self) {
            return;
        }
        const wxSize client = self->GetClientSize();
        if (client != self->lastClientSize_) {
            self->lastClientSize_ = client;
            self->sizeShownPages(wxSIZE_AUTO | wxSIZE_FORCE | wxSIZE_FORCE_EVENT);
        }
    });
}

}  // namespace vorn::gui::wx
