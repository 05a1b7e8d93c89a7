#pragma once

#include <wx/stockitem.h>
#include <wx/string.h>

#include "vorn/base/vorn_string.h"

namespace vorn::gui::wx {

// A button's text: its label, else the stock label of its id (stockFlags as
// wxGetStockLabel takes them), else "_" for an id without one.
wxString labelOrStock(const String& label, int id, long stockFlags);

}  // namespace vorn::gui::wx
