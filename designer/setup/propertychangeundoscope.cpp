#include "designer/setup/propertychangeundoscope.h"

#include "vorn/base/vorn_tr.h"

namespace kestal {

namespace {

constexpr vorn::String::size_type longestValue = 16;
constexpr vorn::String::size_type shortenedValue = 13;

}  // namespace

vorn::String propertyChangeStepName(const UndoNamedProperty* property) {
    if (!property) {
        return vorn::tr("Property Change");
    }
    vorn::String value = property->valueText();
    if (value.length() > longestValue) {
        value = value.mid(0, static_cast<std::ptrdiff_t>(shortenedValue)) + u"\u2026";
    }
    return vorn::tr("Set %0 to %1").arg(property->label()).arg(value);
}

PropertyChangeUndoScope::PropertyChangeUndoScope(vorn::UndoHandler* handler, UndoNamedProperty* property)
    : handler_(handler), property_(property) {
    if (handler_) {
        handler_->beginUndoMacro(vorn::tr("Property Change"));
    }
}

PropertyChangeUndoScope::~PropertyChangeUndoScope() {
    const vorn::String name = propertyChangeStepName(property_.get());
    property_.reset();
    if (handler_) {
        handler_->endUndoMacro(name);
    }
}

}  // namespace kestal
