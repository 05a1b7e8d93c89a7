#include "vorn/gui/wx/colour/vorn_gui_wx_colourmodel.h"

#include <gtest/gtest.h>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn_gui_wx_colourtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::text;

IColourSource* named(const char* name) {
    return ColourGroupStatic::instance().findSource(name);
}

Colour grey(int level) {
    const auto byte = static_cast<unsigned char>(level);
    return {byte, byte, byte, 255};
}

// Ten fixed greys no other test picks, newest 10 + base.
void fillRecent(int base) {
    for (int i = 0; i < 10; ++i) {
        addRecentColour(SmartColour(grey(base + i)));
    }
}

std::vector<std::string> recentTexts() {
    std::vector<std::string> texts;
    for (const SmartColour& colour : recentColours()) {
        texts.push_back(toUtf8(colour.name()));
    }
    return texts;
}

TEST(RecentColours, NewestFirstAtMostTenRepeatsMoveToTheFront) {
    fillRecent(100);
    SmartColour pick(named("Red"));
    addRecentColour(pick);
    addRecentColour(pick);                                 // the same named colour twice: one entry
    addRecentColour(SmartColour(Colour{255, 0, 0, 255}));  // a fixed colour never equals a bound one
    EXPECT_EQ(recentTexts(), (std::vector<std::string>{"#FF0000", "Red", "#6D6D6D", "#6C6C6C", "#6B6B6B", "#6A6A6A",
                                                       "#696969", "#686868", "#676767", "#666666"}));
    addRecentColour(SmartColour(grey(104)));  // moved to the front, the others keep their order
    EXPECT_EQ(recentTexts(), (std::vector<std::string>{"#686868", "#FF0000", "Red", "#6D6D6D", "#6C6C6C", "#6B6B6B",
                                                       "#6A6A6A", "#696969", "#676767", "#666666"}));
    for (int i = 0; i < 12; ++i) {
        addRecentColour(SmartColour(grey(200 + i)));
    }
    ASSERT_EQ(recentColours().size(), 10U);
    EXPECT_EQ(recentTexts().front(), "#D3D3D3");
    EXPECT_EQ(recentTexts().back(), "#CACACA");
}

TEST(RecentColours, EntriesKeepTheirBindingAndDefault) {
    SmartColour fallback(Colour{1, 1, 1, 255});
    SmartColour picked(named("Blue"));
    picked.setDefaultSource(&fallback);
    addRecentColour(picked);
    addRecentColour(SmartColour(grey(50)));
    addRecentColour(picked);  // moved, not reassigned
    EXPECT_EQ(recentColours().front().source(), named("Blue"));
    EXPECT_EQ(recentColours().front().defaultSource(), &fallback);
    fillRecent(150);  // drop the entry before the fallback goes
}

TEST(ColourModelGroups, WhatPickingAnEntryDoes) {
    fillRecent(20);
    ColourModelGroupRecent recent;
    ColourModelGroupGeneric namedGroup(ColourGroupStatic::instance());
    ColourModelGroupDefault defaultEntry;
    EXPECT_EQ(toUtf8(recent.label()), "Recent");
    EXPECT_EQ(toUtf8(namedGroup.label()), "Named");
    EXPECT_EQ(toUtf8(defaultEntry.label()), "Default");
    EXPECT_EQ(toUtf8(ColourModelGroupPicker().label()), "Custom...");
    EXPECT_TRUE(recent.isRecent());
    EXPECT_FALSE(namedGroup.isRecent());

    SmartColour edited(Colour{5, 6, 7, 255});
    const struct {
        ColourModelGroup* group;
        int index;
        bool changed;
        const char* name;
    } cases[] = {
        {&namedGroup, -1, false, "#050607"},  // out of range: nothing changes
        {&namedGroup, 146, false, "#050607"}, {&recent, -1, false, "#050607"}, {&recent, 10, false, "#050607"},
        {&namedGroup, 2, true, "Aqua"},       {&recent, 0, true, "#1D1D1D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.group->apply(nullptr, c.index, edited), c.changed) << c.index;
        EXPECT_EQ(toUtf8(edited.name()), c.name) << c.index;
    }
    EXPECT_TRUE(recent.text(-1).isEmpty());
    EXPECT_TRUE(recent.text(10).isEmpty());
    EXPECT_EQ(recent.colour(10).source(), invalidColourSource());
    EXPECT_EQ(toUtf8(namedGroup.text(0)), "AliceBlue");
    EXPECT_EQ(namedGroup.colour(0).source(), named("AliceBlue"));
    EXPECT_EQ(namedGroup.colour(-1).source(), invalidColourSource());

    SmartColour themed(named("Red"));
    themed.setColour(Colour{1, 2, 3, 255});
    EXPECT_TRUE(defaultEntry.apply(nullptr, 0, themed));
    EXPECT_EQ(themed.source(), named("Red"));
    EXPECT_TRUE(defaultEntry.apply(nullptr, 0, themed));  // already at the default: still true
}

TEST(ColourModel, TreeOfSections) {
    const RCPtr<ColourModel> model(new ColourModel());
    const ModelIndex root;
    ASSERT_EQ(model->rowCount(root), 6);
    const char* titles[] = {"Custom...", "Default", "Recent", "System", "Named", "Preferences"};
    for (int row = 0; row < 6; ++row) {
        const ModelIndex group = model->index(row, 0, root);
        EXPECT_TRUE(model->isGroup(group));
        EXPECT_EQ(toUtf8(model->text(group, ValueRole::DisplayText)), titles[row]);
        EXPECT_TRUE(model->text(group, ValueRole::ToolTip).isEmpty());
        EXPECT_EQ(model->parent(group), root);
        EXPECT_EQ(model->flags(group), 5U);
    }
    EXPECT_TRUE(model->text(root, ValueRole::DisplayText).isEmpty());
    EXPECT_TRUE(model->hasChildren(root));
    EXPECT_FALSE(model->hasChildren(model->index(0, 0, root)));  // Custom...
    EXPECT_FALSE(model->hasChildren(model->index(1, 0, root)));  // Default
    EXPECT_FALSE(model->index(0, 0, model->index(0, 0, root)).isValid());
    EXPECT_FALSE(model->index(6, 0, root).isValid());

    const ModelIndex namedRow = model->index(4, 1, root);
    ASSERT_EQ(model->rowCount(namedRow), 146);
    const ModelIndex aqua = model->index(2, 1, namedRow);
    EXPECT_EQ(toUtf8(model->text(aqua, ValueRole::DisplayText)), "Aqua");
    EXPECT_EQ(model->parent(aqua), namedRow);
    EXPECT_EQ(model->rowCount(aqua), 0);
    EXPECT_FALSE(model->isGroup(aqua));
    EXPECT_FALSE(model->isRecentColour(aqua));
    EXPECT_FALSE(model->index(146, 0, namedRow).isValid());

    const ModelIndex first = model->addRecent(SmartColour(named("Teal")));
    EXPECT_TRUE(model->isRecentColour(first));
    EXPECT_EQ(toUtf8(model->text(first, ValueRole::DisplayText)), "Teal");
    EXPECT_EQ(model->parent(first), model->index(2, 0, root));
}

TEST(ColourModel, RecentPicksShowInEveryModel) {
    const RCPtr<ColourModel> one(new ColourModel());
    const RCPtr<ColourModel> other(new ColourModel());
    const RCPtr<ColourModelAutoComplete> completion(new ColourModelAutoComplete());
    fillRecent(30);
    const int rows = completion->rowCount(ModelIndex());
    EXPECT_EQ(rows, 10 + 31 + 146 + ColourGroupPreferences::instance().size());
    EXPECT_EQ(toUtf8(completion->text(ModelIndex(10, 0), ValueRole::DisplayText)), "Scrollbar");  // after Recent
    EXPECT_EQ(completion->colourAt(ModelIndex(41, 0)).source(), named("AliceBlue"));
    EXPECT_EQ(completion->colourAt(ModelIndex(rows, 0)).source(), invalidColourSource());
    EXPECT_TRUE(completion->text(ModelIndex(-1, 0), ValueRole::DisplayText).isEmpty());
    EXPECT_TRUE(completion->text(ModelIndex(0, 0), ValueRole::ToolTip).isEmpty());

    one->addRecent(SmartColour(named("Olive")));
    const ModelIndex recentRow = other->index(2, 0, ModelIndex());
    EXPECT_EQ(toUtf8(other->text(other->index(0, 0, recentRow), ValueRole::DisplayText)), "Olive");
    EXPECT_EQ(toUtf8(completion->text(ModelIndex(0, 0), ValueRole::DisplayText)), "Olive");
}

TEST(ColourModel, GroupModelsOnePerSection) {
    std::vector<RCPtr<Model>> models;
    ColourModelGroupModel::appendGroupModels(models);
    ASSERT_EQ(models.size(), 4U);
    auto* namedModel = dynamic_cast<ColourModelGroupModel*>(models[2].get());
    ASSERT_NE(namedModel, nullptr);
    EXPECT_EQ(namedModel->rowCount(ModelIndex()), 146);
    EXPECT_EQ(toUtf8(namedModel->text(ModelIndex(1, 0), ValueRole::DisplayText)), "AntiqueWhite");
    EXPECT_EQ(namedModel->indexOfColour(SmartColour(named("Aqua"))), ModelIndex(2, 0));
    EXPECT_FALSE(namedModel->indexOfColour(SmartColour(Colour{0, 255, 255, 255})).isValid());  // fixed, not bound
    EXPECT_EQ(namedModel->colourAt(ModelIndex(-1, 0)).source(), invalidColourSource());
    EXPECT_EQ(namedModel->colourAt(ModelIndex(145, 0)).source(), named("YellowGreen"));
}

}  // namespace
}  // namespace vorn::gui::wx
