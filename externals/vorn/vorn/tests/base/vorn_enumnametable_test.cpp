#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "vorn/base/vorn_enumnametable.h"

namespace {
enum class Comparator : std::int32_t { Less = 1, Greater, Equal, NotEqual, LessEqual, GreaterEqual };
enum class Colour : std::uint8_t { Red = 1, Green = 2, Blue = 3, Cyan = 4 };
}  // namespace

template <>
void vorn::EnumNameTable<Comparator>::fill() {
    setDefaultValue(Comparator::Less);
    add(Comparator::Less, "<");
    add(Comparator::Greater, ">");
    add(Comparator::Equal, "=");
    add(Comparator::NotEqual, "<>");
    add(Comparator::LessEqual, "<=");
    add(Comparator::GreaterEqual, ">=");
}

template <>
void vorn::EnumNameTable<Colour>::fill() {
    setDefaultValue(Colour::Red);
    add(Colour::Red, "Red");
    add(Colour::Blue, "Blue");
    add(Colour::Cyan, "BLUE");  // same name in other case: byName keeps Blue -> 3
    add(Colour::Green, "Green");
    add(Colour::Green, "Verde");  // second name of one value: nameOf gives the later one
}

TEST(EnumNameTable, UnknownValueHasNoNameAndEmptyNameYieldsDefault) {
    const auto& table = vorn::EnumNameTable<Comparator>::instance();
    EXPECT_TRUE(table.nameOf(static_cast<Comparator>(7)).isEmpty());
    Comparator value = Comparator::Equal;
    EXPECT_FALSE(table.valueOf("", value));
    EXPECT_EQ(value, Comparator::Less);
}

TEST(EnumNameTable, ChoiceListIsSortedByName) {
    std::vector<vorn::String> names;
    for (const auto& [name, value] : vorn::EnumNameTable<Comparator>::instance().byName()) {
        names.push_back(name);
    }
    const std::vector<vorn::String> expected{"<", "<=", "<>", "=", ">", ">="};
    EXPECT_EQ(names, expected);
}

TEST(EnumNameTable, FirstValueWinsPerNameAndLastNameWinsPerValue) {
    const auto& table = vorn::EnumNameTable<Colour>::instance();
    Colour value{};
    EXPECT_TRUE(table.valueOf("blue", value));
    EXPECT_EQ(value, Colour::Blue);
    EXPECT_EQ(table.nameOf(Colour::Blue), vorn::String("Blue"));
    EXPECT_EQ(table.nameOf(Colour::Cyan), vorn::String("BLUE"));
    EXPECT_EQ(table.nameOf(Colour::Green), vorn::String("Verde"));
    EXPECT_TRUE(table.valueOf("green", value));
    EXPECT_EQ(value, Colour::Green);
    EXPECT_TRUE(table.valueOf("VERDE", value));
    EXPECT_EQ(value, Colour::Green);
    EXPECT_EQ(table.entries().size(), 5u);
}

namespace {
enum class Shared : std::int32_t { A = 0, B = 1 };
std::atomic<int> sharedFills{0};
}  // namespace

template <>
void vorn::EnumNameTable<Shared>::fill() {
    ++sharedFills;
    add(Shared::A, "A");
    add(Shared::B, "B");
}

TEST(EnumNameTableThreads, FirstUseFromManyThreadsFillsOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            Shared value = Shared::A;
            if (vorn::EnumNameTable<Shared>::instance().valueOf("b", value) && value == Shared::B) {
                ++found;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(found.load(), 8);
    EXPECT_EQ(sharedFills.load(), 1);
    EXPECT_EQ(vorn::EnumNameTable<Shared>::instance().entries().size(), 2u);
}
