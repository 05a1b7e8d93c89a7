#include "vorn/gui/wx/colour/vorn_gui_wx_coloursources.h"

#include <wx/settings.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_colourblend.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"

namespace vorn::gui::wx {

InvalidColourSource::~InvalidColourSource() {
    notifyDestroyed(nullptr);
}

void InvalidColourSource::getColour(Colour& colour) const {
    colour = opaqueBlack;
}

PrimaryColourSource::~PrimaryColourSource() {
    notifyDestroyed(nullptr);
}

String ColourSourceStatic::qualifiedName() const {
    return ColourGroupStatic::instance().qualifiedName(*this);
}

void ColourSourceSystem::getColour(Colour& colour) const {
    if (override_.alpha != 0) {
        colour = override_;
        return;
    }
    colour = colourFromWx(wxSystemSettings::GetColour(static_cast<wxSystemColour>(index_)));
}

String ColourSourceSystem::qualifiedName() const {
    return ColourGroupSystem::instance().qualifiedName(*this);
}

ColourSourceCustomBase::ColourSourceCustomBase(IColourSource* source, String name)
    : colour_(source), name_(std::move(name)) {
    colour_.addObserver(this);
}

ColourSourceCustomBase::~ColourSourceCustomBase() {
    colour_.removeObserver(this);
    notifyDestroyed(nullptr);
}

bool ColourSourceCustomBase::dependsOn(const IColourSource* other) const {
    return other == this || colour_.dependsOn(other);
}

void ColourSourceCustomBase::colourChanged(IColourSource*) {
    notifyChanged();
}

String ColourSourcePreference::qualifiedName() const {
    return ColourGroupPreferences::instance().qualifiedName(*this);
}

ColourSourceTint::ColourSourceTint(IColourSource* from, IColourSource* to, float fraction)
    : from_(from), to_(to), fraction_(fraction) {
    rebindObserver<IColourSource, IColourObserver>(this, this, {nullptr, nullptr}, {from_, to_});
    compute();
}

ColourSourceTint::~ColourSourceTint() {
    rebindObserver<IColourSource, IColourObserver>(this, this, {from_, to_}, {nullptr, nullptr});
}

void ColourSourceTint::removeObserver(IColourObserver* observer) {
    // Counted by entries, so removing an absent observer never deletes the tint.
    if (observers().remove(observer) > 0 && observers().empty()) {
        delete this;
    }
}

String ColourSourceTint::describe(String (IColourSource::*nameOf)() const) const {
    const auto nameOrEmpty = [nameOf](const IColourSource* source) {
        return source != nullptr ? (source->*nameOf)() : String();
    };
    return String("tint(%0, %1, %2)")
        .arg(nameOrEmpty(from_))
        .arg(nameOrEmpty(to_))
        .arg(static_cast<double>(fraction_), 0, 'f', 2);
}

String ColourSourceTint::name() const {
    return describe(&IColourSource::name);
}

String ColourSourceTint::qualifiedName() const {
    return describe(&IColourSource::qualifiedName);
}

bool ColourSourceTint::dependsOn(const IColourSource* other) const {
    return other == this || (from_ != nullptr && from_->dependsOn(other)) || (to_ != nullptr && to_->dependsOn(other));
}

void ColourSourceTint::compute() {
    const Colour from = from_ != nullptr ? currentColour(*from_) : opaqueBlack;
    const Colour to = to_ != nullptr ? currentColour(*to_) : opaqueBlack;
    const Colour colour = blendRgba(from, to, static_cast<double>(fraction_));
    if (colour != colour_) {
        colour_ = colour;
        notifyChanged();
    }
}

void ColourSourceTint::colourChanged(IColourSource*) {
    compute();
}

void ColourSourceTint::colourSourceDestroyed(IColourSource* source, IColourSource* replacement) {
    // Both ends may be the dying source; neither may keep pointing at it.
    const std::array<IColourSource*, 2> before{from_, to_};
    from_ = from_ == source ? replacement : from_;
    to_ = to_ == source ? replacement : to_;
    rebindObserver<IColourSource, IColourObserver>(this, this, before, {from_, to_});
}

}  // namespace vorn::gui::wx
