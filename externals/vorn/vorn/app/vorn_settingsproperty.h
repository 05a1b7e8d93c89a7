#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vorn/app/vorn_isettings.h"

namespace vorn {

class ArchiveXml;

// Binds one settings key to something in the program, so that lists of
// bindings load from and save to a store in one call.
class SettingsProperty {
public:
    explicit SettingsProperty(const String& key, const Variant& defaultValue = Variant())
        : key_(key), default_(defaultValue) {}
    virtual ~SettingsProperty() = default;
    SettingsProperty(const SettingsProperty&) = delete;
    SettingsProperty& operator=(const SettingsProperty&) = delete;

    // Applies a value to the bound thing.
    virtual void setValue(const Variant& value) = 0;
    // Reads the bound thing.
    virtual Variant getValue() = 0;

    // The stored value (or the default) is applied unless it is invalid, so a
    // missing key without a default leaves the bound thing untouched.
    void loadFrom(const ISettings& settings);
    void saveTo(ISettings& settings);

    const String& key() const { return key_; }
    const Variant& defaultValue() const { return default_; }

private:
    String key_;
    Variant default_;
};

using SettingsPropertyPtr = std::shared_ptr<SettingsProperty>;

// A binding through a getter and a setter; an empty one throws
// std::bad_function_call when used.
class SettingsPropertyLambda : public SettingsProperty {
public:
    using Getter = std::function<Variant()>;
    using Setter = std::function<void(const Variant&)>;

    SettingsPropertyLambda(const String& key, Getter getter, Setter setter, const Variant& defaultValue = Variant())
        : SettingsProperty(key, defaultValue), getter_(std::move(getter)), setter_(std::move(setter)) {}

    void setValue(const Variant& value) override { setter_(value); }
    Variant getValue() override { return getter_(); }

private:
    Getter getter_;
    Setter setter_;
};

// A binding whose value is the XML text of an archive that one function
// fills (saving) and reads (loading).
class SettingsPropertySerializeXml : public SettingsProperty {
public:
    using Serialize = std::function<void(ArchiveXml&)>;

    SettingsPropertySerializeXml(const String& key, Serialize serialize)
        : SettingsPropertySerializeXml(key, std::move(serialize), false) {}

    void setValue(const Variant& value) override;
    Variant getValue() override;

protected:
    SettingsPropertySerializeXml(const String& key, Serialize serialize, bool indented)
        : SettingsProperty(key), serialize_(std::move(serialize)), indented_(indented) {}

private:
    Serialize serialize_;
    bool indented_;
};

// The XML text of an object that serialises itself over an XML archive;
// the text is indented. The object must outlive the binding.
template <class T>
class SettingsPropertyXmlImpl : public SettingsPropertySerializeXml {
public:
    SettingsPropertyXmlImpl(const String& key, T* object)
        : SettingsPropertySerializeXml(
              key, [object](ArchiveXml& archive) { object->serialize(archive); }, true) {}
};

// The same key in another store.
class SettingsPropertyAccess : public SettingsProperty {
public:
    SettingsPropertyAccess(const String& key, ISettings& other, const Variant& defaultValue = Variant())
        : SettingsProperty(key, defaultValue), other_(other) {}

    void setValue(const Variant& value) override { other_.setValue(key(), value); }
    Variant getValue() override { return other_.getValue(key(), defaultValue()); }

private:
    ISettings& other_;
};

// Bindings in insertion order, owned jointly with any other holder.
class SettingsPropertyList {
public:
    void add(SettingsPropertyPtr property) { properties_.push_back(std::move(property)); }
    void addLambda(const String& key, SettingsPropertyLambda::Getter getter, SettingsPropertyLambda::Setter setter);

    void loadFrom(const ISettings& settings);
    void saveTo(ISettings& settings);

    std::size_t size() const { return properties_.size(); }
    const SettingsPropertyPtr& operator[](std::size_t i) const { return properties_[i]; }

private:
    std::vector<SettingsPropertyPtr> properties_;
};

}  // namespace vorn
