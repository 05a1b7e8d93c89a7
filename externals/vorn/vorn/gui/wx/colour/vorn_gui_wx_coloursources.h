#pragma once

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

namespace vorn::gui::wx {

// The one source that stands for no colour: opaque black, no names.
class InvalidColourSource : public SmartColourBase {
public:
    ~InvalidColourSource() override;

    void getColour(Colour& colour) const override;
    String name() const override { return String(); }
    String qualifiedName() const override { return String(); }
    bool dependsOn(const IColourSource* other) const override { return other == this; }
    IColourSource* source() const override { return nullptr; }
};

// A primary source: a named colour or a system colour. Its followers are left
// without a source when it dies.
class PrimaryColourSource : public SmartColourBase {
public:
    explicit PrimaryColourSource(const char16_t* name) : name_(name) {}
    ~PrimaryColourSource() override;

    String name() const override { return String(name_); }
    bool dependsOn(const IColourSource* other) const override { return other == this; }
    IColourSource* source() const override { return nullptr; }

private:
    const char16_t* name_;
};

// A fixed named colour of the Named group.
class ColourSourceStatic : public PrimaryColourSource {
public:
    ColourSourceStatic(const char16_t* name, const Colour& colour) : PrimaryColourSource(name), colour_(colour) {}

    void getColour(Colour& colour) const override { colour = colour_; }
    String qualifiedName() const override;

private:
    Colour colour_;
};

// One desktop colour by its wxSystemColour number, or the override that
// stands in for it while the override's alpha is not 0.
class ColourSourceSystem : public PrimaryColourSource {
public:
    ColourSourceSystem(int index, const char16_t* name) : PrimaryColourSource(name), index_(index) {}

    int index() const noexcept { return index_; }
    void getColour(Colour& colour) const override;
    String qualifiedName() const override;
    // Tells nobody.
    void setOverride(const Colour& colour) { override_ = colour; }
    // The desktop's colours may have changed: every follower reads again.
    void announceChange() { notifyChanged(); }

private:
    int index_;
    Colour override_{};
};

// A named colour whose value is an owned SmartColour, which may be bound to
// any source; a change of that colour is passed on.
class ColourSourceCustomBase : public SmartColourBase, public IColourObserver {
public:
    ColourSourceCustomBase(IColourSource* source, String name);
    ~ColourSourceCustomBase() override;

    // For rebinding the source.
    SmartColour& colour() noexcept { return colour_; }

    void getColour(Colour& colour) const override { colour_.getColour(colour); }
    String name() const override { return name_; }
    bool dependsOn(const IColourSource* other) const override;
    IColourSource* source() const override { return colour_.source(); }

    void colourChanged(IColourSource* source) override;

private:
    SmartColour colour_;
    String name_;
};

// A colour the user sets in the preferences (group Preferences).
class ColourSourcePreference : public ColourSourceCustomBase {
public:
    using ColourSourceCustomBase::ColourSourceCustomBase;

    String qualifiedName() const override;
};

// A colour between two sources, recomputed whenever either changes. It is
// owned by its observers: it deletes itself when the last one leaves, so
// make it with new and hand it to a SmartColour at once (makeTintColour).
class ColourSourceTint : public SmartColourBase, public IColourObserver {
public:
    ColourSourceTint(IColourSource* from, IColourSource* to, float fraction);
    ~ColourSourceTint() override;

    // Deletes the tint when that removal leaves it without observers.
    void removeObserver(IColourObserver* observer) override;

    void getColour(Colour& colour) const override { colour = colour_; }
    // tint(from, to, fraction) with the fraction to two decimals.
    String name() const override;
    String qualifiedName() const override;
    bool dependsOn(const IColourSource* other) const override;
    IColourSource* source() const override { return nullptr; }

    void colourChanged(IColourSource* source) override;
    void colourSourceDestroyed(IColourSource* source, IColourSource* replacement) override;

private:
    void compute();
    String describe(String (IColourSource::*nameOf)() const) const;

    Colour colour_ = opaqueBlack;
    IColourSource* from_;
    IColourSource* to_;
    float fraction_;
};

}  // namespace vorn::gui::wx
