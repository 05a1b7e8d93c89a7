#include "vorn/gui/wx/colour/vorn_gui_wx_colourmodelgroup.h"

#include <wx/colordlg.h>

#include <algorithm>
#include <iterator>

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"

namespace vorn::gui::wx {

namespace {

constexpr std::size_t maxRecentColours = 10;

std::list<SmartColour>& recentList() {
    static std::list<SmartColour> colours;
    return colours;
}

const SmartColour* recentAt(int index) {
    const auto& colours = recentList();
    if (index < 0 || static_cast<std::size_t>(index) >= colours.size()) {
        return nullptr;
    }
    return &*std::next(colours.begin(), index);
}

}  // namespace

const std::list<SmartColour>& recentColours() {
    return recentList();
}

void addRecentColour(const SmartColour& colour) {
    auto& colours = recentList();
    const auto found = std::find(colours.begin(), colours.end(), colour);
    if (found != colours.end()) {
        // Spliced, not assigned: assignment would drop the entry's default binding.
        colours.splice(colours.begin(), colours, found);
        return;
    }
    while (colours.size() >= maxRecentColours) {
        colours.pop_back();
    }
    colours.push_front(colour);
}

String ColourModelGroupGeneric::label() const {
    return group_.name();
}

int ColourModelGroupGeneric::count() const {
    return group_.size();
}

String ColourModelGroupGeneric::text(int index) const {
    return inRange(index) ? group_.source(index)->name() : String();
}

SmartColour ColourModelGroupGeneric::colour(int index) const {
    return inRange(index) ? SmartColour(group_.source(index)) : SmartColour();
}

bool ColourModelGroupGeneric::apply(wxWindow*, int index, SmartColour& colour) {
    if (!inRange(index)) {
        return false;
    }
    colour.assign(SmartColour(group_.source(index)));
    return true;
}

String ColourModelGroupRecent::label() const {
    return tr("Recent");
}

int ColourModelGroupRecent::count() const {
    return static_cast<int>(recentList().size());
}

String ColourModelGroupRecent::text(int index) const {
    const SmartColour* entry = recentAt(index);
    return entry != nullptr ? entry->name() : String();
}

SmartColour ColourModelGroupRecent::colour(int index) const {
    const SmartColour* entry = recentAt(index);
    return entry != nullptr ? *entry : SmartColour();
}

bool ColourModelGroupRecent::apply(wxWindow*, int index, SmartColour& colour) {
    const SmartColour* entry = recentAt(index);
    if (entry == nullptr) {
        return false;
    }
    colour.assign(*entry);
    return true;
}

ColourModelGroupPicker::ColourModelGroupPicker() : ColourModelGroupSingleBase(tr("Custom...")) {}

bool ColourModelGroupPicker::apply(wxWindow* parent, int, SmartColour& colour) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(colour.toWxColour());
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() == wxID_CANCEL) {
        return false;
    }
    colour.setColour(colourFromWx(dialog.GetColourData().GetColour()));
    return true;
}

ColourModelGroupDefault::ColourModelGroupDefault() : ColourModelGroupSingleBase(tr("Default")) {}

bool ColourModelGroupDefault::apply(wxWindow*, int, SmartColour& colour) {
    colour.resetToDefault();
    return true;
}

}  // namespace vorn::gui::wx
