#pragma once

#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_colourmodelgroup.h"
#include "vorn/model/vorn_model.h"
#include "vorn/signal/vorn_rcptr.h"

namespace vorn::gui::wx {

using ColourModelGroupList = std::vector<RCPtr<ColourModelGroup>>;

// The picker's drop-down: one top-level row per section ("Custom...",
// "Default", "Recent", then the registry's groups), one child row per colour.
// A colour row's node is its section.
class ColourModel : public Model {
public:
    ColourModel();

    String text(const ModelIndex& index, int role) const override;
    int rowCount(const ModelIndex& parent) const override;
    ModelFlags flags(const ModelIndex& index) const override;
    bool hasChildren(const ModelIndex& index) const override;
    ModelIndex index(int row, int column, const ModelIndex& parent) const override;
    ModelIndex parent(const ModelIndex& index) const override;

    // Records a picked colour, refreshes the model and answers the first
    // row of Recent.
    ModelIndex addRecent(const SmartColour& colour);
    bool isGroup(const ModelIndex& index) const;
    bool isRecentColour(const ModelIndex& index) const;
    // The section's row found by identity, or the invalid index.
    ModelIndex groupRow(const ColourModelGroup* group, int column) const;

private:
    ColourModelGroup* groupAtRow(const ModelIndex& index) const;

    ColourModelGroupList groups_;
    RCPtr<ColourModelGroup> defaultEntry_;
    RCPtr<ColourModelGroup> pickerEntry_;
    ColourModelGroup* recent_;
};

// The colours of one section as a flat list: a page of the picker dialog.
class ColourModelGroupModel : public Model {
public:
    explicit ColourModelGroupModel(RCPtr<ColourModelGroup> group) : group_(std::move(group)) {}

    String text(const ModelIndex& index, int role) const override;
    int rowCount(const ModelIndex& parent) const override;

    // A default SmartColour outside the rows.
    SmartColour colourAt(const ModelIndex& index) const;
    // The first row of an equal colour, or the invalid index.
    ModelIndex indexOfColour(const SmartColour& colour) const;

    // One model over Recent, then one per registry group.
    static void appendGroupModels(std::vector<RCPtr<Model>>& models);

private:
    bool inRange(const ModelIndex& index) const { return index.row() >= 0 && index.row() < group_->count(); }

    RCPtr<ColourModelGroup> group_;
};

// Every recent and registry colour one after another, for completing typed
// colour names. Counts are read anew on each call, so the rows follow the
// recent list as it grows.
class ColourModelAutoComplete : public Model {
public:
    ColourModelAutoComplete();

    int rowCount(const ModelIndex& parent) const override;
    String text(const ModelIndex& index, int role) const override;
    ModelFlags flags(const ModelIndex& index) const override;

    // A default SmartColour for a row that maps nowhere.
    SmartColour colourAt(const ModelIndex& index) const;

private:
    struct Location {
        const ColourModelGroup* group = nullptr;
        int row = -1;
    };
    Location locate(int row) const;

    ColourModelGroupList groups_;
};

}  // namespace vorn::gui::wx
