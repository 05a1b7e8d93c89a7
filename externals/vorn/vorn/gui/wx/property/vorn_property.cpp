#include "vorn/gui/wx/property/vorn_property.h"

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn {

Property::~Property() = default;

PropertyCategory* Property::asCategory() {
    return nullptr;
}

wxWindow* Property::createEditor(const PropertyEditorHost& host, std::int32_t flags) {
    return createEditor(host.parent, host.owner, flags);
}

void Property::destroyEditor(wxWindow* editor) {
    gui::wx::destroyLater(editor);
}

wxWindow* Property::createEditorFor(Property& other, wxWindow* parent, std::int32_t flags) {
    return other.createEditor(parent, parent, flags);
}

bool Property::isEmphasised() const {
    return !isDefaultValue();
}

bool Property::hasValue() const {
    return true;
}

bool Property::conditionFlag() const {
    return conditionFlag_;
}

void Property::setConditionFlag(bool on) {
    conditionFlag_ = on;
}

bool Property::isExpanded() const {
    return false;
}

void Property::setExpanded(bool) {}

bool Property::isCategory() const {
    return false;
}

bool Property::isValueMissing() const {
    return false;
}

void Property::setValueMissing(bool) {}

bool Property::resetValue() {
    setValueMissing(true);
    return isValueMissing();
}

void Property::refresh() {}

bool Property::isReadOnly() const {
    return false;
}

void Property::serialize(ArchiveXmlDoc& doc) {
    String text;
    if (doc.isLoading()) {
        const bool present = doc.element(u"value", text);
        fromString(text);
        setValueMissing(!present);
    } else {
        text = toString();
        doc.element(u"value", text);
    }
}

bool Property::sameValueAs(const Property& other) const {
    return other.toString() == toString();
}

bool Property::flag() const {
    return flag_;
}

void Property::setFlag(bool on) {
    flag_ = on;
    notifyListeners();
}

bool Property::evaluateCondition() {
    if (!condition_) {
        return false;
    }
    const bool result = condition_();
    if (result == conditionFlag()) {
        return false;
    }
    setConditionFlag(result);
    return true;
}

Property::ListenerId Property::addListener(Listener listener) {
    const ListenerId id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Property::removeListener(ListenerId id) {
    const auto entry = std::find_if(listeners_.begin(), listeners_.end(),
                                    [id](const ListenerEntry& candidate) { return candidate.id == id; });
    if (entry == listeners_.end()) {
        return;
    }
    // A walk may stand on this entry, or run its callback: only mark it then.
    if (notifying_) {
        entry->removed = true;
    } else {
        listeners_.erase(entry);
    }
}

void Property::notifyListeners() {
    const bool outermost = !notifying_;
    notifying_ = true;
    struct WalkEnd {
        Property& property;
        bool outermost;
        ~WalkEnd() {
            if (outermost) {
                property.notifying_ = false;
                property.listeners_.remove_if([](const ListenerEntry& entry) { return entry.removed; });
            }
        }
    } walkEnd{*this, outermost};
    // Entries added meanwhile are reached too; a list keeps the walk's place.
    for (auto entry = listeners_.begin(); entry != listeners_.end(); ++entry) {
        if (!entry->removed) {
            entry->callback(*this);
        }
    }
}

}  // namespace vorn
