#pragma once

#include "vorn/gui/wx/property/vorn_property.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// A heading row that groups properties; it has texts but no value.
class PropertyCategory : public Property {
public:
    PropertyCategory() = default;
    PropertyCategory(const String& name, const String& label);

    PropertyCategory* asCategory() override;
    const String& name() const override;
    const String& label() const override;
    const String& description() const override;
    String toString() const override;
    void fromString(const String& text) override;
    Variant toVariant() const override;
    void fromVariant(const Variant& value) override;
    using Property::createEditor;
    wxWindow* createEditor(wxWindow* parent, wxWindow* owner, std::int32_t flags) override;
    void destroyEditor(wxWindow* editor) override;
    bool isDefaultValue() const override;
    bool isEmphasised() const override;
    bool hasValue() const override;
    bool isExpanded() const override;
    void setExpanded(bool expanded) override;
    bool isCategory() const override;
    void setReadOnly() override;

protected:
    String name_;
    String label_;
    String description_;
    bool expanded_ = true;
    bool emphasised_ = true;
};

// Stands in for another property while that one lives and gives harmless
// answers once it is gone (read-only, no value). Over a category it keeps a
// copy of the texts, so the heading still reads right after the target died.
class PropertyWeakProxy : public PropertyCategory {
public:
    explicit PropertyWeakProxy(Property* target);

    PropertyCategory* asCategory() override;
    const String& name() const override;
    const String& label() const override;
    const String& description() const override;
    String toString() const override;
    void fromString(const String& text) override;
    wxWindow* createEditor(wxWindow* parent, wxWindow* owner, std::int32_t flags) override;
    wxWindow* createEditor(const PropertyEditorHost& host, std::int32_t flags) override;
    // Gone target: at once, since nothing of the target can still be running.
    void destroyEditor(wxWindow* editor) override;
    wxWindow* createEditorFor(Property& other, wxWindow* parent, std::int32_t flags) override;
    bool isDefaultValue() const override;
    bool isEmphasised() const override;
    bool hasValue() const override;
    bool conditionFlag() const override;
    void setConditionFlag(bool on) override;
    bool isExpanded() const override;
    void setExpanded(bool expanded) override;
    bool isCategory() const override;
    bool isValueMissing() const override;
    void setValueMissing(bool missing) override;
    void refresh() override;
    bool isReadOnly() const override;
    // Lets go of the target: from now on every answer is the fallback.
    void setReadOnly() override;
    void serialize(ArchiveXmlDoc& doc) override;

private:
    GuardedPtr<Property> target_;
    bool targetIsCategory_ = false;
};

}  // namespace vorn
