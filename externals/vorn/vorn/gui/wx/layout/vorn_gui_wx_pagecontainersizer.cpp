#include "vorn/gui/wx/layout/vorn_gui_wx_pagecontainersizer.h"

#include <wx/window.h>

namespace vorn::gui::wx {

wxSizerItem* PageContainerSizer::addWindowPage(wxWindow* window) {
    wxSizerItem* item = Add(window, 1, wxEXPAND);
    window->Enable(enabled_);
    return item;
}

wxSizerItem* PageContainerSizer::addSizerPage(wxSizer* sizer) {
    wxSizerItem* item = Add(sizer, 1, wxEXPAND);
    if (auto* enable = dynamic_cast<IEnable*>(sizer)) {
        enable->setEnabled(enabled_);
    }
    return item;
}

wxSizerItem* PageContainerSizer::DoInsert(size_t index, wxSizerItem* item) {
    wxSizerItem* inserted = wxSizer::DoInsert(index, item);
    inserted->Show(false);
    return inserted;
}

void PageContainerSizer::setCurrentItem(wxSizerItem* item) {
    if (item != nullptr) {
        item->Show(itemsShown_);
    }
    if (currentItem_ != nullptr && currentItem_ != item) {
        currentItem_->Show(false);
    }
    currentItem_ = item;
    if (wxWindow* window = GetContainingWindow()) {
        window->Layout();
    }
}

void PageContainerSizer::setCurrentWindow(wxWindow* window) {
    setCurrentItem(window != nullptr ? GetItem(window, false) : nullptr);
}

void PageContainerSizer::setCurrentSizer(wxSizer* sizer) {
    setCurrentItem(sizer != nullptr ? GetItem(sizer, false) : nullptr);
}

wxSize PageContainerSizer::CalcMin() {
    wxSize size(0, 0);
    for (wxSizerItem* item : m_children) {
        size.IncTo(item->CalcMin());
    }
    return size;
}

void PageContainerSizer::RepositionChildren(const wxSize& /*minSize*/) {
    for (wxSizerItem* item : m_children) {
        item->SetDimension(m_position, m_size);
    }
}

void PageContainerSizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    for (wxSizerItem* item : m_children) {
        if (wxWindow* window = item->GetWindow()) {
            window->Enable(enabled);
        } else if (auto* nested = dynamic_cast<IEnable*>(item->GetSizer())) {
            nested->setEnabled(enabled);
        }
    }
}

wxSizerItem* PageContainerSizer::itemAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_children.GetCount()) {
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

void PageContainerSizer::forgetIfCurrent(const wxSizerItem* item) {
    if (item != nullptr && item == currentItem_) {
        currentItem_ = nullptr;
    }
}

bool PageContainerSizer::Remove(wxSizer* sizer) {
    forgetIfCurrent(GetItem(sizer, false));
    return wxSizer::Remove(sizer);
}

bool PageContainerSizer::Remove(int index) {
    forgetIfCurrent(itemAt(index));
    return wxSizer::Remove(index);
}

bool PageContainerSizer::Detach(wxWindow* window) {
    forgetIfCurrent(GetItem(window, false));
    return wxSizer::Detach(window);
}

bool PageContainerSizer::Detach(wxSizer* sizer) {
    forgetIfCurrent(GetItem(sizer, false));
    return wxSizer::Detach(sizer);
}

bool PageContainerSizer::Detach(int index) {
    forgetIfCurrent(itemAt(index));
    return wxSizer::Detach(index);
}

bool PageContainerSizer::Replace(wxWindow* oldWindow, wxWindow* newWindow, bool recursive) {
    forgetIfCurrent(GetItem(oldWindow, false));
    return wxSizer::Replace(oldWindow, newWindow, recursive);
}

bool PageContainerSizer::Replace(wxSizer* oldSizer, wxSizer* newSizer, bool recursive) {
    forgetIfCurrent(GetItem(oldSizer, false));
    return wxSizer::Replace(oldSizer, newSizer, recursive);
}

bool PageContainerSizer::Replace(size_t index, wxSizerItem* newItem) {
    forgetIfCurrent(itemAt(static_cast<int>(index)));
    return wxSizer::Replace(index, newItem);
}

void PageContainerSizer::Clear(bool deleteWindows) {
    currentItem_ = nullptr;
    wxSizer::Clear(deleteWindows);
}

void PageContainerSizer::ShowItems(bool show) {
    itemsShown_ = show;
    if (currentItem_ != nullptr) {
        currentItem_->Show(show);
    }
}

}  // namespace vorn::gui::wx
