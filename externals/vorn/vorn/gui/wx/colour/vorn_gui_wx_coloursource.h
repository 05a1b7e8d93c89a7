#pragma once

#include "vorn/base/vorn_colourrgba.h"
#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_observerlist.h"

namespace vorn::gui::wx {

class IColourObserver;

// Where a colour takes its value from: a system colour, a named colour, a
// preference, a tint or another SmartColour. Sources tell their observers
// when their colour may have changed. GUI thread only.
class IColourSource {
public:
    IColourSource() = default;
    IColourSource(const IColourSource&) = delete;
    IColourSource& operator=(const IColourSource&) = delete;
    virtual ~IColourSource() = default;

    // At the head of the list; the same observer may be added more than once.
    virtual void addObserver(IColourObserver* observer) = 0;
    // Every entry of observer; nothing when it is absent.
    virtual void removeObserver(IColourObserver* observer) = 0;
    // Writes the current colour; callers preset opaque black.
    virtual void getColour(Colour& colour) const = 0;
    virtual String name() const = 0;
    // Group, slash and name: the text a colour reference reads back.
    virtual String qualifiedName() const = 0;
    // This source, or any source it follows directly or through a chain.
    virtual bool dependsOn(const IColourSource* other) const = 0;
    // The source this one follows, null for a primary source.
    virtual IColourSource* source() const = 0;
};

class IColourObserver {
public:
    virtual ~IColourObserver() = default;
    virtual void colourChanged(IColourSource* source) = 0;
    // source is dying and replacement (perhaps null) stands in for it.
    virtual void colourSourceDestroyed(IColourSource* source, IColourSource* replacement);
};

inline constexpr Colour opaqueBlack{0, 0, 0, 255};

// The source's colour, preset opaque black.
Colour currentColour(const IColourSource& source);

// The observer list every colour source has.
class SmartColourBase : public IColourSource {
public:
    void addObserver(IColourObserver* observer) override;
    void removeObserver(IColourObserver* observer) override;

protected:
    // Observers may leave the list while they are told.
    void notifyChanged();
    void notifyDestroyed(IColourSource* replacement);
    ObserverList<IColourObserver>& observers() noexcept { return observers_; }

private:
    ObserverList<IColourObserver> observers_;
};

}  // namespace vorn::gui::wx
