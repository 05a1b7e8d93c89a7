#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_circularreferenceerror.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_observedcolours.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn_gui_wx_colourtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::ColourRecorder;
using testing::text;

constexpr Colour red{255, 0, 0, 255};
constexpr Colour green{0, 255, 0, 255};
constexpr Colour blue{0, 0, 255, 255};

TEST(ColourObserverList, EveryEntryOfAnObserverGoesAndAbsentOnesChangeNothing) {
    SmartColour colour(red);
    ColourRecorder a;
    ColourRecorder b;
    colour.removeObserver(&a);  // empty list
    colour.addObserver(&a);
    colour.addObserver(&b);
    colour.addObserver(&a);
    colour.setColour(green);
    EXPECT_EQ(a.changes.size(), 2U);  // added twice, told twice
    EXPECT_EQ(b.changes.size(), 1U);
    colour.removeObserver(&a);
    colour.setColour(blue);
    EXPECT_EQ(a.changes.size(), 2U);
    EXPECT_EQ(b.changes.size(), 2U);
    colour.removeObserver(&b);
}

// An observer that leaves the list of the colour telling it, together with
// one that comes after it.
class Leaver : public IColourObserver {
public:
    IColourSource* from = nullptr;
    IColourObserver* alsoRemove = nullptr;
    int told = 0;
    void colourChanged(IColourSource*) override {
        ++told;
        from->removeObserver(this);
        if (alsoRemove != nullptr) {
            from->removeObserver(alsoRemove);
        }
    }
};

TEST(ColourObserverList, ObserversMayLeaveDuringAWalk) {
    SmartColour colour(red);
    ColourRecorder later;
    Leaver leaver;
    leaver.from = &colour;
    leaver.alsoRemove = &later;
    colour.addObserver(&later);  // after the leaver in walk order
    colour.addObserver(&leaver);
    colour.setColour(green);
    EXPECT_EQ(leaver.told, 1);
    EXPECT_TRUE(later.changes.empty());
    colour.setColour(blue);
    EXPECT_EQ(leaver.told, 1);
}

TEST(SmartColour, DefaultAndFixedColours) {
    const SmartColour none;
    EXPECT_EQ(text(none.colour()), "0,0,0,255");
    EXPECT_EQ(none.source(), invalidColourSource());
    EXPECT_TRUE(none.name().isEmpty());

    const SmartColour fixed("#FF0000");
    EXPECT_EQ(fixed.source(), nullptr);
    EXPECT_EQ(toUtf8(fixed.name()), "#FF0000");
    EXPECT_EQ(toUtf8(fixed.qualifiedName()), "#FF0000");
    const SmartColour translucent(Colour{0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(toUtf8(translucent.name()), "#78123456");
}

TEST(SmartColour, EqualityFollowsTheBindingNotTheValue) {
    IColourSource* namedRed = ColourGroupStatic::instance().findSource("Red");
    const SmartColour bound(namedRed);
    const SmartColour fixed(red);
    EXPECT_EQ(text(bound.colour()), text(fixed.colour()));
    EXPECT_FALSE(bound == fixed);
    EXPECT_FALSE(fixed == bound);
    EXPECT_TRUE(bound == SmartColour(namedRed));
    EXPECT_TRUE(fixed == SmartColour(red));
    EXPECT_FALSE(fixed == SmartColour(green));
}

TEST(SmartColour, TellsObserversOnlyOfRealChanges) {
    SmartColour follower(red);
    SmartColour sameValue(red);
    SmartColour other(green);
    ColourRecorder recorder;
    follower.addObserver(&recorder);

    follower.setSource(&sameValue);  // same value: bound, nobody told
    EXPECT_EQ(follower.source(), &sameValue);
    follower.setSource(&sameValue);
    EXPECT_TRUE(recorder.changes.empty());

    follower.setSource(&other);
    EXPECT_EQ(recorder.changes.size(), 1U);
    other.setColour(blue);
    EXPECT_EQ(text(follower.colour()), text(blue));
    EXPECT_EQ(recorder.changes.size(), 2U);
    sameValue.setColour(blue);  // no longer followed
    EXPECT_EQ(recorder.changes.size(), 2U);

    follower.setDefaultSource(&other);
    follower.resetToDefault();  // already following the default: nothing
    EXPECT_EQ(recorder.changes.size(), 2U);
    follower.setColour(blue);  // same value
    EXPECT_EQ(recorder.changes.size(), 2U);
    follower.resetToDefault();  // back to the same value, told all the same
    EXPECT_EQ(recorder.changes.size(), 3U);
    EXPECT_EQ(follower.source(), &other);
    follower.removeObserver(&recorder);
}

TEST(SmartColour, DefaultSourceChangesDoNotMoveTheValue) {
    SmartColour fallback(red);
    SmartColour current(green);
    SmartColour colour(&fallback);
    colour.setSource(&current);
    fallback.setColour(blue);
    EXPECT_EQ(text(colour.colour()), text(green));
    EXPECT_EQ(text(colour.defaultColour()), text(red));  // read when it was set
    colour.resetToDefault();
    EXPECT_EQ(text(colour.colour()), text(blue));

    SmartColour fixedDefault(red);
    fixedDefault.setSource(&current);
    fixedDefault.resetToDefault();  // no default source: the default colour
    EXPECT_EQ(fixedDefault.source(), nullptr);
    EXPECT_EQ(text(fixedDefault.colour()), text(red));

    SmartColour unbound;
    unbound.setColour(green);
    unbound.resetToDefault();  // the invalid default: no source, opaque black
    EXPECT_EQ(unbound.source(), nullptr);
    EXPECT_EQ(text(unbound.colour()), "0,0,0,255");
}

TEST(SmartColour, CopiesKeepBothBindingsAssignmentOnlyTheCurrentOne) {
    SmartColour fallback(red);
    SmartColour current(green);
    SmartColour original(&fallback);
    original.setSource(&current);

    SmartColour copy(original);
    EXPECT_EQ(copy.source(), &current);
    EXPECT_EQ(copy.defaultSource(), &fallback);
    SmartColour assigned(blue);
    assigned = original;
    EXPECT_EQ(assigned.source(), &current);
    EXPECT_EQ(assigned.defaultSource(), nullptr);
    assigned = assigned;  // NOLINT: assigning a colour to itself does nothing
    EXPECT_EQ(assigned.source(), &current);

    current.setColour(blue);
    EXPECT_EQ(text(copy.colour()), text(blue));
    EXPECT_EQ(text(assigned.colour()), text(blue));
}

TEST(SmartColour, DestroyedColourHandsItsFollowersToItsSource) {
    SmartColour root(red);
    ColourRecorder recorder;
    SmartColour follower;
    {
        SmartColour middle(&root);
        follower.setSource(&middle);
        follower.setDefaultSource(&middle);
    }
    EXPECT_EQ(follower.source(), &root);
    EXPECT_EQ(follower.defaultSource(), &root);
    EXPECT_EQ(text(follower.colour()), text(red));
    follower.addObserver(&recorder);
    root.setColour(green);
    EXPECT_EQ(text(follower.colour()), text(green));
    EXPECT_EQ(recorder.changes.size(), 1U);

    SmartColour orphan;
    {
        SmartColour fixed(blue);
        orphan.setSource(&fixed);
    }
    EXPECT_EQ(orphan.source(), nullptr);  // the fixed colour had no source
    EXPECT_EQ(text(orphan.colour()), text(blue));
    follower.removeObserver(&recorder);
}

// Every way a colour could come to follow itself; each is refused with the
// error before anything changed.
TEST(SmartColour, CyclesAreRefusedAndChangeNothing) {
    struct Chain {
        SmartColour a{red};
        SmartColour b{green};
        SmartColour c{blue};
        std::unique_ptr<ColourSourcePreference> preference;
    };
    const struct {
        const char* name;
        std::function<void(Chain&)> prepare;
        std::function<void(Chain&)> close;
    } cases[] = {
        {"itself", [](Chain&) {}, [](Chain& chain) { chain.a.setSource(&chain.a); }},
        {"itself as default, then reset", [](Chain& chain) { chain.a.setDefaultSource(&chain.a); },
         [](Chain& chain) { chain.a.resetToDefault(); }},
        {"two colours", [](Chain& chain) { chain.a.setSource(&chain.b); },
         [](Chain& chain) { chain.b.setSource(&chain.a); }},
        {"three colours",
         [](Chain& chain) {
             chain.b.setSource(&chain.a);
             chain.c.setSource(&chain.b);
         },
         [](Chain& chain) { chain.a.setSource(&chain.c); }},
        {"through a tint", [](Chain& chain) { chain.b = makeTintColour(chain.a, chain.c, 0.5); },
         [](Chain& chain) { chain.a.setSource(&chain.b); }},
        {"through a preference",
         [](Chain& chain) {
             chain.preference = std::make_unique<ColourSourcePreference>(&chain.a, "CycleTest");
             chain.b.setSource(chain.preference.get());
         },
         [](Chain& chain) { chain.a.setSource(&chain.b); }},
        {"default that came to follow the colour",
         [](Chain& chain) {
             chain.a.setDefaultSource(&chain.b);
             chain.a.setColour(blue);
             chain.b.setSource(&chain.a);
         },
         [](Chain& chain) { chain.a.resetToDefault(); }},
        {"assigning a source", [](Chain& chain) { chain.b.setSource(&chain.a); },
         [](Chain& chain) { chain.a = &chain.b; }},
    };
    for (const auto& c : cases) {
        Chain chain;
        c.prepare(chain);
        ColourRecorder recorder;
        chain.a.addObserver(&recorder);
        const IColourSource* source = chain.a.source();
        const IColourSource* defaultSource = chain.a.defaultSource();
        const Colour colour = chain.a.colour();
        try {
            c.close(chain);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const CircularReferenceError& error) {
            EXPECT_EQ(toUtf8(error.message()), "SmartColour: Circular reference detected.") << c.name;
        }
        EXPECT_EQ(chain.a.source(), source) << c.name;
        EXPECT_EQ(chain.a.defaultSource(), defaultSource) << c.name;
        EXPECT_EQ(text(chain.a.colour()), text(colour)) << c.name;
        EXPECT_TRUE(recorder.changes.empty()) << c.name;
        // Still observing its old source: a change there arrives once.
        if (auto* followed = dynamic_cast<SmartColour*>(chain.a.source())) {
            followed->setColour(Colour{1, 2, 3, 255});
            EXPECT_EQ(text(chain.a.colour()), "1,2,3,255") << c.name;
            EXPECT_EQ(recorder.changes.size(), 1U) << c.name;
        }
        chain.a.removeObserver(&recorder);
    }
}

TEST(ColourSourceTint, BlendsTruncatedAndFollowsBothEnds) {
    SmartColour black(Colour{0, 0, 0, 255});
    SmartColour white(Colour{255, 255, 255, 255});
    const struct {
        double fraction;
        const char* expected;
    } cases[] = {
        {0.5, "127,127,127,255"}, {0, "0,0,0,255"}, {1, "255,255,255,255"}, {2, "255,255,255,255"}, {-1, "0,0,0,255"}};
    for (const auto& c : cases) {
        EXPECT_EQ(text(makeTintColour(black, white, c.fraction).colour()), c.expected) << c.fraction;
    }
    SmartColour tint = makeTintColour(black, white, 0.8);
    EXPECT_EQ(toUtf8(tint.name()), "tint(#000000, #FFFFFF, 0.80)");
    ColourRecorder recorder;
    tint.addObserver(&recorder);
    white.setColour(Colour{100, 200, 0, 55});
    EXPECT_EQ(text(tint.colour()), "80,160,0,94");  // the fraction is single precision
    EXPECT_EQ(recorder.changes.size(), 1U);
    tint.removeObserver(&recorder);
}

TEST(ColourSourceTint, LivesAsLongAsItsFollowers) {
    SmartColour from(red);
    SmartColour to(blue);
    ColourRecorder recorder;
    SmartColour first = makeTintColour(from, to, 0.5);
    IColourSource* tint = first.source();
    {
        SmartColour second(tint);
        ObservedSourceList watched(&recorder);
        watched.add(*tint);
        watched.add(*tint);  // twice: the second removal finds nothing and must not free it
    }
    ColourRecorder stranger;
    tint->removeObserver(&stranger);  // never added: must not count as a follower leaving
    tint->addObserver(&stranger);
    tint->addObserver(&stranger);
    tint->removeObserver(&stranger);  // both entries go at once; nothing is left behind to leak
    to.setColour(green);              // still alive and still following
    EXPECT_EQ(text(first.colour()), "127,127,0,255");
    EXPECT_TRUE(stranger.changes.empty());
    SmartColour survivor;
    {
        // The tint's ends die first: it follows their own sources (none)
        // and keeps its value.
        SmartColour temporaryFrom(red);
        SmartColour temporaryTo(green);
        survivor = makeTintColour(temporaryFrom, temporaryTo, 0.25);
    }
    EXPECT_EQ(text(survivor.colour()), "191,63,0,255");
    EXPECT_NE(survivor.source(), nullptr);
}

TEST(ColourSourceTint, EndsThatAreTheSameDyingColourAreBothReplaced) {
    SmartColour root(red);
    SmartColour result;
    {
        SmartColour middle(&root);
        result = makeTintColour(middle, middle, 0.5);
    }
    root.setColour(green);  // the tint now follows root at both ends
    EXPECT_EQ(text(result.colour()), text(green));
}

TEST(SystemColours, OverrideIsReadAtOnceAndToldAtTheNextChange) {
    const Colour desktop = SmartColour(17).colour();
    SmartColour follower(17);
    ColourRecorder recorder;
    follower.addObserver(&recorder);
    setSystemColourOverride(17, Colour{1, 2, 3, 255});
    EXPECT_EQ(text(colourFromWx(getThemeColour(17))), "1,2,3,255");
    EXPECT_EQ(text(follower.colour()), text(desktop));
    App::systemColoursChanged().emit();
    EXPECT_EQ(text(follower.colour()), "1,2,3,255");
    EXPECT_EQ(recorder.changes.size(), 1U);
    setSystemColourOverride(17, Colour{9, 9, 9, 0});  // alpha 0: off
    App::systemColoursChanged().emit();
    EXPECT_EQ(text(follower.colour()), text(desktop));
    EXPECT_EQ(recorder.changes.size(), 2U);
    follower.removeObserver(&recorder);
}

// A panel colour following a preference that follows system colour 15, and
// direct observers of several system colours: one desktop change reaches
// each observer exactly once.
TEST(SystemColours, OneChangeReachesEveryObserverOnce) {
    auto& preferences = ColourGroupPreferences::instance();
    auto owned = std::make_unique<ColourSourcePreference>(ColourGroupSystem::instance().source(15), "ChangeTestFace");
    ColourSourcePreference* preference = owned.get();
    preferences.add(std::move(owned));

    SmartColour panel(preference);
    SmartColour white(Colour{255, 255, 255, 255});
    SmartColour tint = makeTintColour(panel, white, 0);
    ColourRecorder panelObserver;
    ColourRecorder tintObserver;
    ColourRecorder preferenceObserver;
    std::vector<ColourRecorder> systemObservers(31);
    panel.addObserver(&panelObserver);
    tint.addObserver(&tintObserver);
    preference->addObserver(&preferenceObserver);
    for (int index = 0; index < 31; ++index) {
        ColourGroupSystem::instance().source(index)->addObserver(&systemObservers[static_cast<std::size_t>(index)]);
    }

    setSystemColourOverride(15, Colour{10, 20, 30, 255});
    App::systemColoursChanged().emit();

    EXPECT_EQ(panelObserver.changes.size(), 1U);
    EXPECT_EQ(tintObserver.changes.size(), 1U);
    EXPECT_EQ(preferenceObserver.changes.size(), 1U);
    for (int index = 0; index < 31; ++index) {
        const ColourRecorder& observer = systemObservers[static_cast<std::size_t>(index)];
        ASSERT_EQ(observer.changes.size(), 1U) << index;  // told even when unchanged
        EXPECT_EQ(observer.changes[0], ColourGroupSystem::instance().source(index));
    }
    EXPECT_EQ(text(panel.colour()), "10,20,30,255");
    EXPECT_EQ(text(tint.colour()), "10,20,30,255");

    for (int index = 0; index < 31; ++index) {
        ColourGroupSystem::instance().source(index)->removeObserver(&systemObservers[static_cast<std::size_t>(index)]);
    }
    preference->removeObserver(&preferenceObserver);
    tint.removeObserver(&tintObserver);
    panel.removeObserver(&panelObserver);
    setSystemColourOverride(15, Colour{});
}

TEST(ThemeColours, BlendFromButtonFaceAndHighlightTint) {
    setSystemColourOverride(15, Colour{200, 200, 200, 255});
    setSystemColourOverride(18, Colour{0, 0, 0, 255});
    setSystemColourOverride(5, Colour{255, 255, 255, 255});
    setSystemColourOverride(13, Colour{0, 0, 255, 255});
    EXPECT_EQ(text(colourFromWx(blendThemeColour(18, 0.5))), "100,100,100,255");
    EXPECT_EQ(text(highlightTint(0.8).colour()), "50,50,255,255");  // 0.8 in single precision, truncated
    for (const int index : {15, 18, 5, 13}) {
        setSystemColourOverride(index, Colour{});
    }
}

TEST(ObservedColourList, ClearingUnregistersFromEveryColour) {
    SmartColour source(red);
    ColourRecorder recorder;
    {
        ObservedColourList list(&recorder);
        list.add(SmartColour(&source));
        list.add(SmartColour(&source));
        source.setColour(green);
        EXPECT_EQ(recorder.changes.size(), 2U);
    }
    source.setColour(blue);  // the list and its colours are gone
    EXPECT_EQ(recorder.changes.size(), 2U);
}

}  // namespace
}  // namespace vorn::gui::wx
