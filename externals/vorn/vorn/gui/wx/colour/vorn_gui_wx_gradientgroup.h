#pragma once

#include <memory>
#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartgradient.h"

namespace vorn::gui::wx {

class GradientGroup;

// A named gradient of a group, its value an owned SmartGradient that may
// follow another source. Its followers are left without a source when it dies.
class GradientSourceCustom : public SmartGradientBase, public IGradientObserver {
public:
    GradientSourceCustom(String name, const SmartGradient& gradient);
    ~GradientSourceCustom() override;

    // For rebinding or changing the value.
    SmartGradient& value() noexcept { return value_; }

    const Gradient& gradient() const override { return value_.gradient(); }
    String name() const override { return name_; }
    // Empty until a group holds the source.
    String path() const override;
    bool dependsOn(const IGradientSource* other) const override;

    void gradientChanged(IGradientSource* source) override;
    void sourceReplaced(IGradientSource*, IGradientSource*) override {}

private:
    friend class GradientGroupCustomBase;

    SmartGradient value_;
    String name_;
    const GradientGroup* group_ = nullptr;
};

// Gradients offered under a name; a gradient is stored as Group/Name.
class GradientGroup {
public:
    explicit GradientGroup(String name) : name_(std::move(name)) {}
    GradientGroup(const GradientGroup&) = delete;
    GradientGroup& operator=(const GradientGroup&) = delete;
    virtual ~GradientGroup() = default;

    const String& name() const noexcept { return name_; }

    // The group's name, a slash and the source's name, unescaped.
    virtual String path(const IGradientSource& source) const;
    virtual int count() const = 0;
    // Throws std::out_of_range outside 0..count-1.
    virtual IGradientSource* at(int index) const = 0;
    // The first source of that value, or -1.
    virtual int indexOfGradient(const Gradient& gradient) const;
    // The first source of that name ignoring case, or -1.
    virtual int indexOfName(const String& name) const;
    // The first source of a default gradient's value, or -1.
    int indexOfDefault() const { return indexOfGradient(Gradient()); }

private:
    String name_;
};

// A group over gradients it owns, in the order they were added.
class GradientGroupCustomBase : public GradientGroup {
public:
    using GradientGroup::GradientGroup;

    // Throws std::invalid_argument for a null source, changing nothing.
    void add(std::unique_ptr<GradientSourceCustom> source);
    int count() const override { return static_cast<int>(sources_.size()); }
    IGradientSource* at(int index) const override;

private:
    std::vector<std::unique_ptr<GradientSourceCustom>> sources_;
};

// A group the program builds.
class GradientGroupCustom : public GradientGroupCustomBase {
public:
    using GradientGroupCustomBase::GradientGroupCustomBase;
};

// The user's gradients; the registry's built-in group.
class GradientGroupPreferences : public GradientGroupCustomBase {
public:
    static GradientGroupPreferences& instance();

private:
    friend class GradientGroupRegistry;
    GradientGroupPreferences() : GradientGroupCustomBase("Preferences") {}
};

// The groups by number: 0 the preferences, then the registered groups in
// the order of registration.
class GradientGroupRegistry {
public:
    static GradientGroupRegistry& instance();

    int count() const { return static_cast<int>(groups_.size()) + 1; }
    // Throws std::out_of_range outside 0..count-1.
    GradientGroup& at(int index) const;
    // By name ignoring case, the built-in group first; -1 when none matches.
    int indexOf(const String& name) const;
    // Takes the group over and answers its position among the registered
    // groups; a name already taken (the built-in one too) destroys the group
    // and answers -1. Throws std::invalid_argument for a null group.
    int add(std::unique_ptr<GradientGroup> group);
    int addCustomGroup(const String& name);

private:
    friend class GradientGroupPreferences;
    GradientGroupRegistry() = default;

    mutable GradientGroupPreferences preferences_;
    std::vector<std::unique_ptr<GradientGroup>> groups_;
};

}  // namespace vorn::gui::wx
