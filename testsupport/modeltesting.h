#pragma once

// Helpers shared by the model tests: a small editable list model and a
// recorder of a model's signals.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vorn/model/vorn_model.h"
#include "vorn/model/vorn_modelsortpolicy.h"

namespace testsupport {

using vorn::GuardedObject;
using vorn::Model;
using vorn::ModelIndex;
using vorn::ModelSelection;
using vorn::String;
using vorn::ValueRole;
using vorn::Variant;

// A flat list of (name, value) rows in two columns, announcing its changes
// in the order every model keeps.
class ListModel : public Model {
public:
    struct Row {
        String name;
        int value;
    };

    std::vector<Row> rows;

    int rowCount(const ModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const ModelIndex&) const override { return 2; }
    String text(const ModelIndex& index, int role) const override {
        if (!inRange(index) || role != ValueRole::DisplayText) {
            return String();
        }
        const Row& row = rows[static_cast<std::size_t>(index.row())];
        return index.column() == 0 ? row.name : String::number(row.value);
    }
    Variant data(const ModelIndex& index, int role) const override {
        if (inRange(index) && index.column() == 1 && role == ValueRole::SortValue) {
            return Variant(rows[static_cast<std::size_t>(index.row())].value);
        }
        return Variant();
    }
    bool setData(const ModelIndex& index, int role, const Variant& value) override {
        if (!inRange(index) || role != ValueRole::Value) {
            return false;
        }
        rows[static_cast<std::size_t>(index.row())].value = value.toInt();
        notifyChanged(ModelSelection(index));
        return true;
    }

    void insert(int at, Row row) {
        rows.insert(rows.begin() + at, std::move(row));
        emitRowsInserted(ModelIndex(), at, at);
        notifyAllChanged();
    }
    void append(const char* name, int value) { insert(static_cast<int>(rows.size()), Row{name, value}); }
    void erase(int at) {
        rows.erase(rows.begin() + at);
        emitRowsRemoved(ModelIndex(), at, at);
        notifyAllChanged();
    }
    void setValue(int at, int value) { setData(index(at, 1, ModelIndex()), ValueRole::Value, Variant(value)); }
    void rebuild(std::vector<Row> newRows) {
        emitAboutToReset();
        rows = std::move(newRows);
        emitResetAndChanged();
    }

private:
    bool inRange(const ModelIndex& index) const {
        return index.row() >= 0 && static_cast<std::size_t>(index.row()) < rows.size();
    }
};

// A sort policy that only reverses the order it is given, so a test sees
// whether and when the proxy asked its policy.
struct ReverseSortPolicy : vorn::ModelSortPolicy {
    void sort(const vorn::Model*, vorn::BlockIndexList& order, int, vorn::ModelSortMode) const override {
        std::vector<std::int32_t> rows;
        order.copyTo(rows);
        std::reverse(rows.begin(), rows.end());
        order.assign(rows);
    }
};

// Records every signal of a model as a line of text, in emission order.
class SignalRecorder : public GuardedObject {
public:
    explicit SignalRecorder(Model& model) {
        model.changed().connect(this, &SignalRecorder::onChanged);
        model.rowsInserted().connect([this](const ModelIndex& p, int f, int l) { range("rowsInserted", p, f, l); },
                                     this);
        model.rowsRemoved().connect([this](const ModelIndex& p, int f, int l) { range("rowsRemoved", p, f, l); }, this);
        model.columnsInserted().connect(
            [this](const ModelIndex& p, int f, int l) { range("columnsInserted", p, f, l); }, this);
        model.columnsRemoved().connect([this](const ModelIndex& p, int f, int l) { range("columnsRemoved", p, f, l); },
                                       this);
        model.aboutToReset().connect([this] { lines.push_back("aboutToReset"); }, this);
        model.reset().connect([this] { lines.push_back("reset"); }, this);
        model.sourceChanged().connect(
            [this](Model*, Model* source) {
                lines.push_back(source != nullptr ? "sourceChanged" : "sourceChanged null");
            },
            this);
    }

    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;

private:
    void onChanged(const ModelSelection& selection) {
        std::string line = "changed";
        for (const ModelIndex& index : selection.indexes()) {
            line += ' ' + std::to_string(index.row()) + ':' + std::to_string(index.column());
        }
        lines.push_back(line);
    }
    void range(const char* name, const ModelIndex& parent, int first, int last) {
        lines.push_back(std::string(name) + (parent.isValid() ? " child " : " ") + std::to_string(first) + "-" +
                        std::to_string(last));
    }
};

// The display texts of one column under the root, top to bottom.
inline std::vector<std::string> columnTexts(const Model& model, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < model.rowCount(ModelIndex()); ++r) {
        texts.push_back(toUtf8(model.text(model.index(r, column, ModelIndex()), ValueRole::DisplayText)));
    }
    return texts;
}

}  // namespace testsupport
