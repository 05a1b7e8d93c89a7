#include <gtest/gtest.h>

#include "testsupport/modeltesting.h"
#include "vorn/model/vorn_modelproxybackinserter.h"
#include "vorn/model/vorn_modelproxyindexlist.h"
#include "vorn/model/vorn_modelproxysort.h"
#include "vorn/model/vorn_standarditemmodel.h"

using testsupport::columnTexts;
using testsupport::SignalRecorder;
using vorn::ModelIndex;
using vorn::RCPtr;
using vorn::StandardItemModel;
using vorn::StandardModelItem;
using vorn::String;
using Lines = std::vector<std::string>;

namespace {
RCPtr<StandardModelItem> item(const char* text) {
    return RCPtr<StandardModelItem>(new StandardModelItem(String(text)));
}
}  // namespace

TEST(StandardItemModel, CellsColumnsAndHeaders) {
    StandardItemModel model;
    EXPECT_EQ(model.columnCount(ModelIndex()), 1);
    EXPECT_TRUE(model.columnHeaderText(0, ModelIndex()).isEmpty());
    model.append(item("plain"));
    auto row = item("unused");
    row->appendColumnItem(item("c0"));
    row->appendColumnItem(item("c1"));
    model.append(row);
    model.setHeaderLabels({"A", "B"});
    EXPECT_EQ(model.columnHeaderText(1, ModelIndex()), String("B"));
    EXPECT_EQ(model.text(ModelIndex(0, 0), vorn::ValueRole::DisplayText), String("plain"));
    EXPECT_FALSE(model.data(ModelIndex(0, 1), vorn::ValueRole::DisplayText).isValid());
    EXPECT_EQ(model.text(ModelIndex(1, 1), vorn::ValueRole::DisplayText), String("c1"));
    EXPECT_EQ(model.flags(ModelIndex(5, 0)), 0u);
    EXPECT_EQ(model.rowSpan(ModelIndex(5, 0)), 1);

    SignalRecorder recorder(model);
    EXPECT_TRUE(model.setData(ModelIndex(1, 0), vorn::ValueRole::ToolTip, vorn::Variant(String("tip"))));
    EXPECT_FALSE(model.setData(ModelIndex(0, 1), vorn::ValueRole::ToolTip, vorn::Variant(String("no cell"))));
    EXPECT_EQ(recorder.take(), (Lines{"changed 1:0"}));
    EXPECT_EQ(model.text(ModelIndex(1, 0), vorn::ValueRole::ToolTip), String("tip"));
}

TEST(StandardItemModel, FindRemoveAndSort) {
    StandardItemModel model;
    for (const char* text : {"b", "A", "c"}) {
        model.append(item(text));
    }
    EXPECT_EQ(model.findText("a", vorn::ValueRole::DisplayText, false).row(), 1);
    EXPECT_FALSE(model.findText("a", vorn::ValueRole::DisplayText, true).isValid());

    vorn::ModelProxySort proxy;
    proxy.setSource(&model);
    proxy.setSortPolicy(&model);
    proxy.setSort(0, vorn::ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "b", "c"}));
    proxy.setSort(0, vorn::ModelSortMode::Descending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"c", "b", "A"}));

    StandardItemModel single;
    single.append(item("only"));
    SignalRecorder recorder(single);
    EXPECT_TRUE(single.removeRow(0, ModelIndex()));
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 0-0", "changed"}));
    EXPECT_EQ(single.rowCount(ModelIndex()), 0);
    single.clear();
    EXPECT_EQ(recorder.take(), Lines{});
    single.append(item("again"));
    single.append(item("twice"));
    recorder.take();
    single.clear();
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 0-1", "changed"}));
}

TEST(ModelProxyBackInserter, ExtraRowAppendsThroughTheTemplate) {
    StandardItemModel model;
    for (const char* text : {"a", "b", "c"}) {
        model.append(item(text));
    }
    model.setNewItemTemplate(std::make_unique<RCPtr<StandardModelItem>>(item("")));
    vorn::ModelProxyBackInserter proxy;
    proxy.setSource(&model);
    EXPECT_EQ(proxy.rowCount(ModelIndex()), 4);
    EXPECT_EQ(proxy.flags(ModelIndex(3, 0)), 7u);
    EXPECT_TRUE(proxy.isExtraRow(ModelIndex(3, 2)));
    EXPECT_FALSE(proxy.isExtraRow(ModelIndex(2, 2)));

    SignalRecorder recorder(proxy);
    EXPECT_TRUE(proxy.setData(ModelIndex(3, 0), vorn::ValueRole::DisplayText, vorn::Variant(String("typed"))));
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 3-3", "changed", "changed 3:0"}));
    EXPECT_EQ(model.text(ModelIndex(3, 0), vorn::ValueRole::DisplayText), String("typed"));
    EXPECT_EQ(proxy.extraRowIndex(), ModelIndex(4, 0));
}

TEST(ModelProxyIndexList, ListsChosenIndexes) {
    StandardItemModel model;
    for (int i = 0; i < 8; ++i) {
        model.append(item(vorn::toAnsi(String::number(i)).c_str()));
    }
    vorn::ModelProxyIndexList list;
    list.setSource(&model);
    list.indexes() = {ModelIndex(7, 0), ModelIndex(2, 0)};
    EXPECT_EQ(list.text(ModelIndex(0, 0), vorn::ValueRole::DisplayText), String("7"));
    EXPECT_EQ(list.mapFromSource(ModelIndex(2, 0)), ModelIndex(1, 0));
    EXPECT_FALSE(list.mapFromSource(ModelIndex(5, 0)).isValid());
    SignalRecorder recorder(list);
    list.setSource(&model);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(recorder.take().empty());
}
