#include "vorn/app/vorn_settingsproperty.h"

#include "vorn/xml/vorn_archivexml.h"

namespace vorn {

void SettingsProperty::loadFrom(const ISettings& settings) {
    const Variant value = settings.getValue(key_, default_);
    if (value.isValid()) {
        setValue(value);
    }
}

void SettingsProperty::saveTo(ISettings& settings) {
    settings.setValue(key_, getValue());
}

void SettingsPropertySerializeXml::setValue(const Variant& value) {
    ArchiveXml archive(Archive::FlagLoading);
    archive.fromString(value.toString());
    serialize_(archive);
}

Variant SettingsPropertySerializeXml::getValue() {
    ArchiveXml archive(0);
    serialize_(archive);
    String text;
    archive.toString(text, indented_);
    return Variant(text);
}

void SettingsPropertyList::addLambda(const String& key, SettingsPropertyLambda::Getter getter,
                                     SettingsPropertyLambda::Setter setter) {
    add(std::make_shared<SettingsPropertyLambda>(key, std::move(getter), std::move(setter)));
}

void SettingsPropertyList::loadFrom(const ISettings& settings) {
    for (const SettingsPropertyPtr& property : properties_) {
        property->loadFrom(settings);
    }
}

void SettingsPropertyList::saveTo(ISettings& settings) {
    for (const SettingsPropertyPtr& property : properties_) {
        property->saveTo(settings);
    }
}

}  // namespace vorn
