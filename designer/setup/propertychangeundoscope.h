#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/model/vorn_undohandler.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace kestal {

// What the name of a property-change step needs of a property: its label and
// its value as text.
class UndoNamedProperty : public vorn::GuardedObject {
public:
    virtual vorn::String label() const = 0;
    virtual vorn::String valueText() const = 0;
};

// "Set <label> to <value>", the value cut to 13 characters and an ellipsis
// when it is longer than 16; "Property Change" when the property is gone.
vorn::String propertyChangeStepName(const UndoNamedProperty* property);

// Runs a property's setter as one undo step: opens a macro of the undo
// history, and on leaving names it after the change and closes it. A setter
// that changed nothing leaves an empty macro, which the history drops.
class PropertyChangeUndoScope {
public:
    PropertyChangeUndoScope(vorn::UndoHandler* handler, UndoNamedProperty* property);
    ~PropertyChangeUndoScope();
    PropertyChangeUndoScope(const PropertyChangeUndoScope&) = delete;
    PropertyChangeUndoScope& operator=(const PropertyChangeUndoScope&) = delete;

private:
    vorn::UndoHandler* handler_;
    vorn::GuardedPtr<UndoNamedProperty> property_;
};

}  // namespace kestal
