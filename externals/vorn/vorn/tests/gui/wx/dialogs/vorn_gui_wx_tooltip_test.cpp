#include "vorn/gui/wx/dialogs/vorn_gui_wx_tooltip.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>

#include <functional>
#include <string>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx {
namespace {

using vorn::testing::runEventLoopUntil;

class ToolTips : public testing::ShownFrameTest {
protected:
    wxPanel* panel = new wxPanel(frame);
};

void answerQueries(wxWindow* window, const String& text) {
    window->Bind(EVT_TOOLTIP_QUERY, [text](VornWxToolTipQueryEvent& event) { event.text = text; });
}

TEST_F(ToolTips, ATipComesFromTheWindowItsQueryOrItsParents) {
    auto* own = new wxButton(panel, wxID_ANY, "own");
    own->SetToolTip("Own tip");
    auto* asked = new wxButton(panel, wxID_ANY, "asked");
    answerQueries(asked, "Answered");
    auto* inner = new wxPanel(panel);
    auto* bare = new wxButton(inner, wxID_ANY, "bare");
    const struct {
        const char* name;
        wxWindow* window;
        std::function<void()> prepare;
        String text;
        wxWindow* found;
    } cases[] = {
        {"own tip", own, {}, String("Own tip"), own},
        {"answered query", asked, {}, String("Answered"), asked},
        {"nothing anywhere", bare, {}, String(), nullptr},
        {"null window", nullptr, {}, String(), nullptr},
        {"parent's own tip", bare, [inner] { inner->SetToolTip("Inner"); }, String("Inner"), bare},
        // The query climbs: a grandparent that answers speaks for the whole
        // branch, before the parent's own tip is read.
        {"grandparent answers", bare, [this] { answerQueries(panel, "From the panel"); }, String("From the panel"),
         bare},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) {
            c.prepare();
        }
        EXPECT_EQ(toolTipText(c.window), c.text);
        EXPECT_EQ(findToolTipWindow(c.window), c.found);
    }
}

TEST_F(ToolTips, PlainTextShowsLiterallyAndMarkedTextAsHtml) {
    auto* tip = new ToolTip(panel);
    const struct {
        String text;
        std::string shown;
    } cases[] = {
        {String("a & <b>x</b>"), "a & <b>x</b>"},
        {String("two\nlines"), "two\nlines"},
        {String("<!--html--><b>bold</b> & more"), "bold & more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        tip->setText(c.text);
        EXPECT_EQ(tip->text(), c.text);
        EXPECT_EQ(toUtf8(fromWxString(tip->view()->ToText().Trim(false).Trim())), c.shown);
    }
}

TEST_F(ToolTips, LongTextsWidenTheTipUntilItIsLowEnough) {
    auto* tip = new ToolTip(panel);
    tip->setText("Short");
    const wxSize shortSize = tip->contentSize();
    EXPECT_LE(shortSize.x, static_cast<int>(scaleToDpi(tip, 200u)) + 10);
    std::string words;
    for (int i = 0; i < 150; ++i) {
        words += "word ";
    }
    tip->setText(String::fromUtf8(words));
    const wxSize longSize = tip->contentSize();
    EXPECT_GT(longSize.x, static_cast<int>(scaleToDpi(tip, 200u)));
    EXPECT_GT(longSize.y, shortSize.y);
    // Cached until the next text.
    EXPECT_EQ(tip->contentSize(), longSize);
}

TEST_F(ToolTips, TheTipSitsBelowThePointerBelowOrAboveTheWindow) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    auto* tip = new ToolTip(panel);
    tip->setText("Tip");
    const wxSize content = tip->contentSize();
    const int fontHeight = defaultFontHeight();
    auto* small = new wxButton(panel, wxID_ANY, "small", wxDefaultPosition, wxSize(80, fontHeight + 4));
    auto* tall = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(200, fontHeight + 60));
    const struct {
        const char* name;
        wxWindow* window;
        int windowTop;  // in screen coordinates
        std::function<int(const wxRect&, const wxPoint&)> expectedTop;
    } cases[] = {
        {"near the top", small, area.y + 20, [](const wxRect& r, const wxPoint&) { return r.GetBottom(); }},
        {"near the bottom", small, area.GetBottom() - fontHeight - 10,
         [&content](const wxRect& r, const wxPoint&) { return r.y - content.y; }},
        {"tall window", tall, area.y + 20,
         [tip](const wxRect&, const wxPoint& p) { return p.y + static_cast<int>(scaleToDpi(tip, 24u)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->Move(area.x + 10, c.windowTop - (c.window->GetScreenPosition().y - frame->GetPosition().y));
        ASSERT_TRUE(runEventLoopUntil([&] { return c.window->GetScreenPosition().y == c.windowTop; }));
        const wxRect rect = c.window->GetScreenRect();
        const wxPoint pointer = rect.GetTopLeft() + wxPoint(5, 5);
        tip->place(c.window, pointer);
        EXPECT_EQ(tip->GetPosition().y, c.expectedTop(rect, pointer));
        EXPECT_EQ(tip->GetPosition().x, pointer.x);
    }
}

class ToolTipServices : public ToolTips {
protected:
    void SetUp() override {
        ShownFrameTest::SetUp();
        service.start();
        service.setDwellTime(0.05);
        service.setShowTime(5.0);
        button->SetToolTip("Saves the setup");
    }

    void moveOver(wxWindow* window, const wxPoint& position = wxPoint(3, 3)) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(position);
        motion.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(motion);
    }

    bool tipShown() const { return service.tip() != nullptr && service.tip()->IsShown(); }

    ToolTipService& service = ToolTipService::instance();
    wxButton* button = new wxButton(panel, wxID_ANY, "Save", wxPoint(20, 20));
};

TEST_F(ToolTipServices, ATipShowsAfterTheDwellTimeAndEscapeHidesItUntilTheMouseMoves) {
    EXPECT_TRUE(service.isStarted());
    moveOver(button);
    ASSERT_TRUE(runEventLoopUntil([this] { return tipShown(); }));
    EXPECT_EQ(service.tip()->text(), String("Saves the setup"));
    EXPECT_EQ(service.tip()->GetParent(), button);
    EXPECT_FALSE(vorn::testing::writeScreenshot(*service.tip(), "dialogs-tooltip").empty());
    // Passing over the tip keeps it.
    moveOver(service.tip()->view());
    EXPECT_TRUE(tipShown());
    testing::sendKey(*button, wxEVT_KEY_DOWN, WXK_ESCAPE);
    EXPECT_FALSE(tipShown());
    EXPECT_FALSE(runEventLoopUntil([this] { return tipShown(); }, std::chrono::milliseconds(300)));
    // An entry where the pointer rests is no movement.
    moveOver(button);
    EXPECT_FALSE(runEventLoopUntil([this] { return tipShown(); }, std::chrono::milliseconds(300)));
    moveOver(button, wxPoint(8, 5));
    EXPECT_TRUE(runEventLoopUntil([this] { return tipShown(); }));
}

TEST_F(ToolTipServices, AShowTimeOfZeroSwitchesTipsOff) {
    service.setShowTime(0);
    moveOver(button);
    EXPECT_FALSE(runEventLoopUntil([this] { return tipShown(); }, std::chrono::milliseconds(400)));
}

TEST_F(ToolTipServices, TheTipGoesAfterTheShowTime) {
    service.setShowTime(0.2);
    moveOver(button);
    ASSERT_TRUE(runEventLoopUntil([this] { return tipShown(); }));
    EXPECT_TRUE(runEventLoopUntil([this] { return !tipShown(); }));
}

}  // namespace
}  // namespace vorn::gui::wx
