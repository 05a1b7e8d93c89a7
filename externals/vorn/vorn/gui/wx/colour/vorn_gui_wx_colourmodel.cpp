#include "vorn/gui/wx/colour/vorn_gui_wx_colourmodel.h"

#include <algorithm>

#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"

namespace vorn::gui::wx {

namespace {

constexpr ModelFlags colourRowFlags = ModelFlag::Enabled | ModelFlag::Selectable;

// Recent first, then one section per registry group; answers Recent.
ColourModelGroup* appendColourSections(ColourModelGroupList& groups) {
    auto* recent = new ColourModelGroupRecent();
    groups.emplace_back(recent);
    for (int i = 0; i < ColourGroupRegistry::count(); ++i) {
        groups.emplace_back(new ColourModelGroupGeneric(ColourGroupRegistry::group(i)));
    }
    return recent;
}

const ColourModelGroup* colourRowGroup(const ModelIndex& index) {
    return dynamic_cast<const ColourModelGroup*>(index.node());
}

}  // namespace

ColourModel::ColourModel() : defaultEntry_(new ColourModelGroupDefault()), pickerEntry_(new ColourModelGroupPicker()) {
    groups_.push_back(pickerEntry_);
    groups_.push_back(defaultEntry_);
    recent_ = appendColourSections(groups_);
}

ColourModelGroup* ColourModel::groupAtRow(const ModelIndex& index) const {
    if (!index.isValid() || index.node() != nullptr || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= groups_.size()) {
        return nullptr;
    }
    return groups_[static_cast<std::size_t>(index.row())].get();
}

String ColourModel::text(const ModelIndex& index, int role) const {
    if (role != ValueRole::DisplayText) {
        return String();
    }
    if (const ColourModelGroup* group = groupAtRow(index)) {
        return group->label();
    }
    if (const ColourModelGroup* group = colourRowGroup(index)) {
        return group->text(index.row());
    }
    return String();
}

int ColourModel::rowCount(const ModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(groups_.size());
    }
    const ColourModelGroup* group = groupAtRow(parent);
    return group != nullptr ? group->count() : 0;
}

ModelFlags ColourModel::flags(const ModelIndex&) const {
    return colourRowFlags;
}

bool ColourModel::hasChildren(const ModelIndex& index) const {
    if (!index.isValid()) {
        return true;
    }
    const ColourModelGroup* group = groupAtRow(index);
    return group != nullptr && group->count() > 0;
}

ModelIndex ColourModel::index(int row, int column, const ModelIndex& parent) const {
    if (!parent.isValid()) {
        return row >= 0 && static_cast<std::size_t>(row) < groups_.size() ? ModelIndex(row, column) : ModelIndex();
    }
    ColourModelGroup* group = groupAtRow(parent);
    if (group == nullptr || row < 0 || row >= group->count()) {
        return ModelIndex();
    }
    return ModelIndex(row, column, group);
}

ModelIndex ColourModel::parent(const ModelIndex& index) const {
    // A group row's parent is the root, which is the invalid index too.
    const ColourModelGroup* group = colourRowGroup(index);
    return group != nullptr ? groupRow(group, index.column()) : ModelIndex();
}

ModelIndex ColourModel::addRecent(const SmartColour& colour) {
    addRecentColour(colour);
    notifyAllChanged();
    return ModelIndex(0, 0, recent_);
}

bool ColourModel::isGroup(const ModelIndex& index) const {
    return groupAtRow(index) != nullptr;
}

bool ColourModel::isRecentColour(const ModelIndex& index) const {
    return index.node() != nullptr && colourRowGroup(index) == recent_;
}

ModelIndex ColourModel::groupRow(const ColourModelGroup* group, int column) const {
    const auto found =
        std::find_if(groups_.begin(), groups_.end(), [group](const auto& entry) { return entry.get() == group; });
    return found != groups_.end() ? ModelIndex(static_cast<int>(found - groups_.begin()), column) : ModelIndex();
}

String ColourModelGroupModel::text(const ModelIndex& index, int role) const {
    return role == ValueRole::DisplayText && inRange(index) ? group_->text(index.row()) : String();
}

int ColourModelGroupModel::rowCount(const ModelIndex&) const {
    return group_->count();
}

SmartColour ColourModelGroupModel::colourAt(const ModelIndex& index) const {
    return inRange(index) ? group_->colour(index.row()) : SmartColour();
}

ModelIndex ColourModelGroupModel::indexOfColour(const SmartColour& colour) const {
    for (int row = 0; row < group_->count(); ++row) {
        if (group_->colour(row) == colour) {
            return ModelIndex(row, 0);
        }
    }
    return ModelIndex();
}

void ColourModelGroupModel::appendGroupModels(std::vector<RCPtr<Model>>& models) {
    ColourModelGroupList groups;
    appendColourSections(groups);
    for (RCPtr<ColourModelGroup>& group : groups) {
        models.emplace_back(new ColourModelGroupModel(std::move(group)));
    }
}

ColourModelAutoComplete::ColourModelAutoComplete() {
    appendColourSections(groups_);
}

ColourModelAutoComplete::Location ColourModelAutoComplete::locate(int row) const {
    if (row < 0) {
        return {};
    }
    for (const RCPtr<ColourModelGroup>& group : groups_) {
        const int count = group->count();
        if (row < count) {
            return {group.get(), row};
        }
        row -= count;
    }
    return {};
}

int ColourModelAutoComplete::rowCount(const ModelIndex&) const {
    int rows = 0;
    for (const RCPtr<ColourModelGroup>& group : groups_) {
        rows += group->count();
    }
    return rows;
}

String ColourModelAutoComplete::text(const ModelIndex& index, int role) const {
    const Location at = locate(index.row());
    return role == ValueRole::DisplayText && at.group != nullptr ? at.group->text(at.row) : String();
}

ModelFlags ColourModelAutoComplete::flags(const ModelIndex&) const {
    return colourRowFlags;
}

SmartColour ColourModelAutoComplete::colourAt(const ModelIndex& index) const {
    const Location at = locate(index.row());
    return at.group != nullptr ? at.group->colour(at.row) : SmartColour();
}

}  // namespace vorn::gui::wx
