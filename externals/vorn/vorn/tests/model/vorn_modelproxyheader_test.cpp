#include <gtest/gtest.h>

#include "testsupport/modeltesting.h"
#include "vorn/base/vorn_headeritem.h"
#include "vorn/model/vorn_modelproxyheader.h"
#include "vorn/model/vorn_standarditemmodel.h"

using testsupport::SignalRecorder;
using vorn::ModelIndex;
using vorn::ModelProxyHeader;
using vorn::String;
using Lines = std::vector<std::string>;

namespace {
// Five columns titled C0..C4 and rows with row headers R0..R9.
struct HeaderSource : testsupport::ListModel {
    int columns = 5;
    int columnCount(const ModelIndex&) const override { return columns; }
    String columnHeaderText(int column, const ModelIndex&) const override { return "C" + String::number(column); }
    String rowHeaderText(int row, const ModelIndex&) const override { return "R" + String::number(row); }
    void addColumn() {
        ++columns;
        emitColumnsInserted(ModelIndex(), columns - 1, columns - 1);
        notifyAllChanged();
    }
};
}  // namespace

TEST(ModelProxyHeader, ShowsHeadersInOneRowOrOneColumn) {
    HeaderSource source;
    for (int i = 0; i < 10; ++i) {
        source.rows.push_back({"x", i});
    }
    ModelProxyHeader columns(ModelProxyHeader::horizontal);
    columns.setSource(&source);
    EXPECT_EQ(columns.rowCount(ModelIndex()), 1);
    EXPECT_EQ(columns.columnCount(ModelIndex()), 5);
    EXPECT_EQ(columns.text(ModelIndex(0, 3), vorn::ValueRole::DisplayText), String("C3"));
    EXPECT_EQ(columns.flags(ModelIndex(0, 3)), 5u);

    ModelProxyHeader rows(ModelProxyHeader::vertical);
    rows.setSource(&source);
    EXPECT_EQ(rows.rowCount(ModelIndex()), 10);
    EXPECT_EQ(rows.columnCount(ModelIndex()), 1);
    EXPECT_EQ(rows.text(ModelIndex(7, 0), vorn::ValueRole::DisplayText), String("R7"));

    SignalRecorder columnEvents(columns);
    SignalRecorder rowEvents(rows);
    source.addColumn();
    EXPECT_EQ(columnEvents.take(), (Lines{"sourceChanged", "changed", "changed"}));
    EXPECT_EQ(rowEvents.take(), (Lines{"changed"}));  // only the source's own changed
}

TEST(ModelProxyHeader, WithoutSourceOneEmptyCell) {
    ModelProxyHeader header(ModelProxyHeader::horizontal);
    EXPECT_EQ(header.rowCount(ModelIndex()), 1);
    EXPECT_EQ(header.columnCount(ModelIndex()), 1);
    EXPECT_TRUE(header.text(ModelIndex(0, 0), vorn::ValueRole::DisplayText).isEmpty());
    EXPECT_TRUE(header.selectionToRoot(vorn::ModelSelection(ModelIndex(0, 0))).isEmpty());
}

TEST(HeaderItem, NativeRecordTable) {
    using H = vorn::HeaderItem;
    struct Case {
        H item;
        bool themed;
        std::uint32_t mask;
        std::uint32_t format;
        std::uint32_t state;
    };
    H full;
    full.given = H::TextGiven | H::ImageGiven | H::AlignmentGiven;
    full.text = "Name";
    full.sortIndicator = H::SortUp;
    full.alignment = H::Centred;
    H focused;
    focused.given = H::StateGiven;
    focused.focused = true;
    focused.sortIndicator = H::SortDown;
    H right;
    right.given = H::AlignmentGiven;
    right.alignment = H::Right;
    const std::vector<Case> cases{
        {full, false, 0x26, 0x4C02, 0}, {full, true, 0x26, 0xCC02, 0}, {focused, false, 0x204, 0x4200, 1},
        {right, false, 0x4, 0x4001, 0}, {H{}, false, 0x4, 0x4000, 0},
    };
    for (const Case& c : cases) {
        const vorn::NativeHeaderItem native = vorn::toNativeHeaderItem(c.item, c.themed);
        EXPECT_EQ(native.mask, c.mask);
        EXPECT_EQ(native.format, c.format);
        EXPECT_EQ(native.state, c.state);
    }
    const vorn::NativeHeaderItem named = vorn::toNativeHeaderItem(full, false);
    EXPECT_EQ(named.textLength, 4);
    vorn::NativeHeaderItem plain;
    vorn::addFocusedState(0x1, plain);
    EXPECT_EQ(plain.state, 1u);
}
