#pragma once

#include <wx/combobox.h>

#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The combo box contract of ComboBox on the desktop's own combo box: its
// selection is the native one.
class ComboBoxNative : public wxComboBox, public GuardedObject {
public:
    ComboBoxNative(wxWindow* parent, long style = 0);
    ComboBoxNative(const ComboBoxNative&) = delete;
    ComboBoxNative& operator=(const ComboBoxNative&) = delete;

    // Any n below the entry count; -1 clears.
    void setSelection(int n);
    // The entry's object when the list holds object client data, else null.
    wxClientData* getClientObject(int n) const;
    wxItemContainer& itemContainer() { return *this; }
    int getSelection() const { return GetSelection(); }
    void append(const std::vector<String>& items);
    void clear();
    void setText(const String& text);
    // Writes the text and takes the selection it gives without reporting it.
    void setTextQuietly(const String& text);
    void selectByText(const String& text);
    void selectByFirstChar(char16_t first);

    Signal<String> textSelected;
    Signal<int> selectionChanged;
    Signal<String, wxClientData*> itemSelected;
    Signal<> activated;

protected:
    virtual void onSelectionChanged(int index);

private:
    void reconcile();
    String entryText(int i) const;
    void onComboBox(wxCommandEvent& event);
    void onTextEnter(wxCommandEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onLeave(wxMouseEvent& event);

    int cachedSelection_ = -1;
};

}  // namespace vorn::gui::wx
