#include "vorn/gui/wx/dialogs/vorn_gui_wx_stocklabel.h"

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

wxString labelOrStock(const String& label, int id, long stockFlags) {
    if (!label.isEmpty()) {
        return toWxString(label);
    }
    return wxIsStockID(id) ? wxGetStockLabel(id, stockFlags) : wxString("_");
}

}  // namespace vorn::gui::wx
