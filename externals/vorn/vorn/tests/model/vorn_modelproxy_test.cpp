#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>

#include "testsupport/modeltesting.h"
#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/base/vorn_blockindexlist.h"
#include "vorn/model/vorn_modelproxyget.h"
#include "vorn/model/vorn_modelproxyhide.h"
#include "vorn/model/vorn_modelproxysort.h"

using testsupport::columnTexts;
using testsupport::ListModel;
using testsupport::SignalRecorder;
using vorn::ModelIndex;
using vorn::ModelSortMode;
using Lines = std::vector<std::string>;

namespace {

// The simplest proxy: rows one to one.
struct IdentityProxy : vorn::ModelProxy {
    ModelIndex mapToSource(const ModelIndex& index) const override { return source() ? index : ModelIndex(); }
    ModelIndex mapFromSource(const ModelIndex& index) const override { return index; }
};

// A proxy that shows only even source rows, to see the base translate.
struct EvenRowsProxy : vorn::ModelProxy {
    ModelIndex mapToSource(const ModelIndex& index) const override {
        return index.isValid() ? ModelIndex(index.row() * 2, index.column()) : index;
    }
    ModelIndex mapFromSource(const ModelIndex& index) const override {
        return index.isValid() && index.row() % 2 == 0 ? ModelIndex(index.row() / 2, index.column()) : ModelIndex();
    }
};

std::unique_ptr<ListModel> makeSource(std::initializer_list<std::pair<const char*, int>> rows) {
    auto model = std::make_unique<ListModel>();
    for (const auto& [name, value] : rows) {
        model->rows.push_back({name, value});
    }
    return model;
}

}  // namespace

TEST(ModelProxy, WithoutSourceAnswersDefaults) {
    IdentityProxy proxy;
    SignalRecorder recorder(proxy);
    EXPECT_EQ(proxy.rowCount(ModelIndex()), 0);
    EXPECT_EQ(proxy.columnCount(ModelIndex()), 1);
    EXPECT_EQ(proxy.flags(ModelIndex(0, 0)), 7u);
    proxy.setSource(nullptr);
    EXPECT_EQ(recorder.take(), (Lines{"sourceChanged null", "changed"}));
}

TEST(ModelProxy, FollowsSourceOnceAndForgetsItWhenItDies) {
    auto source = makeSource({{"a", 1}, {"b", 2}});
    EvenRowsProxy proxy;
    proxy.setSource(source.get());
    proxy.setSource(source.get());
    SignalRecorder recorder(proxy);
    EXPECT_EQ(proxy.text(ModelIndex(0, 0), vorn::ValueRole::DisplayText), vorn::String("a"));
    EXPECT_EQ(proxy.flags(ModelIndex()), 0u);  // an invalid index through a proxy

    source->insert(0, {"x", 0});  // one row, maps to proxy row 0
    source->insert(1, {"y", 0});  // odd source row: no counterpart
    source->setValue(1, 5);       // a change of a hidden row
    source->erase(0);
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 0-0", "changed", "changed", "changed"}));

    source.reset();
    EXPECT_EQ(proxy.rowCount(ModelIndex()), 0);
    EXPECT_TRUE(proxy.text(ModelIndex(0, 0), vorn::ValueRole::DisplayText).isEmpty());
}

TEST(ModelProxySort, TransparentWithoutModeAndResetsWhileSorting) {
    auto source = makeSource({{"c", 3}, {"a", 1}, {"b", 2}});
    vorn::ModelProxySort proxy;
    proxy.setSource(source.get());
    SignalRecorder recorder(proxy);
    EXPECT_EQ(proxy.mapToSource(ModelIndex(1, 0)), ModelIndex(1, 0));
    source->append("d", 0);
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 3-3", "changed"}));

    proxy.setSort(1, ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_EQ(proxy.mapFromSource(ModelIndex(0, 1)), ModelIndex(3, 1));
    recorder.take();
    source->erase(0);  // the source's own changed follows its rowsRemoved
    EXPECT_EQ(recorder.take(), (Lines{"reset", "changed", "changed"}));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"d", "a", "b"}));
    source->setValue(2, -1);  // the order follows a changed value
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"d", "a", "b"}));
    EXPECT_EQ(recorder.take(), (Lines{"changed 0:1"}));
    EXPECT_EQ(proxy.mapToSource(ModelIndex(9, 0)).row(), -1);
}

TEST(ModelProxySort, EqualRowsKeepTheirOrderInBothDirections) {
    auto source = makeSource({{"a", 1}, {"b", 2}, {"c", 1}, {"d", 2}});
    vorn::ModelProxySort proxy;
    proxy.setSource(source.get());
    proxy.setSort(1, ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "c", "b", "d"}));
    proxy.setSort(1, ModelSortMode::Descending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST(ModelProxySort, PolicySortsInsteadOnTheNextRebuild) {
    const testsupport::ReverseSortPolicy reverse;
    auto source = makeSource({{"a", 1}, {"b", 2}, {"c", 3}});
    vorn::ModelProxySort proxy;
    proxy.setSource(source.get());
    proxy.setSort(1, ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "b", "c"}));
    proxy.setSortPolicy(&reverse);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "b", "c"}));
    proxy.setSort(1, ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ModelProxySort, SortStateTextRoundTripsAndAppliesOnlyChanges) {
    auto source = makeSource({{"c", 3}, {"a", 1}, {"b", 2}});
    vorn::ModelProxySort saved;
    saved.setSort(1, ModelSortMode::Descending);
    const vorn::String text = saved.sortStateText();
    const std::string xml = vorn::toUtf8(text);
    EXPECT_LT(xml.find("<sorting>"), xml.find("<col>1</col>"));
    EXPECT_LT(xml.find("<col>1</col>"), xml.find("<mode>2</mode>"));

    vorn::ModelProxySort proxy;
    proxy.setSource(source.get());
    SignalRecorder recorder(proxy);
    proxy.applySortStateText(text);
    EXPECT_EQ(proxy.sortColumn(), 1);
    EXPECT_EQ(proxy.sortMode(), ModelSortMode::Descending);
    EXPECT_EQ(recorder.take(), Lines{"changed"});
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"c", "b", "a"}));

    proxy.applySortStateText(text);
    EXPECT_TRUE(recorder.take().empty());
}

TEST(ModelProxySort, UnreadableSortStateTextChangesNothing) {
    const char* texts[] = {"", "<sorting><col>1</col", "<other><col>1</col><mode>1</mode></other>",
                           "<sorting><col>x</col><mode>1</mode></sorting>"};
    for (const char* text : texts) {
        vorn::ModelProxySort proxy;
        proxy.setSort(0, ModelSortMode::Ascending);
        SignalRecorder recorder(proxy);
        proxy.applySortStateText(vorn::String(text));
        EXPECT_EQ(proxy.sortColumn(), 0) << text;
        EXPECT_EQ(proxy.sortMode(), ModelSortMode::Ascending) << text;
        EXPECT_TRUE(recorder.take().empty()) << text;
    }
}

TEST(ModelProxySort, StateSettingKeepsTheSortAndOutlivesTheProxy) {
    std::shared_ptr<vorn::SettingsProperty> property;
    vorn::Variant stored;
    {
        vorn::ModelProxySort proxy;
        proxy.setSort(2, ModelSortMode::Ascending);
        property = proxy.stateSetting(vorn::String("grid/sort"));
        EXPECT_EQ(property->key(), vorn::String("grid/sort"));
        stored = property->getValue();
        EXPECT_EQ(stored, vorn::Variant(proxy.sortStateText()));

        vorn::ModelProxySort other;
        other.stateSetting(vorn::String("grid/sort"))->setValue(stored);
        EXPECT_EQ(other.sortColumn(), 2);
        EXPECT_EQ(other.sortMode(), ModelSortMode::Ascending);
    }
    EXPECT_FALSE(property->getValue().isValid());
    property->setValue(stored);
}

TEST(ModelProxySort, ShrinkingSourceKeepsRelativeOrderBeforeResort) {
    struct Keep : vorn::ModelSortPolicy {
        void sort(const vorn::Model*, vorn::BlockIndexList&, int, ModelSortMode) const override {}
    } keep;
    auto source = makeSource({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}});
    vorn::ModelProxySort proxy;
    proxy.setSource(source.get());
    proxy.setSortPolicy(&keep);
    proxy.setSort(0, ModelSortMode::Ascending);
    proxy.ensureSorted();
    // Give the order 4, 0, 3, 1, 2 through the selection mapping of rows.
    struct Fixed : vorn::ModelSortPolicy {
        void sort(const vorn::Model*, vorn::BlockIndexList& order, int, ModelSortMode) const override {
            if (order.size() == 5) {
                order.assign({4, 0, 3, 1, 2});
            }
        }
    } fixed;
    proxy.setSortPolicy(&fixed);
    proxy.setSort(0, ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"e", "a", "d", "b", "c"}));
    source->rows.resize(3);
    proxy.setSort(0, ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(BlockIndexList, GrowsInBlocksAndErases) {
    vorn::BlockIndexList list(4);
    list.resize(10);
    for (std::size_t i = 0; i < 10; ++i) {
        list[i] = static_cast<std::int32_t>(9 - i);
    }
    EXPECT_EQ(list.capacity(), 12u);
    EXPECT_EQ(list.removeFrom(6), 6u);
    list.erase(6, 10);
    std::vector<std::int32_t> rows;
    list.copyTo(rows);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{5, 4, 3, 2, 1, 0}));
    list.erase(1, 3);
    list.copyTo(rows);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{5, 2, 1, 0}));
    EXPECT_THROW(list.erase(3, 1), std::range_error);
    EXPECT_EQ(list.size(), 4u);
}

TEST(ModelProxyHide, FiltersAndNotifiesOnlyOnChange) {
    auto source = makeSource({{"a", 1}, {"b", 2}, {"c", 3}});
    vorn::ModelProxyHide proxy;
    proxy.setSource(source.get());
    SignalRecorder recorder(proxy);
    proxy.setFilter([](vorn::Model*, int) { return false; });
    EXPECT_TRUE(recorder.take().empty());  // setFilter alone shows nothing new
    proxy.refilter();
    EXPECT_EQ(recorder.take(), (Lines{"changed"}));
    proxy.refilter();
    EXPECT_TRUE(recorder.take().empty());

    proxy.setFilter([&](vorn::Model*, int row) { return source->rows[static_cast<std::size_t>(row)].value % 2 == 0; });
    proxy.refilter();
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "c"}));
    recorder.take();

    source->append("d", 5);
    // The pass that shows d notifies inside the reset; the source's own
    // changed follows its rowsInserted.
    EXPECT_EQ(recorder.take(), (Lines{"aboutToReset", "changed", "reset", "changed", "changed"}));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "c", "d"}));

    source->setValue(0, 3);  // stays visible: the change maps to proxy row 0
    EXPECT_EQ(recorder.take(), (Lines{"changed 0:1"}));
    source->setValue(1, 4);  // b hidden stays hidden: nothing for it
    EXPECT_TRUE(recorder.take().empty());

    proxy.setEnabled(false);
    recorder.take();
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"a", "b", "c", "d"}));
    source->append("e", 6);
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 4-4", "changed"}));
}

// Randomised edits of a source checked against a plain reference of what
// the chain filter -> sort must show.
TEST(ModelProxyChain, RandomEditsMatchReference) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        ListModel source;
        vorn::ModelProxyHide filter;
        vorn::ModelProxySort sort;
        const int hideModulo = 2 + round % 3;
        filter.setFilter([&source, hideModulo](vorn::Model*, int row) {
            return source.rows[static_cast<std::size_t>(row)].value % hideModulo == 0;
        });
        filter.setSource(&source);
        sort.setSource(&filter);
        const ModelSortMode mode = round % 2 == 0 ? ModelSortMode::Ascending : ModelSortMode::Descending;
        sort.setSort(1, mode);
        for (int step = 0; step < 60; ++step) {
            const int n = static_cast<int>(source.rows.size());
            const int kind = n == 0 ? 0 : static_cast<int>(random() % 3);
            const int value = static_cast<int>(random() % 20);
            if (kind == 0) {
                source.insert(n == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n + 1)),
                              {vorn::String::number(step), value});
            } else if (kind == 1) {
                source.erase(static_cast<int>(random() % static_cast<unsigned>(n)));
            } else {
                source.setValue(static_cast<int>(random() % static_cast<unsigned>(n)), value);
            }
            // Reference: the visible values in sorted order; the proxy rows
            // must name each visible source row once.
            std::vector<int> expected;
            for (const auto& row : source.rows) {
                if (row.value % hideModulo != 0) {
                    expected.push_back(row.value);
                }
            }
            std::sort(expected.begin(), expected.end());
            if (mode == ModelSortMode::Descending) {
                std::reverse(expected.begin(), expected.end());
            }
            std::vector<int> shown;
            std::vector<int> sourceRows;
            for (int r = 0; r < sort.rowCount(ModelIndex()); ++r) {
                const ModelIndex root = sort.mapToRoot(sort.index(r, 1, ModelIndex()));
                ASSERT_TRUE(root.isValid());
                sourceRows.push_back(root.row());
                shown.push_back(source.rows[static_cast<std::size_t>(root.row())].value);
                EXPECT_EQ(sort.mapFromRoot(root), ModelIndex(r, 1));
            }
            ASSERT_EQ(shown, expected) << "round " << round << " step " << step;
            std::sort(sourceRows.begin(), sourceRows.end());
            EXPECT_TRUE(std::adjacent_find(sourceRows.begin(), sourceRows.end()) == sourceRows.end());
        }
    }
}

TEST(ModelProxyGet, ForwardsEverythingUnchangedAndRefusesOtherTypes) {
    auto source = makeSource({{"a", 1}, {"b", 2}, {"c", 3}});
    vorn::ModelProxyGet<ListModel> proxy;
    SignalRecorder recorder(proxy);
    proxy.setSource(source.get());
    EXPECT_EQ(recorder.take(), (Lines{"sourceChanged", "rowsInserted 0-2", "changed"}));
    source->insert(1, {"x", 0});
    source->erase(0);
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 1-1", "changed", "rowsRemoved 0-0", "changed"}));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"x", "b", "c"}));

    IdentityProxy other;
    EXPECT_THROW(proxy.setSource(&other), std::bad_cast);
    EXPECT_EQ(proxy.typedSource(), nullptr);
    EXPECT_EQ(proxy.rowCount(ModelIndex()), 0);

    ListModel empty;
    proxy.setSource(&empty);
    EXPECT_EQ(recorder.take(), (Lines{"sourceChanged", "changed"}));
}

TEST(ModelProxySort, SelectionsAndHeadersThroughTheProxy) {
    struct Titled : ListModel {
        vorn::String columnHeaderText(int column, const ModelIndex&) const override {
            return column == 0 ? "Name" : "Value";
        }
    };
    Titled source;
    for (const auto& [name, value] : {std::pair{"c", 3}, std::pair{"a", 1}, std::pair{"b", 2}}) {
        source.rows.push_back({name, value});
    }
    vorn::ModelProxySort proxy;
    proxy.setSource(&source);
    proxy.setSort(1, ModelSortMode::Descending);
    EXPECT_EQ(proxy.columnHeaderData(ModelIndex(-1, 1), vorn::ValueRole::DisplayText).toString(),
              vorn::String("Value"));

    vorn::ModelSelection shown(ModelIndex(0, 0));  // proxy row 0 is source row 0 ("c", 3)
    shown.add(ModelIndex(2, 0));                   // proxy row 2 is source row 1 ("a", 1)
    shown.add(ModelIndex(7, 0));                   // beyond the rows: dropped
    const vorn::ModelSelection inSource = proxy.selectionToRoot(shown);
    ASSERT_EQ(inSource.count(), 2);
    EXPECT_EQ(inSource.at(0), ModelIndex(0, 0));
    EXPECT_EQ(inSource.at(1), ModelIndex(1, 0));
    const vorn::ModelSelection back = proxy.selectionFromRoot(inSource);
    EXPECT_EQ(back.at(0), ModelIndex(0, 0));
    EXPECT_EQ(back.at(1), ModelIndex(2, 0));
    EXPECT_EQ(proxy.rootModel(), &source);
    EXPECT_EQ(proxy.mapToModel(ModelIndex(2, 1), &source), ModelIndex(1, 1));
    EXPECT_EQ(proxy.mapFromModel(&source, ModelIndex(1, 1)), ModelIndex(2, 1));
}
