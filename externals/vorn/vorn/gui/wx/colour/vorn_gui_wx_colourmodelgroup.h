#pragma once

#include <list>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/model/vorn_modelindex.h"

class wxWindow;

namespace vorn::gui::wx {

class ColourGroup;

// One section of the colour picker: its title, its entries' texts and
// colours, and what picking an entry does to the edited colour. Model
// indexes point at it, so it is counted and shared by the models listing it.
class ColourModelGroup : public ModelPrivate {
public:
    virtual String label() const = 0;
    virtual int count() const = 0;
    // Empty for an index out of range.
    virtual String text(int index) const = 0;
    // A default SmartColour for an index out of range.
    virtual SmartColour colour(int index) const = 0;
    // True when it changed the edited colour.
    virtual bool apply(wxWindow* parent, int index, SmartColour& colour) = 0;
    virtual bool isRecent() const { return false; }
};

// The sources of a registry group.
class ColourModelGroupGeneric : public ColourModelGroup {
public:
    explicit ColourModelGroupGeneric(const ColourGroup& group) : group_(group) {}

    String label() const override;
    int count() const override;
    String text(int index) const override;
    SmartColour colour(int index) const override;
    // Binds the edited colour to the entry's source; false for an index out
    // of range.
    bool apply(wxWindow* parent, int index, SmartColour& colour) override;

private:
    bool inRange(int index) const { return index >= 0 && index < count(); }

    const ColourGroup& group_;
};

// The colours picked recently, newest first.
class ColourModelGroupRecent : public ColourModelGroup {
public:
    String label() const override;
    int count() const override;
    String text(int index) const override;
    SmartColour colour(int index) const override;
    // The entry's colour with its binding; false for an index out of range,
    // leaving the edited colour as it was.
    bool apply(wxWindow* parent, int index, SmartColour& colour) override;
    bool isRecent() const override { return true; }
};

// An entry that stands for an action rather than a colour.
class ColourModelGroupSingleBase : public ColourModelGroup {
public:
    explicit ColourModelGroupSingleBase(String label) : label_(std::move(label)) {}

    String label() const override { return label_; }
    int count() const override { return 0; }
    String text(int) const override { return String(); }
    SmartColour colour(int) const override { return SmartColour(); }

private:
    String label_;
};

// "Custom...": the system colour dialog.
class ColourModelGroupPicker : public ColourModelGroupSingleBase {
public:
    ColourModelGroupPicker();
    // The dialog's colour becomes a fixed colour; cancelling changes nothing.
    bool apply(wxWindow* parent, int index, SmartColour& colour) override;
};

// "Default": the edited colour returns to its default binding.
class ColourModelGroupDefault : public ColourModelGroupSingleBase {
public:
    ColourModelGroupDefault();
    bool apply(wxWindow* parent, int index, SmartColour& colour) override;
};

// The process-wide recent colours, newest first, at most 10; not stored.
const std::list<SmartColour>& recentColours();
// Moves an equal colour to the front, or puts a copy of it there (with its
// binding), dropping the oldest beyond 10.
void addRecentColour(const SmartColour& colour);

}  // namespace vorn::gui::wx
