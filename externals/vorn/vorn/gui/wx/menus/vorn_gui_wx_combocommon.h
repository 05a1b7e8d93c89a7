#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_signal.h"

class wxDC;
class wxKeyEvent;
class wxWindow;

namespace vorn::gui::wx {

// What the owner-drawn look of a combo box shows.
struct ComboPicture {
    wxString text;
    // Drawn dimmed in place of an empty text.
    wxString hint;
    // The ComboState bits.
    int state = 0;
    int buttonWidth = 0;
};

// Paints the whole client area of a combo box: field, text or hint, button
// face, frame (when the window has a border) and the drop-down arrow.
void paintCombo(wxWindow& window, wxDC& dc, const ComboPicture& picture);

// The state bits of focus and pointer for the window; the caller adds
// whether its list is open.
int comboFocusAndHoverState(wxWindow& window);

// Tab alone moves the focus on, Shift+Tab back; with other modifiers the key
// is swallowed. False for any key but Tab.
bool handleComboTab(wxWindow& window, const wxKeyEvent& event);

// Enter in the field: activated when someone listens, else the focus moves
// to the next control.
void activateOrMoveOn(wxWindow& window, const Signal<>& activated);

// A typed character that picks entries by their first letter.
bool isTypeAheadCharacter(int unicode);

// A new selection announced by a combo box: its index, its text, then its
// text with the entry's object; a slot that destroys the box ends it.
template <class Box>
void announceSelection(Box& box, int index) {
    const GuardedPtr<Box> self(&box);
    box.selectionChanged.emit(index);
    if (self) {
        box.textSelected.emit(fromWxString(box.GetValue()));
    }
    if (self) {
        box.itemSelected.emit(fromWxString(box.GetValue()), box.getClientObject(index));
    }
}

// The smallest size that shows the widest of the texts and the button.
wxSize comboBestSize(wxWindow& window, int widestTextWidth);

}  // namespace vorn::gui::wx
