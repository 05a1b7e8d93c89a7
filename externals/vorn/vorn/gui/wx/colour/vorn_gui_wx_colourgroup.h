#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_coloursources.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn::gui::wx {

// Colour sources collected under a name, so that a colour can be chosen,
// shown and stored as Group/Name.
class ColourGroup : public GuardedObject {
public:
    explicit ColourGroup(String name) : name_(std::move(name)) {}
    ColourGroup(const ColourGroup&) = delete;
    ColourGroup& operator=(const ColourGroup&) = delete;

    const String& name() const noexcept { return name_; }

    // The group's name, a slash and the source's name.
    virtual String qualifiedName(const IColourSource& source) const;
    virtual int size() const = 0;
    // Throws std::out_of_range for an index outside 0..size-1.
    virtual IColourSource* source(int index) const = 0;
    // The first source of exactly that colour, or -1.
    virtual int indexOfColour(const Colour& colour) const;
    // The first source of that name ignoring case; the brand colours' old
    // names are still found. -1 when none matches.
    virtual int indexOfName(const String& name) const;
    IColourSource* findSource(const String& name) const;

private:
    String name_;
};

// The 31 desktop colours by wxSystemColour number. Every follower reads
// them again when the application reports that the desktop's colours changed.
class ColourGroupSystem : public ColourGroup {
public:
    static ColourGroupSystem& instance();

    int size() const override { return static_cast<int>(sources_.size()); }
    IColourSource* source(int index) const override { return &systemSource(index); }
    ColourSourceSystem& systemSource(int index) const;

    // Runs the change walk of every system colour in index order, changed or not.
    void onSystemColoursChanged();

private:
    ColourGroupSystem();

    mutable std::deque<ColourSourceSystem> sources_;
};

// The named colours: the web colour names and the brand colours.
class ColourGroupStatic : public ColourGroup {
public:
    static ColourGroupStatic& instance();

    int size() const override { return static_cast<int>(sources_.size()); }
    IColourSource* source(int index) const override;

private:
    ColourGroupStatic();

    mutable std::deque<ColourSourceStatic> sources_;
};

// A group over sources it owns, in the order they were added.
class ColourGroupCustomBase : public ColourGroup {
public:
    using ColourGroup::ColourGroup;
    ~ColourGroupCustomBase() override;

    // Throws std::invalid_argument for a null source, changing nothing.
    void add(std::unique_ptr<IColourSource> source);
    int size() const override { return static_cast<int>(sources_.size()); }
    IColourSource* source(int index) const override;

private:
    std::vector<std::unique_ptr<IColourSource>> sources_;
};

// The colours the application lets the user set; it adds one
// ColourSourcePreference per preference colour at start-up.
class ColourGroupPreferences : public ColourGroupCustomBase {
public:
    static ColourGroupPreferences& instance();

private:
    ColourGroupPreferences() : ColourGroupCustomBase("Preferences") {}
};

// The groups by number: 0 System, 1 Named, 2 Preferences.
class ColourGroupRegistry {
public:
    static int count();
    // Throws std::out_of_range outside 0..count-1.
    static ColourGroup& group(int index);
    // By name ignoring case, -1 when none matches.
    static int indexOfGroup(const String& name);
};

}  // namespace vorn::gui::wx
