#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "testsupport/modeltesting.h"
#include "vorn/model/vorn_modelproxysort.h"
#include "vorn/model/vorn_randomaccessmodel.h"

using testsupport::columnTexts;
using testsupport::SignalRecorder;
using vorn::ModelIndex;
using vorn::ModelSelection;
using vorn::String;
using Lines = std::vector<std::string>;

namespace {

struct Person {
    String name;
    int age = 0;
};

// Field traits: a name column (sortable through getDisplayText) and an
// editable age column flagged for the special background.
struct PersonTraits : vorn::FieldTraits<PersonTraits, Person> {
    PersonTraits() {
        addColumn(&PersonTraits::nameColumn);
        addColumn(&PersonTraits::ageColumn);
        setSpecialBackground(vorn::Colour{1, 2, 3, 255});
    }
    void nameColumn(Column& c) {
        c.title = "Name";
        c.headerTip = "Who";
        c.columnId = 10;
        c.textFunction = [](const Person& p) { return p.name; };
    }
    void ageColumn(Column& c) {
        c.title = "Age";
        c.columnId = 11;
        c.flags = vorn::ModelFlag::SpecialBackground;
        c.bindValue(
            vorn::ValueRole::Value, [](const Person& p) { return vorn::Variant(p.age); },
            [](Person& p, const vorn::Variant& v) {
                p.age = v.toInt();
                return true;
            });
    }
    String getDisplayText(const Person& p, int, int) const { return p.name; }
};

// Hand-written traits that keep the default getDisplayText.
struct PlainTraits : vorn::ModelTraits<Person> {
    String text(const Person& p, const ModelIndex&, int role) const {
        return role == vorn::ValueRole::DisplayText ? p.name : String();
    }
};

using PersonModel = vorn::VectorModel<Person, PersonTraits>;

struct PeopleFixture : ::testing::Test {
    PersonModel model;
    void SetUp() override {
        for (const char* name : {"A0", "A1", "A2", "A3", "A4"}) {
            model.items().push_back({name, 0});
        }
    }
};

}  // namespace

TEST_F(PeopleFixture, TextsValuesFlagsHeadersAndColours) {
    EXPECT_EQ(model.columnCount(ModelIndex()), 2);
    EXPECT_EQ(model.text(ModelIndex(1, 0), vorn::ValueRole::DisplayText), String("A1"));
    EXPECT_EQ(model.text(ModelIndex(1, 0), vorn::ValueRole::ToolTip), String("A1"));
    EXPECT_EQ(model.text(ModelIndex(1, 1), vorn::ValueRole::DisplayText), String("0"));
    EXPECT_EQ(model.flags(ModelIndex(1, 5)), 7u);
    EXPECT_EQ(model.flags(ModelIndex(9, 0)), 0u);
    EXPECT_EQ(model.data(ModelIndex(-1, 0), vorn::ValueRole::ColumnId).toInt(), 10);
    EXPECT_EQ(model.data(ModelIndex(-1, 4), vorn::ValueRole::ColumnId).toInt(), -1);
    EXPECT_EQ(model.columnHeaderData(ModelIndex(-1, 0), vorn::ValueRole::ToolTip).toString(), String("Who"));
    EXPECT_EQ(model.columnHeaderText(1, ModelIndex()), String("Age"));
    vorn::Colour colour{};
    EXPECT_FALSE(model.colour(ModelIndex(0, 0), vorn::ValueRole::BackgroundColour, colour));
    EXPECT_TRUE(model.colour(ModelIndex(0, 1), vorn::ValueRole::BackgroundColour, colour));
    EXPECT_EQ(colour, (vorn::Colour{1, 2, 3, 255}));
}

TEST_F(PeopleFixture, SetDataAndTheNewItemTemplate) {
    SignalRecorder recorder(model);
    EXPECT_TRUE(model.setData(ModelIndex(2, 1), vorn::ValueRole::Value, vorn::Variant(42)));
    EXPECT_EQ(model.at(2).age, 42);
    EXPECT_EQ(recorder.take(), (Lines{"changed 2:1"}));
    EXPECT_FALSE(model.setData(ModelIndex(5, 1), vorn::ValueRole::Value, vorn::Variant(1)));
    EXPECT_TRUE(recorder.take().empty());
    model.setNewItemTemplate(std::make_unique<Person>(Person{"new", 0}));
    EXPECT_TRUE(model.setData(ModelIndex(5, 1), vorn::ValueRole::Value, vorn::Variant(7)));
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 5-5", "changed", "changed 5:1"}));
    EXPECT_EQ(model.at(5).age, 7);
}

TEST_F(PeopleFixture, MoveRowsTable) {
    struct Case {
        std::vector<int> rows;
        int target;
        std::vector<std::string> order;
        int answer;
    };
    const std::vector<Case> cases{
        {{1, 3}, 0, {"A1", "A3", "A0", "A2", "A4"}, 0},
        {{1, 3}, -1, {"A0", "A2", "A4", "A1", "A3"}, 3},
        {{1, 2}, 2, {"A0", "A1", "A2", "A3", "A4"}, 1},
        {{}, 0, {"A0", "A1", "A2", "A3", "A4"}, -1},
    };
    for (const Case& c : cases) {
        PersonModel m;
        for (const char* name : {"A0", "A1", "A2", "A3", "A4"}) {
            m.items().push_back({name, 0});
        }
        ModelSelection s;
        for (int row : c.rows) {
            s.add(ModelIndex(row, 0));
        }
        EXPECT_EQ(m.moveRows(s, c.target), c.answer);
        EXPECT_EQ(columnTexts(m, 0), c.order);
    }
}

TEST_F(PeopleFixture, MoveSelectionIsAllOrNothing) {
    ModelSelection top(ModelIndex(0, 0));
    top.add(ModelIndex(2, 0));
    EXPECT_FALSE(model.moveSelection(top, -1));
    EXPECT_TRUE(model.moveSelection(top, 1));
    EXPECT_EQ(columnTexts(model, 0), (std::vector<std::string>{"A1", "A0", "A3", "A2", "A4"}));
    EXPECT_FALSE(model.moveSelection(ModelSelection(ModelIndex(4, 0)), 1));
}

TEST_F(PeopleFixture, RemoveSelectionFromTheBottomAndClear) {
    SignalRecorder recorder(model);
    ModelSelection s(ModelIndex(2, 0));
    s.add(ModelIndex(2, 1));
    s.add(ModelIndex(0, 0));
    EXPECT_TRUE(model.removeSelection(s));
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 2-2", "rowsRemoved 0-0", "changed"}));
    model.clear();
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 0-2", "changed"}));
    model.clear();
    EXPECT_EQ(recorder.take(), (Lines{"changed"}));
}

TEST(RandomAccessModelSort, OrdersByDisplayTextWithoutRegardToCase) {
    PersonModel model;
    for (const char* name : {"gamma", "alpha", "Beta"}) {
        model.append({name, 0});
    }
    vorn::ModelProxySort proxy;
    proxy.setSource(&model);
    proxy.setSortPolicy(&model);
    proxy.setSort(0, vorn::ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"alpha", "Beta", "gamma"}));
    proxy.setSort(0, vorn::ModelSortMode::Descending);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"gamma", "Beta", "alpha"}));

    // Through a proxy over the proxy: row numbers are the inner proxy's.
    vorn::ModelProxySort outer;
    outer.setSource(&proxy);
    outer.setSortPolicy(&model);
    outer.setSort(0, vorn::ModelSortMode::Ascending);
    EXPECT_EQ(columnTexts(outer, 0), (std::vector<std::string>{"alpha", "Beta", "gamma"}));
}

// Random names sorted up, then down from that order, directly and through a
// proxy whose rows are not the model's: the order of a stable sort over the
// text comparison, each row's text built once per sort.
TEST(RandomAccessModelSort, OrdersAsTheStableSortOverTheTexts) {
    struct CountedTraits : vorn::ModelTraits<Person> {
        mutable std::size_t built = 0;
        String getDisplayText(const Person& p, int, int) const {
            ++built;
            return p.name;
        }
    };
    struct Reverse : vorn::ModelSortPolicy {
        void sort(const vorn::Model*, vorn::BlockIndexList& order, int, vorn::ModelSortMode) const override {
            std::vector<std::int32_t> rows;
            order.copyTo(rows);
            std::reverse(rows.begin(), rows.end());
            order.assign(rows);
        }
    } reverse;
    const char* names[] = {"abc", "ABC", "Abc", "abcd", "b", "B", "", "\xc3\xa9", "\xc3\x89", "a"};
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        vorn::VectorModel<Person, CountedTraits> model;
        const std::size_t n = random() % 60;
        for (std::size_t i = 0; i < n; ++i) {
            model.items().push_back({String::fromUtf8(names[random() % 10]), 0});
        }
        vorn::ModelProxySort inner;
        inner.setSource(&model);
        inner.setSortPolicy(&reverse);
        inner.setSort(0, vorn::ModelSortMode::Ascending);
        const bool throughProxy = seed % 2 == 0;
        const vorn::Model& source = throughProxy ? static_cast<const vorn::Model&>(inner) : model;
        vorn::ModelProxySort proxy;
        proxy.setSource(throughProxy ? static_cast<vorn::Model*>(&inner) : &model);
        proxy.setSortPolicy(&model);
        const auto textOf = [&](std::int32_t row) {
            return model.at(source.mapToModel(ModelIndex(row, 0), &model).row()).name;
        };
        std::vector<std::int32_t> expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        for (vorn::ModelSortMode mode : {vorn::ModelSortMode::Ascending, vorn::ModelSortMode::Descending}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " mode " + std::to_string(static_cast<int>(mode)));
            const int sign = mode == vorn::ModelSortMode::Ascending ? 1 : -1;
            std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
                return sign * vorn::compareNoCase(textOf(a), textOf(b)) < 0;
            });
            model.traits().built = 0;
            proxy.setSort(0, mode);
            std::vector<std::int32_t> rows;
            for (int p = 0; p < proxy.rowCount(ModelIndex()); ++p) {
                rows.push_back(proxy.mapToSource(ModelIndex(p, 0)).row());
            }
            EXPECT_EQ(rows, expected);
            EXPECT_EQ(model.traits().built, n < 2 ? 0 : n);
        }
    }
}

TEST(RandomAccessModelSort, DefaultTraitsRaiseOnlyWhenComparing) {
    vorn::VectorModel<Person, PlainTraits> model;
    vorn::BlockIndexList order;
    order.resize(1);
    order[0] = 0;
    model.append({"x", 0});
    model.sort(&model, order, 0, vorn::ModelSortMode::Ascending);  // one row: nothing asked
    model.append({"y", 0});
    order.resize(2);
    order[0] = 1;
    order[1] = 0;
    model.sort(&model, order, 0, vorn::ModelSortMode::None);
    EXPECT_THROW(model.sort(&model, order, 0, vorn::ModelSortMode::Ascending), vorn::InternalException);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
}
