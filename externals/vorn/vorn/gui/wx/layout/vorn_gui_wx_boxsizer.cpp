#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"

#include <vector>

namespace vorn::gui::wx {

namespace {

// A nested sizer takes space only when one of its items is shown; its own
// spacers are brought up to date first.
bool takesSpace(wxSizerItem& item) {
    if (wxSizer* nested = item.GetSizer()) {
        nested->CalcMin();
        return nested->AreAnyItemsShown();
    }
    return item.IsShown();
}

}  // namespace

BoxSizer::BoxSizer(int orientation, int spacing) : wxBoxSizer(orientation), spacing_(spacing) {}

wxSize BoxSizer::CalcMin() {
    updateSpacers();
    return wxBoxSizer::CalcMin();
}

void BoxSizer::RepositionChildren(const wxSize& minSize) {
    updateSpacers();
    wxBoxSizer::RepositionChildren(minSize);
}

bool BoxSizer::Remove(int index) {
    forgetItemAt(static_cast<size_t>(index));
    return wxBoxSizer::Remove(index);
}

bool BoxSizer::Detach(int index) {
    forgetItemAt(static_cast<size_t>(index));
    return wxBoxSizer::Detach(index);
}

bool BoxSizer::Replace(size_t index, wxSizerItem* item) {
    forgetItemAt(index);
    return wxBoxSizer::Replace(index, item);
}

void BoxSizer::Clear(bool deleteWindows) {
    spacers_.clear();
    wxBoxSizer::Clear(deleteWindows);
}

void BoxSizer::forgetItemAt(size_t index) {
    if (index < m_children.GetCount()) {
        spacers_.erase(m_children.Item(index)->GetData());
    }
}

wxSize BoxSizer::spacerSize() const {
    return GetOrientation() == wxVERTICAL ? wxSize(0, spacing_) : wxSize(spacing_, 0);
}

wxSizerItem* BoxSizer::makeSpacer() const {
    const wxSize size = spacerSize();
    return new wxSizerItem(size.x, size.y, 0, 0, 0, nullptr);
}

void BoxSizer::updateSpacers() {
    if (!spacersInPlace()) {
        rebuildSpacers();
    }
    for (wxSizerItem* spacer : spacers_) {
        spacer->SetMinSize(spacerSize());
    }
    showSpacersWithTheirItems();
}

// Spacers at the odd positions and nowhere else, and never last.
bool BoxSizer::spacersInPlace() const {
    bool odd = false;
    for (wxSizerItem* item : m_children) {
        if (spacers_.contains(item) != odd) {
            return false;
        }
        odd = !odd;
    }
    return m_children.IsEmpty() || odd;
}

void BoxSizer::rebuildSpacers() {
    // Unlinked without being destroyed, in position order, to be reused from the first.
    std::vector<wxSizerItem*> kept;
    for (auto node = m_children.GetFirst(); node;) {
        auto next = node->GetNext();
        if (spacers_.contains(node->GetData())) {
            kept.push_back(node->GetData());
            m_children.Erase(node);
        }
        node = next;
    }
    spacers_.clear();
    auto reusable = kept.begin();
    const size_t items = m_children.GetCount();
    for (size_t k = 1; k < items; ++k) {
        wxSizerItem* spacer = reusable != kept.end() ? *reusable++ : makeSpacer();
        Insert(2 * k - 1, spacer);
        spacers_.insert(spacer);
    }
    for (; reusable != kept.end(); ++reusable) {
        delete *reusable;
    }
}

void BoxSizer::showSpacersWithTheirItems() {
    for (auto node = m_children.GetFirst(); node && node->GetNext(); node = node->GetNext()->GetNext()) {
        node->GetNext()->GetData()->Show(takesSpace(*node->GetData()));
    }
}

}  // namespace vorn::gui::wx
