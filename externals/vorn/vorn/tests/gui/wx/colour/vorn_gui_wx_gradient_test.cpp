#include "vorn/gui/wx/colour/vorn_gui_wx_gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_circularreferenceerror.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_gradientgroup.h"
#include "vorn_gui_wx_colourtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::text;

constexpr Colour black{0, 0, 0, 255};
constexpr Colour white{255, 255, 255, 255};
constexpr Colour red{255, 0, 0, 255};

Gradient blackToWhite(double midpoint = 0.5) {
    Gradient gradient;
    gradient.setColours(SmartColour(black), SmartColour(white), midpoint);
    return gradient;
}

std::vector<double> positions(const Gradient& gradient) {
    std::vector<double> result;
    for (int i = 0; i < gradient.stopCount(); ++i) {
        result.push_back(gradient.position(i));
    }
    return result;
}

TEST(Gradient, DefaultHasTwoDefaultStops) {
    const Gradient gradient;
    EXPECT_EQ(positions(gradient), (std::vector<double>{0, 1}));
    EXPECT_EQ(gradient.stop(0).colour.source(), invalidColourSource());
    EXPECT_EQ(gradient.stop(0).midpoint, 0.5);
    EXPECT_EQ(gradient.stop(0).bias, -1.0);
    EXPECT_TRUE(gradient == Gradient());
}

TEST(Gradient, Sampling) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double midpoint;
        double t;
        const char* expected;
    } cases[] = {
        {0.5, 0.5, "127,127,127,255"},  // truncated
        {0.5, 0, "0,0,0,255"},
        {0.5, 1, "255,255,255,255"},
        {0.5, -3, "0,0,0,255"},        // before the first stop: the first colour
        {0.5, 7, "255,255,255,255"},   // past the last: the last colour
        {0.5, nan, "0,0,0,255"},       // the fallback colour
        {0.25, 0.25, "25,25,25,255"},  // bias -3: a tenth of the way at the midpoint
        {0.75, 0.75, "229,229,229,255"},
        {0, 0.5, "0,0,0,255"},  // a midpoint at an end: the blend's limit, no undefined bytes
        {0, 1, "255,255,255,255"},
        {1, 0.5, "255,255,255,255"},
        {1, 1e-300, "255,255,255,255"},
    };
    for (const auto& c : cases) {
        const Gradient gradient = blackToWhite(c.midpoint);
        EXPECT_EQ(text(gradient.colourAt(c.t)), c.expected) << c.midpoint << " at " << c.t;
    }
    EXPECT_EQ(blackToWhite(0.25).stop(0).bias, -3.0);
}

TEST(Gradient, StopsSortStablyAndPositionsAreClamped) {
    Gradient gradient;
    const Gradient::Stop first{SmartColour(red)};
    const Gradient::Stop second{SmartColour(white)};
    EXPECT_EQ(gradient.addStop(first, 0.5), 1);
    EXPECT_EQ(gradient.addStop(Gradient::Stop{SmartColour(black)}, 0.2), 1);
    EXPECT_EQ(gradient.addStop(second, 0.5), 3);  // after the stop already there
    EXPECT_EQ(gradient.addStop(Gradient::Stop{}, 1.7), 5);
    EXPECT_EQ(gradient.addStop(Gradient::Stop{}, -1), 1);
    EXPECT_EQ(positions(gradient), (std::vector<double>{0, 0, 0.2, 0.5, 0.5, 1, 1}));
    EXPECT_EQ(text(gradient.stop(3).colour.colour()), text(red));
    EXPECT_EQ(text(gradient.stop(4).colour.colour()), text(white));

    const Gradient before = gradient;
    EXPECT_THROW(gradient.addStop(first, std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_TRUE(gradient == before);
    EXPECT_THROW(gradient.stopColour(7), std::out_of_range);
}

TEST(Gradient, CopiesShareUntilChangedAndHandedOutStopsAreNeverShared) {
    Gradient original = blackToWhite();
    Gradient copy = original;
    copy.addStop(Gradient::Stop{SmartColour(red)}, 0.5);
    EXPECT_EQ(original.stopCount(), 2);
    EXPECT_EQ(copy.stopCount(), 3);

    // A stop handed out for changing: copies made after it take their own
    // data, so changing the stop later reaches no copy.
    Gradient::Stop& stop = original.stopColour(0);
    Gradient later = original;
    Gradient assigned;
    assigned = original;
    stop.colour.setColour(red);
    EXPECT_EQ(text(original.colourAt(0)), text(red));
    EXPECT_EQ(text(later.colourAt(0)), text(black));
    EXPECT_EQ(text(assigned.colourAt(0)), text(black));
    // The copies are plain data again and share among themselves.
    Gradient fromCopy = later;
    EXPECT_TRUE(fromCopy == later);

    Gradient self = original;
    self = self;  // NOLINT: assigning a gradient to itself changes nothing
    EXPECT_TRUE(self == original);
    // Round trip through copies keeps stops, midpoints and colours.
    Gradient shaped = blackToWhite(0.25);
    shaped.addStop(Gradient::Stop::at(SmartColour(red), 0.75), 0.6);
    const Gradient roundTrip = Gradient(Gradient(shaped));
    EXPECT_TRUE(roundTrip == shaped);
    EXPECT_EQ(positions(roundTrip), (std::vector<double>{0, 0.6, 1}));
    EXPECT_EQ(roundTrip.stop(1).midpoint, 0.75);
    EXPECT_FALSE(roundTrip == blackToWhite(0.25));
}

// Records what gradient sources tell it.
class GradientRecorder : public IGradientObserver {
public:
    int changes = 0;
    void gradientChanged(IGradientSource*) override { ++changes; }
    void sourceReplaced(IGradientSource*, IGradientSource*) override {}
};

TEST(SmartGradient, ChainsFollowAndCloseTheGapWhenALinkDies) {
    SmartGradient c(blackToWhite());
    SmartGradient a;
    GradientRecorder recorder;
    {
        SmartGradient b(&c);
        a.setSource(&b);
        a.addObserver(&recorder);
        c.setGradient(blackToWhite(0.25));
        EXPECT_TRUE(a.gradient() == blackToWhite(0.25));
        EXPECT_EQ(recorder.changes, 1);
    }
    EXPECT_EQ(a.source(), &c);
    c.setGradient(blackToWhite(0.75));
    EXPECT_TRUE(a.gradient() == blackToWhite(0.75));
    EXPECT_EQ(recorder.changes, 2);
    SmartGradient sameValue(blackToWhite(0.75));
    a.setSource(&sameValue);  // an equal value: bound, nobody told
    EXPECT_EQ(a.source(), &sameValue);
    EXPECT_EQ(recorder.changes, 2);
    a.removeObserver(&recorder);
}

TEST(SmartGradient, CyclesAreRefusedAndChangeNothing) {
    SmartGradient c(blackToWhite());
    SmartGradient b(&c);
    SmartGradient a(&b);
    GradientRecorder recorder;
    c.addObserver(&recorder);
    const Gradient before = c.gradient();
    for (SmartGradient* closing : {&a, &b, &c}) {
        try {
            c.setSource(closing);
            ADD_FAILURE() << "accepted";
        } catch (const CircularReferenceError& error) {
            EXPECT_EQ(toUtf8(error.message()), "SmartGradient: Circular reference detected.");
        }
        EXPECT_EQ(c.source(), nullptr);
        EXPECT_TRUE(c.gradient() == before);
    }
    EXPECT_EQ(recorder.changes, 0);
    c.removeObserver(&recorder);
}

TEST(SmartGradient, NamesAndPaths) {
    const SmartGradient value(blackToWhite());
    EXPECT_EQ(toUtf8(value.name()), "{Gradient}");
    EXPECT_TRUE(value.path().isEmpty());
    const SmartGradient none;
    EXPECT_TRUE(none.name().isEmpty());
    EXPECT_EQ(none.source(), invalidGradientSource());
}

GradientGroupCustom& predefinedGroup() {
    static GradientGroupCustom* group = [] {
        auto& registry = GradientGroupRegistry::instance();
        auto owned = std::make_unique<GradientGroupCustom>("Predefined");
        GradientGroupCustom* made = owned.get();
        const int registered = registry.count() - 1;
        EXPECT_EQ(registry.add(std::move(owned)), registered);
        made->add(std::make_unique<GradientSourceCustom>("Black", SmartGradient(Gradient())));
        made->add(std::make_unique<GradientSourceCustom>("Grey/Scale", SmartGradient(blackToWhite())));
        return made;
    }();
    return *group;
}

TEST(GradientGroups, PathsReadBackToTheirSources) {
    GradientGroupCustom& group = predefinedGroup();
    const struct {
        const char* path;
        bool found;
        int index;
    } cases[] = {
        {"Predefined/black", true, 0},
        {"PREDEFINED/Black/ignored", true, 0},
        {"Predefined", false, -1},
        {"Predefined/", false, -1},
        {"Predefined/White", false, -1},
        {"Elsewhere/Black", false, -1},
        {"", false, -1},
    };
    for (const auto& c : cases) {
        SmartGradient gradient(blackToWhite(0.25));
        EXPECT_EQ(gradient.setSourceByPath(c.path), c.found) << c.path;
        EXPECT_EQ(gradient.source(), c.found ? group.at(c.index) : invalidGradientSource()) << c.path;
    }
    EXPECT_EQ(toUtf8(group.at(1)->path()), "Predefined/Grey/Scale");  // kept unescaped
    EXPECT_EQ(toUtf8(group.path(*group.at(0))), "Predefined/Black");
    SmartGradient read;
    EXPECT_TRUE(read.setSourceByPath(group.at(0)->path()));
    EXPECT_EQ(read.source(), group.at(0));
    EXPECT_EQ(toUtf8(read.path()), "Predefined/Black");
    EXPECT_EQ(group.indexOfDefault(), 0);
    EXPECT_EQ(group.indexOfGradient(blackToWhite()), 1);
    EXPECT_EQ(group.indexOfGradient(blackToWhite(0.3)), -1);
}

TEST(GradientGroups, RegistryRefusesDuplicateNamesAndNullGroups) {
    predefinedGroup();
    auto& registry = GradientGroupRegistry::instance();
    const int count = registry.count();
    EXPECT_EQ(toUtf8(registry.at(0).name()), "Preferences");
    EXPECT_EQ(&registry.at(0), &GradientGroupPreferences::instance());
    EXPECT_EQ(registry.addCustomGroup("preferences"), -1);
    EXPECT_EQ(registry.addCustomGroup("predefined"), -1);
    EXPECT_THROW(registry.add(nullptr), std::invalid_argument);
    EXPECT_EQ(registry.count(), count);
    EXPECT_EQ(registry.indexOf("PREDEFINED"), registry.indexOf("Predefined"));
    EXPECT_EQ(registry.indexOf("Nothing"), -1);

    GradientGroupCustom empty("Empty");
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.indexOfName("Black"), -1);
    EXPECT_EQ(empty.indexOfDefault(), -1);
    EXPECT_THROW(empty.add(nullptr), std::invalid_argument);
    EXPECT_THROW(empty.at(0), std::out_of_range);
}

TEST(GradientGroups, FollowersOfADyingSourceAreLeftWithoutOne) {
    SmartGradient follower;
    {
        GradientGroupCustom group("Short");
        group.add(std::make_unique<GradientSourceCustom>("Ramp", SmartGradient(blackToWhite())));
        follower.setSource(group.at(0));
        static_cast<GradientSourceCustom*>(group.at(0))->value().setGradient(blackToWhite(0.25));
        EXPECT_TRUE(follower.gradient() == blackToWhite(0.25));
    }
    EXPECT_EQ(follower.source(), nullptr);
    EXPECT_TRUE(follower.gradient() == blackToWhite(0.25));
}

}  // namespace
}  // namespace vorn::gui::wx
