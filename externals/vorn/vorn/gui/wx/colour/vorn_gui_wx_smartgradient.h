#pragma once

#include "vorn/gui/wx/colour/vorn_gui_wx_gradient.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_observerlist.h"

namespace vorn::gui::wx {

class IGradientObserver;

// Where a gradient takes its value from; tells its observers of changes.
class IGradientSource {
public:
    IGradientSource() = default;
    IGradientSource(const IGradientSource&) = delete;
    IGradientSource& operator=(const IGradientSource&) = delete;
    virtual ~IGradientSource() = default;

    virtual void addObserver(IGradientObserver* observer) = 0;
    virtual void removeObserver(IGradientObserver* observer) = 0;
    virtual const Gradient& gradient() const = 0;
    virtual String name() const = 0;
    // Group, slash and name, by which the source is found again; empty
    // when it has none.
    virtual String path() const = 0;
    // This source, or any source it follows.
    virtual bool dependsOn(const IGradientSource* other) const = 0;
};

class IGradientObserver {
public:
    virtual ~IGradientObserver() = default;
    virtual void gradientChanged(IGradientSource* source) = 0;
    // source is dying and replacement (perhaps null) stands in for it.
    virtual void sourceReplaced(IGradientSource* source, IGradientSource* replacement) = 0;
};

// The observer list of a gradient source.
class SmartGradientBase : public IGradientSource {
public:
    void addObserver(IGradientObserver* observer) override { observers_.add(observer); }
    void removeObserver(IGradientObserver* observer) override { observers_.remove(observer); }

protected:
    void notifyChanged();
    void notifyReplaced(IGradientSource* replacement);

private:
    ObserverList<IGradientObserver> observers_;
};

// The one source that stands for no gradient.
class InvalidGradientSource : public SmartGradientBase {
public:
    ~InvalidGradientSource() override { notifyReplaced(nullptr); }

    const Gradient& gradient() const override;
    String name() const override { return String(); }
    String path() const override { return String(); }
    bool dependsOn(const IGradientSource* other) const override { return other == this; }
};

IGradientSource* invalidGradientSource();

// A gradient value that may follow a gradient source and is itself a source,
// as SmartColour is for colours. The default source is remembered only to be
// replaced along with the source when one dies. GUI thread only.
class SmartGradient : public SmartGradientBase, public IGradientObserver {
public:
    // Follows the invalid source.
    SmartGradient();
    // Follows source, also as its default (null: as the default constructor).
    explicit SmartGradient(IGradientSource* source);
    // A gradient value without a source.
    explicit SmartGradient(const Gradient& gradient);
    SmartGradient(const SmartGradient& other);
    // Whatever followed this gradient follows its source from now on.
    ~SmartGradient() override;

    // The binding and the value, not the default binding.
    SmartGradient& operator=(const SmartGradient& other);

    // Throws CircularReferenceError, changing nothing, when source follows
    // this gradient.
    void setSource(IGradientSource* source);
    void setDefaultSource(IGradientSource* source);
    // A value without a source.
    void setGradient(const Gradient& gradient);
    // Group/Name, both ignoring case. False resets the gradient to follow the
    // invalid source.
    bool setSourceByPath(const String& path);

    IGradientSource* source() const noexcept { return source_; }
    IGradientSource* defaultSource() const noexcept { return defaultSource_; }
    const Gradient& defaultGradient() const noexcept { return defaultValue_; }

    const Gradient& gradient() const override { return value_; }
    // The source's name; "{Gradient}" for a value without a source.
    String name() const override;
    String path() const override;
    bool dependsOn(const IGradientSource* other) const override;

    void gradientChanged(IGradientSource* source) override;
    void sourceReplaced(IGradientSource* source, IGradientSource* replacement) override;

private:
    void rebind(IGradientSource* source, IGradientSource* defaultSource);
    void setValue(const Gradient& gradient);

    Gradient value_;
    IGradientSource* source_ = nullptr;
    Gradient defaultValue_;
    IGradientSource* defaultSource_ = nullptr;
};

}  // namespace vorn::gui::wx
