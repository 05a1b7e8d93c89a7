#include "vorn/app/vorn_settingsproperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "vorn/xml/vorn_archivexml.h"

using namespace vorn;

namespace {

// A plain map behind the settings interface.
class MapSettings : public ISettings {
public:
    bool setValue(const String& key, const Variant& value) override {
        const bool changed = !(values[key] == value);
        values[key] = value;
        return changed;
    }
    Variant getValue(const String& key, const Variant& defaultValue) const override {
        const auto found = values.find(key);
        return found != values.end() ? found->second : defaultValue;
    }
    void removeValue(const String& key) override { values.erase(key); }

    VariantMap values;
};

struct Geometry {
    std::int32_t x = 0;
    std::int32_t width = 0;
    void serialize(Archive& archive) {
        ArchiveXmlScope scope(archive, String("geometry"));
        archive.element(String("x"), x);
        archive.element(String("width"), width);
    }
};

}  // namespace

TEST(SettingsProperty, LoadAppliesStoredValueOrDefaultButNeverInvalid) {
    struct Case {
        const char* name;
        bool stored;
        Variant defaultValue;
        std::vector<Variant> applied;
    };
    const Case cases[] = {
        {"stored value wins over the default", true, Variant(9), {Variant(5)}},
        {"missing key takes the default", false, Variant(9), {Variant(9)}},
        {"missing key without default leaves it", false, Variant(), {}},
    };
    for (const Case& c : cases) {
        MapSettings settings;
        if (c.stored) {
            settings.values[String("k")] = Variant(5);
        }
        std::vector<Variant> applied;
        SettingsPropertyLambda property(
            String("k"), [] { return Variant(1); }, [&](const Variant& v) { applied.push_back(v); }, c.defaultValue);
        property.loadFrom(settings);
        EXPECT_EQ(applied, c.applied) << c.name;
    }
}

TEST(SettingsProperty, ListLoadsAndSavesEveryBindingInOrder) {
    MapSettings settings;
    settings.values[String("a")] = Variant(String("stored"));
    std::vector<String> calls;
    int b = 2;
    SettingsPropertyList list;
    list.addLambda(
        String("a"), [] { return Variant(String("from a")); },
        [&](const Variant& v) { calls.push_back(String("a=") + v.toString()); });
    list.addLambda(
        String("b"), [&] { return Variant(b); },
        [&](const Variant& v) { calls.push_back(String("b=") + v.toString()); });
    auto shared = list[1];
    EXPECT_EQ(shared.use_count(), 2);

    list.loadFrom(settings);
    EXPECT_EQ(calls, std::vector<String>{String("a=stored")});
    list.saveTo(settings);
    EXPECT_EQ(settings.values, (VariantMap{{String("a"), Variant(String("from a"))}, {String("b"), Variant(2)}}));

    SettingsPropertyList moved(std::move(list));
    EXPECT_EQ(moved.size(), 2u);
}

TEST(SettingsProperty, EmptyFunctionsThrowWhenUsed) {
    MapSettings settings;
    settings.values[String("k")] = Variant(1);
    SettingsPropertyLambda property(String("k"), nullptr, nullptr);
    EXPECT_THROW(property.saveTo(settings), std::bad_function_call);
    EXPECT_THROW(property.loadFrom(settings), std::bad_function_call);
}

TEST(SettingsProperty, SerializedXmlTravelsAsText) {
    Geometry saved{12, 640};
    SettingsPropertySerializeXml out(String("geometry/main"), [&](ArchiveXml& a) { saved.serialize(a); });
    MapSettings settings;
    out.saveTo(settings);
    const Variant text = settings.values[String("geometry/main")];
    ASSERT_EQ(text.type(), VariantType::String);
    EXPECT_NE(toUtf8(text.toString()).find("<width>640</width>"), std::string::npos);

    Geometry loaded;
    SettingsPropertySerializeXml in(String("geometry/main"), [&](ArchiveXml& a) { loaded.serialize(a); });
    in.loadFrom(settings);
    EXPECT_EQ(loaded.x, 12);
    EXPECT_EQ(loaded.width, 640);
}

TEST(SettingsProperty, ObjectBindingWritesIndentedXmlAndReadsItBack) {
    Geometry object{3, 4};
    SettingsPropertyXmlImpl<Geometry> property(String("g"), &object);
    const String text = property.getValue().toString();
    EXPECT_NE(toUtf8(text).find("\n"), std::string::npos);

    object = Geometry{};
    property.setValue(Variant(text));
    EXPECT_EQ(object.x, 3);
    EXPECT_EQ(object.width, 4);
}

TEST(SettingsProperty, AccessReadsAndWritesTheSameKeyElsewhere) {
    MapSettings other;
    MapSettings settings;
    SettingsPropertyAccess property(String("k"), other, Variant(String("d")));
    EXPECT_EQ(property.getValue(), Variant(String("d")));
    settings.values[String("k")] = Variant(7);
    property.loadFrom(settings);
    EXPECT_EQ(other.values.at(String("k")), Variant(7));
    property.saveTo(settings);
    EXPECT_EQ(settings.values.at(String("k")), Variant(7));
}
