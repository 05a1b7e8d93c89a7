#pragma once

#include <wx/combo.h>

#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

class wxClientData;
class wxItemContainer;

namespace vorn::gui::wx {

class ListViewComboPopup;

// A read-only choice of texts on a combo control with a drop-down list:
// type-ahead by first letter, wheel and arrow stepping, an activation signal
// on Enter, signals on every change of the selection and, in the dark theme,
// an owner-drawn look.
class ComboBox : public wxComboCtrl, public GuardedObject {
public:
    ComboBox(wxWindow* parent, long style = 0);
    // Appends the texts, then shows value and selects its entry.
    ComboBox(wxWindow* parent, const String& value, const std::vector<String>& items, long style = 0);
    ComboBox(const ComboBox&) = delete;
    ComboBox& operator=(const ComboBox&) = delete;

    // Nothing for the current index or one beyond the last; n < 0 clears.
    void setSelection(int n);
    int getSelection() const;
    // "" out of range.
    String getString(int n) const;
    int getCount() const;
    // The entry's object when the list holds object client data, else null.
    wxClientData* getClientObject(int n) const;
    // The list of entries, for texts with client data.
    wxItemContainer& itemContainer();

    // Selects the entry of that text (none when no entry has it); true when
    // the selection changed since it was last reported.
    bool setValue(const String& text);
    // setValue, then the change signals when it changed the selection.
    void selectText(const String& text);
    void clear();
    void append(const std::vector<String>& items);
    // The entry closest to text; nothing on an empty list.
    void selectByText(const String& text);
    // The next entry starting with first, else the closest to it.
    void selectByFirstChar(char16_t first);
    // The next entry, or the first after the last.
    void selectNextWrapping();
    // A double click on the box selects the next entry.
    void enableDoubleClickCycling();
    // Shown dimmed while the field is empty.
    void setHint(const String& text);

    wxSize bestSize();
    void applyBestMinSize();
    void fitToEntries();

    bool Show(bool show = true) override;

    Signal<String> textSelected;
    Signal<String, wxClientData*> itemSelected;
    Signal<int> selectionChanged;
    Signal<> activated;
    // Refreshes the control once the GUI thread gets to it.
    Signal<> repaintRequest;

protected:
    virtual void onSelectionChanged(int index);

private:
    void init();
    void reconcile();
    void postRepaint();
    void moveSelection(int steps);
    void onText(wxCommandEvent& event);
    void onWheel(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onLeave(wxMouseEvent& event);
    void onPaint(wxPaintEvent& event);
    void onDoubleClick(wxMouseEvent& event);

    ListViewComboPopup* popup_ = nullptr;
    int cachedSelection_ = -1;
    bool doubleClickBound_ = false;
    String hintText_;
};

}  // namespace vorn::gui::wx
