#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_circularreferenceerror.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_coloursources.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"

namespace vorn::gui::wx {

Colour colourFromWx(const wxColour& colour) {
    const auto rgba = toRgba(colour);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

IColourSource* invalidColourSource() {
    static InvalidColourSource source;
    return &source;
}

SmartColour::SmartColour() : SmartColour(invalidColourSource()) {}

SmartColour::SmartColour(int systemIndex) : SmartColour(ColourGroupSystem::instance().source(systemIndex)) {}

SmartColour::SmartColour(IColourSource* source) {
    IColourSource* bound = source != nullptr ? source : invalidColourSource();
    rebind(bound, bound);
    colour_ = defaultColour_ = currentColour(*bound);
}

SmartColour::SmartColour(IColourSource& source) : SmartColour(&source) {}

SmartColour::SmartColour(const Colour& colour) : colour_(colour), defaultColour_(colour) {}

SmartColour::SmartColour(const wxColour& colour) : SmartColour(colourFromWx(colour)) {}

SmartColour::SmartColour(const String& text) {
    Colour literal;
    if (readColourLiteral(text, literal)) {
        colour_ = defaultColour_ = literal;
    } else {
        fromString(text);
    }
}

SmartColour::SmartColour(const char* text) : SmartColour(String(text)) {}

SmartColour::SmartColour(const SmartColour& other) : SmartColourBase(), IColourObserver(), colour_(other.colour_) {
    assign(other);
    setDefaultSource(other.defaultSource_);
    defaultColour_ = other.defaultColour_;
}

SmartColour::~SmartColour() {
    notifyDestroyed(source_);
    rebind(nullptr, nullptr);
}

SmartColour& SmartColour::operator=(const SmartColour& other) {
    assign(other);
    return *this;
}

SmartColour& SmartColour::operator=(const Colour& colour) {
    setColour(colour);
    return *this;
}

SmartColour& SmartColour::operator=(IColourSource* source) {
    if (source != this) {
        setSource(source);
    }
    return *this;
}

wxColour SmartColour::toWxColour() const {
    return wxColour(colour_.red, colour_.green, colour_.blue, colour_.alpha);
}

void SmartColour::rebind(IColourSource* source, IColourSource* defaultSource) {
    const std::array<IColourSource*, 2> before{source_, defaultSource_};
    source_ = source;
    defaultSource_ = defaultSource;
    rebindObserver<IColourSource, IColourObserver>(this, this, before, {source, defaultSource});
}

void SmartColour::setValue(const Colour& colour) {
    if (colour == colour_) {
        return;
    }
    colour_ = colour;
    notifyChanged();
}

void SmartColour::refuseFollowing(const IColourSource* source) const {
    if (source != nullptr && source->dependsOn(this)) {
        throw CircularReferenceError(tr("SmartColour: Circular reference detected."));
    }
}

void SmartColour::setSource(IColourSource* source) {
    if (source == source_) {
        return;
    }
    refuseFollowing(source);
    rebind(source, defaultSource_);
    if (source != nullptr) {
        setValue(currentColour(*source));
    }
}

void SmartColour::setDefaultSource(IColourSource* source) {
    if (source == defaultSource_ && source != source_) {
        return;
    }
    rebind(source_, source);
    if (source != nullptr) {
        defaultColour_ = currentColour(*source);
    }
}

void SmartColour::resetToDefault() {
    if (source_ != nullptr && source_ == defaultSource_) {
        return;
    }
    IColourSource* target = defaultSource_ == invalidColourSource() ? nullptr : defaultSource_;
    // The default source may have come to follow this colour since it was set.
    refuseFollowing(target);
    rebind(target, defaultSource_);
    colour_ = target != nullptr ? currentColour(*target) : defaultColour_;
    notifyChanged();
}

void SmartColour::makeCurrentDefault() {
    if (defaultSource_ != source_) {
        rebind(source_, source_);
    }
    defaultColour_ = colour_;
}

void SmartColour::setSourceAsDefault(IColourSource* source) {
    setSource(source);
    makeCurrentDefault();
}

void SmartColour::setColour(const Colour& colour) {
    rebind(nullptr, defaultSource_);
    setValue(colour);
}

void SmartColour::assign(const SmartColour& other) {
    if (&other == this) {
        return;
    }
    setSource(other.source_);
    setValue(other.colour_);
}

bool operator==(const SmartColour& a, const SmartColour& b) {
    if (a.source_ != nullptr) {
        return a.source_ == b.source_;
    }
    return b.source_ == nullptr && a.colour_ == b.colour_;
}

void SmartColour::getColour(Colour& colour) const {
    colour = colour_;
}

String SmartColour::name() const {
    return source_ != nullptr ? source_->name() : colourToHtml(colour_);
}

String SmartColour::qualifiedName() const {
    return source_ != nullptr ? source_->qualifiedName() : colourToHtml(colour_);
}

bool SmartColour::dependsOn(const IColourSource* other) const {
    return other == this || (source_ != nullptr && source_->dependsOn(other));
}

void SmartColour::colourChanged(IColourSource* source) {
    if (source != nullptr && source == source_) {
        setValue(currentColour(*source));
    }
}

void SmartColour::colourSourceDestroyed(IColourSource* source, IColourSource* replacement) {
    if (source == source_) {
        setSource(replacement);
    }
    if (source == defaultSource_) {
        setDefaultSource(replacement);
    }
}

wxColour getThemeColour(int systemIndex) {
    return SmartColour(systemIndex).toWxColour();
}

wxColour blendThemeColour(int systemIndex, double fraction) {
    return blendColours(getThemeColour(15), getThemeColour(systemIndex), fraction);
}

SmartColour makeTintColour(SmartColour& from, SmartColour& to, double fraction) {
    return SmartColour(new ColourSourceTint(&from, &to, static_cast<float>(fraction)));
}

SmartColour highlightTint(double fraction) {
    SmartColour window(5);
    SmartColour highlight(13);
    return makeTintColour(window, highlight, fraction);
}

void setSystemColourOverride(int systemIndex, const Colour& colour) {
    ColourGroupSystem::instance().systemSource(systemIndex).setOverride(colour);
}

IColourSource* namedColourSourceFor(const Colour& colour) {
    const ColourGroup& named = ColourGroupStatic::instance();
    const int index = named.indexOfColour(colour);
    return index >= 0 ? named.source(index) : invalidColourSource();
}

}  // namespace vorn::gui::wx
