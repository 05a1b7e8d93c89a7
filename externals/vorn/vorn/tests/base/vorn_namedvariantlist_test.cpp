#include "vorn/base/vorn_namedvariantlist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using vorn::NamedVariantList;
using vorn::String;
using vorn::Variant;

TEST(NamedVariantList, IdsAreDenseFromTheBase) {
    NamedVariantList list;
    for (int i = 0; i < 100; ++i) {
        const std::u16string name = u"p" + vorn::String::number(i).str();
        EXPECT_EQ(list.add(name.c_str(), Variant(i)).id, NamedVariantList::baseId + i);
    }
    EXPECT_EQ(list.byId(NamedVariantList::baseId)->id, static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(list.byId(static_cast<std::int32_t>(0x80000063u))->value.toInt(), 99);
    EXPECT_EQ(list.find(u"p99")->id, static_cast<std::int32_t>(0x80000063u));
}

TEST(NamedVariantList, FindsByExactNameAndIdByOrderOfAddition) {
    NamedVariantList list;
    list.add(u"b", Variant(1));
    list.add(u"a", Variant(2));
    list.add(u"B", Variant(3));
    const char16_t* const names[] = {u"b", u"a", u"B"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(list.find(names[i]), nullptr);
        EXPECT_EQ(list.find(names[i])->value.toInt(), i + 1);
        EXPECT_EQ(list.byId(NamedVariantList::baseId + i), list.find(names[i]));
        EXPECT_EQ(*list.byId(NamedVariantList::baseId + i)->name, String(names[i]));
    }
    EXPECT_EQ(list.find(u"A"), nullptr);
    EXPECT_EQ(list.find(u"ab"), nullptr);
    EXPECT_EQ(list.find(u""), nullptr);
    for (const std::int32_t id : {std::int32_t{0x7FFFFFFF}, std::int32_t{0}, NamedVariantList::baseId + 3}) {
        EXPECT_EQ(list.byId(id), nullptr) << id;
    }
}

TEST(NamedVariantList, EqualAndMissingNames) {
    NamedVariantList list;
    EXPECT_EQ(list.find(u"x"), nullptr);
    EXPECT_EQ(list.byId(NamedVariantList::baseId), nullptr);
    list.add(u"x", Variant(1));
    list.add(nullptr, Variant(2));
    list.add(u"x", Variant(3));
    // Equal names: the first added is found; an unnamed entry matches the empty text.
    EXPECT_EQ(list.find(u"x")->value.toInt(), 1);
    EXPECT_FALSE(list.byId(NamedVariantList::baseId + 1)->name.has_value());
    EXPECT_EQ(list.find(u"")->value.toInt(), 2);
    EXPECT_EQ(list.find(nullptr)->value.toInt(), 2);
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
