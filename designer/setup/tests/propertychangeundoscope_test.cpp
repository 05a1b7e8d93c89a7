#include "designer/setup/propertychangeundoscope.h"

#include "storage/tavolinundoproxy.h"
#include "vorn/model/vorn_commandhistory.h"

#include <gtest/gtest.h>

#include <memory>

namespace kestal {

namespace {

constexpr TV5_VID colourVid = 10000;

// A property of one 4-byte value of a store item, written through the undo proxy.
class ColourProperty : public UndoNamedProperty {
public:
    ColourProperty(tavolin5::TavolinUndoProxy& proxy, TV5_ITEM item) : proxy_(proxy), item_(item) {}
    vorn::String label() const override { return vorn::String("Colour"); }
    vorn::String valueText() const override { return text_; }
    void set(uint32_t value, const vorn::String& text) {
        text_ = text;
        proxy_.insertValue(item_, colourVid, &value, sizeof value);
    }

private:
    tavolin5::TavolinUndoProxy& proxy_;
    TV5_ITEM item_;
    vorn::String text_;
};

class PropertyUndoTest : public ::testing::Test {
protected:
    PropertyUndoTest() {
        proxy.setUndoHandler(&history);
        TV5_appendItems(proxy.root(), 109, 1);
        property = std::make_unique<ColourProperty>(proxy, TV5_getItem(proxy.root(), 109, 0));
    }
    vorn::String stepName(int row) const {
        return history.text(vorn::ModelIndex(row, 0), vorn::ValueRole::DisplayText);
    }

    tavolin5::TavolinUndoProxy proxy;
    vorn::CommandHistory history;
    std::unique_ptr<ColourProperty> property;
};

}  // namespace

TEST_F(PropertyUndoTest, APropertyChangeIsOneNamedStep) {
    {
        PropertyChangeUndoScope scope(&history, property.get());
        property->set(0xFF0000, vorn::String("Red"));
        property->set(0xFF0001, vorn::String("Red"));
    }
    ASSERT_EQ(history.entryCount(), 1u);
    EXPECT_EQ(stepName(1), vorn::String("Set Colour to Red"));
    history.undo();
    EXPECT_EQ(TV5_getValueSize(TV5_getItem(proxy.root(), 109, 0), colourVid), 0u);
}

TEST_F(PropertyUndoTest, AnUnchangedValueGivesNoStep) {
    property->set(7, vorn::String("Seven"));
    const std::size_t steps = history.entryCount();
    {
        PropertyChangeUndoScope scope(&history, property.get());
        property->set(7, vorn::String("Seven"));
    }
    EXPECT_EQ(history.entryCount(), steps);
}

TEST_F(PropertyUndoTest, AVanishedPropertyNamesTheStepPropertyChange) {
    {
        PropertyChangeUndoScope scope(&history, property.get());
        property->set(1, vorn::String("One"));
        property.reset();
    }
    EXPECT_EQ(stepName(1), vorn::String("Property Change"));
}

TEST(PropertyChangeStepName, LongValuesAreCutWithAnEllipsis) {
    struct Named : UndoNamedProperty {
        vorn::String value;
        vorn::String label() const override { return vorn::String("Text"); }
        vorn::String valueText() const override { return value; }
    };
    struct Case {
        const char* value;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"0123456789abcdef", u"Set Text to 0123456789abcdef"},
        {"0123456789abcdefg", u"Set Text to 0123456789abc\u2026"},
        {"", u"Set Text to "},
    };
    for (const Case& c : cases) {
        Named named;
        named.value = vorn::String(c.value);
        EXPECT_EQ(propertyChangeStepName(&named), vorn::String(c.expected)) << c.value;
    }
    EXPECT_EQ(propertyChangeStepName(nullptr), vorn::String("Property Change"));
}

}  // namespace kestal
