#include "vorn/gui/wx/property/vorn_propertycategory.h"

#include <wx/window.h>

namespace vorn {

PropertyCategory::PropertyCategory(const String& name, const String& label) : name_(name), label_(label) {}

PropertyCategory* PropertyCategory::asCategory() {
    return this;
}

const String& PropertyCategory::name() const {
    return name_;
}

const String& PropertyCategory::label() const {
    return label_;
}

const String& PropertyCategory::description() const {
    return description_;
}

String PropertyCategory::toString() const {
    return {};
}

void PropertyCategory::fromString(const String&) {}

Variant PropertyCategory::toVariant() const {
    return Variant::null();
}

void PropertyCategory::fromVariant(const Variant&) {}

wxWindow* PropertyCategory::createEditor(wxWindow*, wxWindow*, std::int32_t) {
    return nullptr;
}

void PropertyCategory::destroyEditor(wxWindow*) {}

bool PropertyCategory::isDefaultValue() const {
    return true;
}

bool PropertyCategory::isEmphasised() const {
    return emphasised_;
}

bool PropertyCategory::hasValue() const {
    return false;
}

bool PropertyCategory::isExpanded() const {
    return expanded_;
}

void PropertyCategory::setExpanded(bool expanded) {
    expanded_ = expanded;
}

bool PropertyCategory::isCategory() const {
    return true;
}

void PropertyCategory::setReadOnly() {}

PropertyWeakProxy::PropertyWeakProxy(Property* target) : target_(target) {
    if (target == nullptr) {
        return;
    }
    if (const PropertyCategory* category = target->asCategory()) {
        targetIsCategory_ = true;
        name_ = category->name();
        label_ = category->label();
        description_ = category->description();
    }
}

PropertyCategory* PropertyWeakProxy::asCategory() {
    return targetIsCategory_ ? this : nullptr;
}

const String& PropertyWeakProxy::name() const {
    const Property* target = target_.get();
    return target != nullptr ? target->name() : name_;
}

const String& PropertyWeakProxy::label() const {
    const Property* target = target_.get();
    return target != nullptr ? target->label() : label_;
}

const String& PropertyWeakProxy::description() const {
    const Property* target = target_.get();
    return target != nullptr ? target->description() : description_;
}

String PropertyWeakProxy::toString() const {
    const Property* target = target_.get();
    return target != nullptr ? target->toString() : String();
}

void PropertyWeakProxy::fromString(const String& text) {
    if (Property* target = target_.get()) {
        target->fromString(text);
    }
}

wxWindow* PropertyWeakProxy::createEditor(wxWindow* parent, wxWindow* owner, std::int32_t flags) {
    Property* target = target_.get();
    return target != nullptr ? target->createEditor(parent, owner, flags) : nullptr;
}

wxWindow* PropertyWeakProxy::createEditor(const PropertyEditorHost& host, std::int32_t flags) {
    Property* target = target_.get();
    return target != nullptr ? target->createEditor(host, flags) : nullptr;
}

void PropertyWeakProxy::destroyEditor(wxWindow* editor) {
    if (Property* target = target_.get()) {
        target->destroyEditor(editor);
    } else if (editor != nullptr) {
        editor->Destroy();
    }
}

wxWindow* PropertyWeakProxy::createEditorFor(Property& other, wxWindow* parent, std::int32_t flags) {
    Property* target = target_.get();
    return target != nullptr ? target->createEditorFor(other, parent, flags)
                             : Property::createEditorFor(other, parent, flags);
}

bool PropertyWeakProxy::isDefaultValue() const {
    const Property* target = target_.get();
    return target == nullptr || target->isDefaultValue();
}

bool PropertyWeakProxy::isEmphasised() const {
    const Property* target = target_.get();
    return target != nullptr ? target->isEmphasised() : emphasised_;
}

bool PropertyWeakProxy::hasValue() const {
    const Property* target = target_.get();
    return target != nullptr && target->hasValue();
}

bool PropertyWeakProxy::conditionFlag() const {
    const Property* target = target_.get();
    return target != nullptr ? target->conditionFlag() : Property::conditionFlag();
}

void PropertyWeakProxy::setConditionFlag(bool on) {
    if (Property* target = target_.get()) {
        target->setConditionFlag(on);
    } else {
        Property::setConditionFlag(on);
    }
}

// A category target's expansion is this row's own: the proxy is the row.
bool PropertyWeakProxy::isExpanded() const {
    const Property* target = target_.get();
    return !targetIsCategory_ && target != nullptr ? target->isExpanded() : expanded_;
}

void PropertyWeakProxy::setExpanded(bool expanded) {
    if (Property* target = target_.get(); !targetIsCategory_ && target != nullptr) {
        target->setExpanded(expanded);
    } else {
        expanded_ = expanded;
    }
}

bool PropertyWeakProxy::isCategory() const {
    return targetIsCategory_;
}

bool PropertyWeakProxy::isValueMissing() const {
    const Property* target = target_.get();
    return target != nullptr && target->isValueMissing();
}

void PropertyWeakProxy::setValueMissing(bool missing) {
    if (Property* target = target_.get()) {
        target->setValueMissing(missing);
    }
}

void PropertyWeakProxy::refresh() {
    if (Property* target = target_.get()) {
        target->refresh();
    }
}

bool PropertyWeakProxy::isReadOnly() const {
    return target_.get() == nullptr;
}

void PropertyWeakProxy::setReadOnly() {
    target_.reset();
}

void PropertyWeakProxy::serialize(ArchiveXmlDoc& doc) {
    if (Property* target = target_.get()) {
        target->serialize(doc);
    } else if (targetIsCategory_) {
        Property::serialize(doc);
    }
}

}  // namespace vorn
