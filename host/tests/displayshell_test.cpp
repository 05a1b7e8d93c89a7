#include "host/displayshell.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/hostimpl.h"
#include "testpluginfixture.h"
#include "testsupport/capturelog.h"

namespace quorrel {

TEST(ShellButton, StatesFromBreakpoints) {
    struct Case {
        std::vector<double> breakpoints;
        std::uint32_t value;
        std::uint16_t state;
    };
    const Case cases[] = {
        {{}, 7, 2},
        {{0, 100, 200}, 0, 0},
        {{0, 100, 200}, 100, 0},
        {{0, 100, 200}, 150, 1},
        {{0, 100, 200}, 250, 2},
        {{200, 100, 0}, 250, 0},
        {{200, 100, 0}, 150, 0},
        {{200, 100, 0}, 50, 1},
        {{200, 100, 0}, 0, 2},
        {{0, 100, 50}, 60, 0},
        {{0, 100, 50}, 120, 2},
    };
    for (const Case& c : cases) {
        ShellButton button;
        button.states = 3;
        button.breakpoints = c.breakpoints;
        button.classifyBreakpoints();
        EXPECT_EQ(button.stateFor(c.value), c.state) << c.value << " with " << c.breakpoints.size() << " breakpoints";
    }
}

namespace {

class ShellOwner : public HostOwner {
public:
    void sendCanFrame(const simlink::message::CanFrameBody&) override {}
    void sendCanFdFrame(const simlink::message::CanFdFrameRecord&) override {}
    void sendSerialData(const simlink::message::SerialDataBody&) override {}
    bool isStandalone() const override { return false; }
    bool noShell() const override { return false; }
    bool hideShell() const override { return hide; }
    bool hide = false;
};

constexpr std::uint32_t grey = 0xFF808080u;
constexpr std::uint32_t red = 0xFFFF0000u;

class ShellTest : public TestPluginFixture {
protected:
    void bind() {
        std::strcpy(plugin->shellName, "TestShell");
        host = std::make_unique<HostImpl>(owner, TEST_PLUGIN_PATH);
    }
    // Draws one frame of the firmware's pattern and returns the frame buffer it went to.
    ImageRef frame() {
        Quorrel* q = host->quorrel();
        std::uint32_t row = 0;
        std::uint32_t* pixels = q->beginFrame(q, &row);
        for (std::uint32_t y = 0; y < testDisplayHeight; ++y) {
            for (std::uint32_t x = 0; x < testDisplayWidth; ++x) {
                pixels[y * row + x] = testPatternPixel(x, y);
            }
        }
        q->endFrame(q, nullptr);
        SimSharedMemory& shared = host->sharedMemory();
        return shared.frame(shared.header().frontIndex);
    }

    testsupport::CaptureLog log;
    ShellOwner owner;
    std::unique_ptr<HostImpl> host;
};

}  // namespace

TEST_F(ShellTest, LayoutAndHousingMakeThePanel) {
    bind();
    EXPECT_EQ(log.matching("Panel rect: 4,6 64x48").size(), 1u);
    EXPECT_EQ(host->shell().layerCount(), 2u);  // layer 3 without layer 2 is not loaded
    SimSharedMemory& shared = host->sharedMemory();
    EXPECT_EQ(shared.frame(0).width(), 80);
    ASSERT_EQ(shared.buttons().size(), 1u);
    EXPECT_EQ(shared.buttons()[0].x, 70);
    Quorrel* q = host->quorrel();
    std::uint32_t row = 0;
    std::uint8_t* first = reinterpret_cast<std::uint8_t*>(q->beginFrame(q, &row));
    EXPECT_EQ(row, 80u);
    EXPECT_EQ(first, reinterpret_cast<std::uint8_t*>(shared.frame(1).pixel(4, 6)));
    q->endFrame(q, nullptr);

    const ImageRef shown = frame();
    EXPECT_EQ(*shown.pixel(0, 0), grey);
    EXPECT_EQ(*shown.pixel(3, 10), 0xFF000000u);  // the border left of the display
    EXPECT_EQ(*shown.pixel(4, 6), grey);          // a corner square shows the housing
    EXPECT_EQ(*shown.pixel(6, 8), testPatternPixel(2, 2));
    EXPECT_EQ(*shown.pixel(71, 31), 0xFF000000u);  // LED 0 without a value is not drawn: the window keeps black fill
}

TEST_F(ShellTest, ButtonStateShowsItsLayerAndLedsShowThroughTheirWindow) {
    bind();
    ParameterRequest press{ParameterSet, 9005, 1, 0};
    host->handleInputEvent(press);
    EXPECT_EQ(host->shell().buttons()[0].state, 1);
    Quorrel* q = host->quorrel();
    q->setOutputValue(q, 0, 1.0);
    q->setOutputValueInt(q, 0, 0x00FF00);
    const ImageRef shown = frame();
    EXPECT_EQ(*shown.pixel(72, 12), red);
    EXPECT_EQ(*shown.pixel(71, 31), 0xFF00FF00u);
    EXPECT_EQ(*shown.pixel(69, 31), grey);
    q->setOutputValue(q, 0, 0.0);
    EXPECT_EQ(*frame().pixel(71, 31), 0xFF000000u);
}

// Every byte of a frame that fills (panel colour, border, LED), blends (the
// pressed layer, the housing over the LED window, the corners) and copies
// (the composed background into the frame buffer), as a 64-bit FNV-1a.
TEST_F(ShellTest, ComposedFrameKeepsItsBytes) {
    bind();
    host->setPanelColour(0x3C6E91);
    ParameterRequest press{ParameterSet, 9005, 1, 0};
    host->handleInputEvent(press);
    Quorrel* q = host->quorrel();
    q->setOutputValue(q, 0, 1.0);
    q->setOutputValueInt(q, 0, 0x20C0A0);
    const ImageRef shown = frame();
    const std::size_t size =
        ImageRef::byteSize(static_cast<std::uint16_t>(shown.width()), static_cast<std::uint16_t>(shown.height()));
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ shown.base()[i]) * 0x100000001B3u;
    }
    EXPECT_EQ(hash, 0x5D4F1448AE01FBBDu);
}

TEST(HostImage, BlendingOverAnOpaqueFrameKeepsItsBytes) {
    OwnedImage layer(4, 1);
    OwnedImage frame(4, 1);
    const std::uint32_t layerPixels[] = {0x01FF0102u, 0x7F10E0FFu, 0x80808081u, 0xFE030201u};
    const std::uint32_t framePixels[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF7F7F7Fu, 0xFF01FF80u};
    for (std::int32_t x = 0; x < 4; ++x) {
        *layer.ref().pixel(x, 0) = layerPixels[x];
        *frame.ref().pixel(x, 0) = framePixels[x];
    }
    blendImage(layer.ref(), frame.ref(), 0, 0, 4, 1, 0, 0);
    const std::uint32_t expected[] = {0xFF010000u, 0xFF87EFFFu, 0xFF7F7F80u, 0xFF020201u};
    for (std::int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(*frame.ref().pixel(x, 0), expected[x]) << "pixel " << x;
    }
}

TEST_F(ShellTest, HiddenShellShowsTheBareDisplayInThePanelColour) {
    owner.hide = true;
    bind();
    EXPECT_EQ(host->shell().layerCount(), 0u);
    host->setPanelColour(0x123456);
    SimSharedMemory& shared = host->sharedMemory();
    EXPECT_EQ(shared.frame(0).width(), 64);
    EXPECT_EQ(host->shell().panel().x, 0);
    Quorrel* q = host->quorrel();
    std::uint32_t row = 0;
    q->beginFrame(q, &row);
    q->endFrame(q, nullptr);
    EXPECT_EQ(*shared.frame(1).pixel(63, 47), 0xFF123456u);
}

TEST(DisplayShellLayout, SyntaxErrorIsReportedByLineAndColumnFromZero) {
    testsupport::CaptureLog log;
    DisplayShell shell;
    EXPECT_FALSE(shell.parseLayout("{\nlayout:{\nab#cd}}"));
    EXPECT_EQ(log.matching("Layout parse error, line2, col2").size(), 1u);
    EXPECT_FALSE(shell.parseLayout("{other:{}}"));
    EXPECT_EQ(log.matching("Layout does not contain a layout element").size(), 1u);
}

TEST(DisplayShellLayout, NumbersOfEveryKind) {
    testsupport::CaptureLog log;
    DisplayShell shell;
    ASSERT_TRUE(
        shell.parseLayout("{layout:{panel_rect:{x:true,y:\"12\",w:99.9,h:\"zz\"},buttons:[1,{a2d:3,rotary_breakpoints:["
                          "\"0x10\",true,2.5]}]}}"));
    EXPECT_EQ(shell.panel().x, 1);
    EXPECT_EQ(shell.panel().y, 12);
    EXPECT_EQ(shell.panel().width, 99);
    EXPECT_EQ(shell.panel().height, 0);
    ASSERT_EQ(shell.buttons().size(), 1u);
    EXPECT_EQ(shell.buttons()[0].breakpoints, (std::vector<double>{16, 1, 2}));
    EXPECT_EQ(shell.buttonForInput(3), 0u);
}

TEST(HostImage, BlendingMixesByAlphaAndLeavesEveryPixelOpaque) {
    OwnedImage source(2, 1);
    OwnedImage target(2, 1);
    *source.ref().pixel(0, 0) = 0x80FF8040u;  // alpha 128
    *source.ref().pixel(1, 0) = 0x00FFFFFFu;  // alpha 0
    *target.ref().pixel(1, 0) = 0x00010203u;
    blendImage(source.ref(), target.ref(), 0, 0, 2, 1, 0, 0);
    EXPECT_EQ(*target.ref().pixel(0, 0),
              0xFF000000u | ((255u * 128 / 255) << 16) | ((0x80u * 128 / 255) << 8) | (0x40u * 128 / 255));
    EXPECT_EQ(*target.ref().pixel(1, 0), 0xFF010203u);
}

// A layer cut off at the left and top still lands pixel for pixel.
TEST(HostImage, BlendingAPartlyOutsideLayerKeepsItsAlignment) {
    OwnedImage source(3, 3);
    OwnedImage target(3, 3);
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            *source.ref().pixel(x, y) = 0xFF000000u | static_cast<std::uint32_t>(10 * y + x);
        }
    }
    blendImage(source.ref(), target.ref(), 0, 0, 3, 3, -1, -2);
    EXPECT_EQ(*target.ref().pixel(0, 0), 0xFF000000u | 21u);
    EXPECT_EQ(*target.ref().pixel(1, 0), 0xFF000000u | 22u);
    EXPECT_EQ(*target.ref().pixel(2, 0), 0u);
    EXPECT_EQ(*target.ref().pixel(0, 1), 0u);
}

TEST(HostImage, SubtractingARectangleLeavesDisjointParts) {
    std::vector<Rect> rects{{0, 0, 10, 10}};
    subtractRect(rects, {2, 3, 4, 4});
    int area = 0;
    for (const Rect& r : rects) {
        area += r.width * r.height;
    }
    EXPECT_EQ(rects.size(), 4u);
    EXPECT_EQ(area, 100 - 16);
    subtractRect(rects, {20, 20, 5, 5});
    EXPECT_EQ(rects.size(), 4u);
}

}  // namespace quorrel
