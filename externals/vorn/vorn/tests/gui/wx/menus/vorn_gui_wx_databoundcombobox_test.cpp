#include "vorn/gui/wx/menus/vorn_gui_wx_databoundcombobox.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdint>
#include <vector>

namespace vorn::gui::wx {
namespace {

enum class Mode : std::uint32_t { Override = 1, Preferences = 2, Output = 3 };

class DataBound : public ::testing::Test {
protected:
    ~DataBound() override { frame_->Destroy(); }
    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "data-bound");
};

// setValue over the entries Override(1), Preferences(2), Output(3), Again(2).
TEST_F(DataBound, SetValuePicksTheCurrentOrTheFirstHolder) {
    struct Case {
        int startIndex;
        Mode value;
        bool found;
        int index;
        std::vector<Mode> emitted;
    };
    const Case cases[] = {
        {-1, Mode::Preferences, true, 1, {Mode::Preferences}},
        // The current entry holds it: nothing is selected anew.
        {3, Mode::Preferences, true, 3, {}},
        {1, Mode::Preferences, true, 1, {}},
        {0, Mode::Output, true, 2, {Mode::Output}},
        {2, static_cast<Mode>(9), false, 2, {}},
    };
    for (const Case& c : cases) {
        auto* box = new DataBoundComboBox<Mode>(frame_);
        box->append(u"Override", Mode::Override);
        box->append(u"Preferences", Mode::Preferences);
        box->append(u"Output", Mode::Output);
        box->append(u"Again", Mode::Preferences);
        box->setSelection(c.startIndex);
        std::vector<Mode> emitted;
        box->valueChanged.connect([&](const Mode& mode) { emitted.push_back(mode); });
        EXPECT_EQ(box->setValue(c.value), c.found);
        EXPECT_EQ(box->getSelection(), c.index);
        EXPECT_EQ(emitted, c.emitted);
        box->Destroy();
    }
}

TEST_F(DataBound, AnEmptyBoxFindsNothingAndAClearedSelectionEmitsNoValue) {
    auto* box = new DataBoundComboBox<int>(frame_);
    int values = 0;
    int indexes = 0;
    box->valueChanged.connect([&](const int&) { ++values; });
    box->selectionChanged.connect([&](int) { ++indexes; });
    EXPECT_FALSE(box->setValue(0));
    EXPECT_FALSE(box->currentValue().has_value());
    box->append(u"CAN 1", 0);
    box->setSelection(0);
    box->setSelection(-1);
    EXPECT_EQ(values, 1);
    EXPECT_EQ(indexes, 2);
    EXPECT_FALSE(box->currentValue().has_value());
}

TEST_F(DataBound, OnlyTheLowBytesOfTheWordCount) {
    auto* narrow = new DataBoundComboBox<unsigned char>(frame_);
    narrow->itemContainer().Append("wide word", reinterpret_cast<void*>(std::uintptr_t{0x101}));
    std::vector<unsigned char> emitted;
    narrow->valueChanged.connect([&](const unsigned char& value) { emitted.push_back(value); });
    EXPECT_TRUE(narrow->setValue(1));
    EXPECT_EQ(emitted, std::vector<unsigned char>{1});

    auto* flag = new DataBoundComboBox<bool>(frame_);
    flag->append(u"Off", false);
    flag->append(u"On", true);
    std::vector<bool> flags;
    flag->valueChanged.connect([&](const bool& value) { flags.push_back(value); });
    flag->setSelection(1);
    flag->setSelection(0);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(flag->valueAt(5), false);
}

TEST_F(DataBound, PointersAndTheNativeBase) {
    struct Unit {
        const char* name;
    };
    Unit metres{"Metres"};
    Unit miles{"Miles"};
    auto* units = new DataBoundComboBox<Unit*>(frame_);
    units->append(u"Metres", &metres);
    units->append(u"Miles", &miles);
    EXPECT_TRUE(units->setValue(&miles));
    EXPECT_EQ(units->currentValue(), &miles);

    auto* native = new DataBoundComboBoxNative<unsigned>(frame_);
    native->append(u"500 kbit/s", 500);
    native->append(u"1 Mbit/s", 1000);
    std::vector<unsigned> emitted;
    native->valueChanged.connect([&](const unsigned& value) { emitted.push_back(value); });
    EXPECT_TRUE(native->setValue(1000));
    EXPECT_TRUE(native->setValue(1000));
    EXPECT_FALSE(native->setValue(7));
    EXPECT_EQ(emitted, std::vector<unsigned>{1000});
    EXPECT_EQ(native->getSelection(), 1);
}

TEST_F(DataBound, ABoxDestroyedByAComboSignalEmitsNoValue) {
    auto* box = new DataBoundComboBox<int>(frame_);
    box->append(u"one", 1);
    bool valueSeen = false;
    box->valueChanged.connect([&](const int&) { valueSeen = true; });
    box->itemSelected.connect([box](const String&, wxClientData*) { delete box; });
    box->setValue(1);
    EXPECT_FALSE(valueSeen);
}

}  // namespace
}  // namespace vorn::gui::wx
