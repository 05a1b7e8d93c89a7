#pragma once

#include <functional>
#include <map>
#include <vector>

#include "vorn/base/vorn_colourrgba.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/model/vorn_model.h"

namespace vorn {

// The column description a list model reads its rows through. Hand-written
// traits derive from it and answer what they need; everything else has a
// plain default. getDisplayText serves the row sorting of random-access
// models; traits that cannot be sorted keep the default, which raises.
template <class Item>
class ModelTraits {
public:
    int columnCount() const { return 1; }
    String columnHeaderText(int) const { return String(); }
    String text(const Item&, const ModelIndex&, int) const { return String(); }
    Variant value(const Item&, const ModelIndex&, int) const { return Variant(); }
    Variant headerValue(int, int) const { return Variant(); }
    // Header data other than the display text (tips, column ids).
    Variant headerData(int, int) const { return Variant(); }
    ModelFlags flags(const Item&, const ModelIndex&) const { return defaultModelFlags; }
    bool setValue(Item&, const ModelIndex&, int, const Variant&) const { return false; }
    bool colour(const Item&, const ModelIndex&, int, Colour&) const { return false; }
    String getDisplayText(const Item&, int, int) const {
        throw InternalException("ModelTraits: Unexpected function call getDisplayText");
    }
};

// One column of field traits: its header and the functions that answer its
// cells. Every dispatch tests a function for presence before calling it.
template <class Item>
struct FieldTraitsColumn {
    using TextFunction = std::function<String(const Item&)>;
    using ValueFunction = std::function<Variant(const Item&)>;
    using SetterFunction = std::function<bool(Item&, const Variant&)>;
    using ColourFunction = std::function<bool(const Item&, Colour&)>;

    String title;
    String headerTip;
    int spareInteger = -1;
    String spareText;  // a sample of the widest content, for sizing
    int columnId = -1;
    ModelFlags flags = 0;
    std::function<String()> titleFunction;
    TextFunction textFunction;
    TextFunction tipFunction;
    std::function<ModelFlags(const Item&)> flagsFunction;
    std::map<int, TextFunction> textsByRole;
    std::function<Variant(const Item&, const ModelIndex&, int)> valueFunction;
    std::function<bool(Item&, const ModelIndex&, int, const Variant&)> setFunction;
    std::function<Variant(int)> headerValueFunction;
    std::map<int, ValueFunction> valuesByRole;
    std::map<int, SetterFunction> settersByRole;
    std::map<int, ColourFunction> coloursByRole;
    int editorStyle = -1;
    bool hasDecoration = false;

    void bindValue(int role, ValueFunction getter, SetterFunction setter) {
        valuesByRole[role] = std::move(getter);
        settersByRole[role] = std::move(setter);
    }
};

// Traits described column by column; the derived class's constructor calls
// addColumn once per column.
template <class Derived, class Item>
class FieldTraits : public ModelTraits<Item> {
public:
    using Column = FieldTraitsColumn<Item>;

    int columnCount() const { return static_cast<int>(columns_.size()); }

    String columnHeaderText(int column) const {
        const Column* c = columnAt(column);
        if (c == nullptr) {
            return String();
        }
        return c->titleFunction ? c->titleFunction() : c->title;
    }

    String text(const Item& item, const ModelIndex& index, int role) const {
        const Column* c = cellColumn(index);
        if (c == nullptr) {
            return String();
        }
        if (role == ValueRole::DisplayText) {
            return c->textFunction ? c->textFunction(item) : value(item, index, ValueRole::Value).toString();
        }
        if (role == ValueRole::ToolTip) {
            return c->tipFunction ? c->tipFunction(item) : text(item, index, ValueRole::DisplayText);
        }
        const auto it = c->textsByRole.find(role);
        return it != c->textsByRole.end() && it->second ? it->second(item) : String();
    }

    Variant value(const Item& item, const ModelIndex& index, int role) const {
        const Column* c = cellColumn(index);
        if (c == nullptr) {
            return role == ValueRole::ColumnId ? Variant(-1) : Variant();
        }
        if (c->valueFunction) {
            Variant v = c->valueFunction(item, index, role);
            if (v.isValid() && !v.isNull()) {
                return v;
            }
        }
        const auto it = c->valuesByRole.find(role);
        if (it != c->valuesByRole.end() && it->second) {
            return it->second(item);
        }
        return role == ValueRole::ColumnId ? Variant(c->columnId) : Variant();
    }

    Variant headerValue(int column, int role) const {
        const Column* c = columnAt(column);
        if (c != nullptr && c->headerValueFunction) {
            Variant v = c->headerValueFunction(role);
            if (v.isValid() && !v.isNull()) {
                return v;
            }
        }
        if (role == ValueRole::ColumnId) {
            return Variant(c != nullptr ? c->columnId : -1);
        }
        return Variant();
    }

    Variant headerData(int column, int role) const {
        const Column* c = columnAt(column);
        if (c == nullptr) {
            return Variant();
        }
        if (role == ValueRole::ToolTip) {
            return Variant(c->headerTip);
        }
        return role == ValueRole::ColumnId ? Variant(c->columnId) : Variant();
    }

    ModelFlags flags(const Item& item, const ModelIndex& index) const {
        const Column* c = cellColumn(index);
        if (c == nullptr) {
            return defaultModelFlags;
        }
        return c->flagsFunction ? c->flagsFunction(item) : (c->flags | defaultModelFlags);
    }

    bool setValue(Item& item, const ModelIndex& index, int role, const Variant& v) const {
        const Column* c = cellColumn(index);
        if (c == nullptr) {
            return false;
        }
        if (c->setFunction && c->setFunction(item, index, role, v)) {
            return true;
        }
        const auto it = c->settersByRole.find(role);
        return it != c->settersByRole.end() && it->second && it->second(item, v);
    }

    bool colour(const Item& item, const ModelIndex& index, int role, Colour& out) const {
        if (const Column* c = cellColumn(index)) {
            const auto it = c->coloursByRole.find(role);
            if (it != c->coloursByRole.end() && it->second) {
                return it->second(item, out);
            }
        }
        if (role == ValueRole::BackgroundColour && specialBackground_ &&
            (flags(item, index) & ModelFlag::SpecialBackground) != 0) {
            out = *specialBackground_;
            return true;
        }
        return false;
    }

    // The background of cells flagged SpecialBackground.
    void setSpecialBackground(const Colour& colour) { specialBackground_ = std::make_shared<Colour>(colour); }

protected:
    // Appends a default column and lets fill describe it.
    void addColumn(void (Derived::*fill)(Column&)) {
        columns_.emplace_back();
        (static_cast<Derived*>(this)->*fill)(columns_.back());
    }
    void addColumn(const std::function<void(Column&)>& fill) {
        columns_.emplace_back();
        fill(columns_.back());
    }

private:
    const Column* columnAt(int column) const {
        return column >= 0 && column < columnCount() ? &columns_[static_cast<std::size_t>(column)] : nullptr;
    }
    const Column* cellColumn(const ModelIndex& index) const {
        return index.isRealColumn() ? columnAt(index.column()) : nullptr;
    }

    std::vector<Column> columns_;
    std::shared_ptr<Colour> specialBackground_;
};

}  // namespace vorn
