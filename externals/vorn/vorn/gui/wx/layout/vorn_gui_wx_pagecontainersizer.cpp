#include "vorn/gui/wx/layout/vorn_gui_wx_pagecontainersizer.h"

#include <wx/window.h>

namespace vorn::gui::wx {

wxSize PageContainerSizer::CalcMin() {
    wxSize size(0, 0);
    for (wxSizerItem* item : m_children) {
        size.IncTo(item->CalcMin());
    }
    return size;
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

}  // namespace vorn::gui::wx
