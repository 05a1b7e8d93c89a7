#include <gtest/gtest.h>

#include <memory>

#include "vorn/app/vorn_settingsproperty.h"

using namespace vorn;

// Bindings are owned through the base: a binding built without functions
// must still free its key and default (the sanitizers watch the heap).
TEST(SettingsPropertyTeardown, BindingsBuiltWithEmptyFunctionsAreDestroyedThroughTheBase) {
    const String key("a key long enough to live on the heap");
    const Variant defaultValue(String("a default long enough to live on the heap"));

    std::unique_ptr<SettingsProperty> lambda = std::make_unique<SettingsPropertyLambda>(
        key, SettingsPropertyLambda::Getter(), SettingsPropertyLambda::Setter(), defaultValue);
    std::unique_ptr<SettingsProperty> xml =
        std::make_unique<SettingsPropertySerializeXml>(key, SettingsPropertySerializeXml::Serialize());
    EXPECT_EQ(lambda->key(), key);
    EXPECT_EQ(xml->key(), key);
    lambda.reset();
    xml.reset();

    auto list = std::make_unique<SettingsPropertyList>();
    list->addLambda(key, nullptr, nullptr);
    list->addLambda(key, nullptr, nullptr);
    EXPECT_EQ(list->size(), 2u);
    list.reset();
}
