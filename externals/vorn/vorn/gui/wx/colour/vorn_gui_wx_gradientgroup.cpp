#include "vorn/gui/wx/colour/vorn_gui_wx_gradientgroup.h"

#include <stdexcept>

#include "vorn/base/vorn_stringcompare.h"

namespace vorn::gui::wx {

GradientSourceCustom::GradientSourceCustom(String name, const SmartGradient& gradient)
    : value_(gradient), name_(std::move(name)) {
    value_.addObserver(this);
}

GradientSourceCustom::~GradientSourceCustom() {
    value_.removeObserver(this);
    notifyReplaced(nullptr);
}

String GradientSourceCustom::path() const {
    return group_ != nullptr ? group_->path(*this) : String();
}

bool GradientSourceCustom::dependsOn(const IGradientSource* other) const {
    return other == this || value_.dependsOn(other);
}

void GradientSourceCustom::gradientChanged(IGradientSource*) {
    notifyChanged();
}

String GradientGroup::path(const IGradientSource& source) const {
    return name_ + "/" + source.name();
}

int GradientGroup::indexOfGradient(const Gradient& gradient) const {
    for (int i = 0; i < count(); ++i) {
        if (at(i)->gradient() == gradient) {
            return i;
        }
    }
    return -1;
}

int GradientGroup::indexOfName(const String& name) const {
    for (int i = 0; i < count(); ++i) {
        if (compareNoCase(at(i)->name(), name) == 0) {
            return i;
        }
    }
    return -1;
}

void GradientGroupCustomBase::add(std::unique_ptr<GradientSourceCustom> source) {
    if (!source) {
        throw std::invalid_argument("a gradient group cannot hold a null source");
    }
    source->group_ = this;
    sources_.push_back(std::move(source));
}

IGradientSource* GradientGroupCustomBase::at(int index) const {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("gradient index out of range");
    }
    return sources_[static_cast<std::size_t>(index)].get();
}

GradientGroupPreferences& GradientGroupPreferences::instance() {
    return GradientGroupRegistry::instance().preferences_;
}

GradientGroupRegistry& GradientGroupRegistry::instance() {
    static GradientGroupRegistry registry;
    return registry;
}

GradientGroup& GradientGroupRegistry::at(int index) const {
    if (index == 0) {
        return preferences_;
    }
    if (index < 0 || index >= count()) {
        throw std::out_of_range("gradient group index out of range");
    }
    return *groups_[static_cast<std::size_t>(index - 1)];
}

int GradientGroupRegistry::indexOf(const String& name) const {
    for (int i = 0; i < count(); ++i) {
        if (compareNoCase(at(i).name(), name) == 0) {
            return i;
        }
    }
    return -1;
}

int GradientGroupRegistry::add(std::unique_ptr<GradientGroup> group) {
    if (!group) {
        throw std::invalid_argument("the gradient group registry cannot hold a null group");
    }
    if (indexOf(group->name()) >= 0) {
        return -1;
    }
    groups_.push_back(std::move(group));
    return static_cast<int>(groups_.size()) - 1;
}

int GradientGroupRegistry::addCustomGroup(const String& name) {
    return add(std::make_unique<GradientGroupCustom>(name));
}

}  // namespace vorn::gui::wx
