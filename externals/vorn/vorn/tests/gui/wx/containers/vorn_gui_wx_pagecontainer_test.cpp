#include "vorn/gui/wx/containers/vorn_gui_wx_pagecontainer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <functional>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"

namespace vorn::gui::wx {
namespace {

// A page that counts the size events it is sent.
class CountingPage : public wxPanel {
public:
    explicit CountingPage(wxWindow* parent, wxSize best = wxSize(10, 10)) : wxPanel(parent), best_(best) {
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            ++sizeEvents;
            event.Skip();
        });
    }
    int sizeEvents = 0;

protected:
    wxSize DoGetBestSize() const override { return best_; }

private:
    wxSize best_;
};

struct PageContainerFixture : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(300, 200));
        container = new PageContainer(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(container, 1, wxEXPAND);
        frame->SetSizer(sizer);
    }
    void TearDown() override { frame->Destroy(); }
    void show() {
        frame->Show();
        frame->Layout();
        ASSERT_TRUE(testing::runEventLoopUntil([this] { return container->GetClientSize().x > 0; }));
    }
    std::vector<bool> shown(const std::vector<wxWindow*>& pages) const {
        std::vector<bool> result;
        for (wxWindow* page : pages) {
            result.push_back(page->IsShown());
        }
        return result;
    }

    wxFrame* frame = nullptr;
    PageContainer* container = nullptr;
};

TEST_F(PageContainerFixture, BestSizeIsTheLargestPageOr16WhenEmpty) {
    EXPECT_EQ(container->GetBestSize(), wxSize(16, 16));
    container->addPage(new CountingPage(frame, wxSize(40, 10)));
    container->addPage(new CountingPage(frame, wxSize(20, 30)));  // hidden, still counted
    EXPECT_EQ(container->GetBestSize(), wxSize(40, 30));
}

TEST_F(PageContainerFixture, TheFirstPageShowsAtOnceAndLaterPagesWait) {
    show();
    auto* first = new CountingPage(frame);
    auto* second = new CountingPage(frame);
    container->addPage(first);
    container->addPage(second);
    EXPECT_EQ(first->GetParent(), container);
    EXPECT_EQ(shown({first, second}), (std::vector<bool>{true, false}));
    EXPECT_EQ(first->GetRect(), wxRect(container->GetClientSize()));
    EXPECT_EQ(container->currentPage(), first);
}

TEST_F(PageContainerFixture, SwitchingPagesByPointerAndIndex) {
    std::vector<wxWindow*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(new CountingPage(frame));
        container->addPage(pages.back());
    }
    show();
    struct Case {
        const char* what;
        std::function<void()> act;
        int expectedCurrent;  // -1: none
    };
    wxPanel* stranger = new wxPanel(frame);
    const Case cases[] = {
        {"by pointer", [&] { container->setCurrentPage(pages[2]); }, 2},
        {"a stranger keeps the page", [&] { container->setCurrentPage(stranger); }, 2},
        {"by index", [&] { container->setCurrentIndex(1); }, 1},
        {"the count changes nothing", [&] { container->setCurrentIndex(3); }, 1},
        {"null blanks", [&] { container->setCurrentPage(nullptr); }, -1},
        {"back", [&] { container->setCurrentIndex(0); }, 0},
        {"-1 blanks", [&] { container->setCurrentIndex(-1); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(container->currentPage(), container->page(c.expectedCurrent));
        std::vector<bool> expected(3, false);
        if (c.expectedCurrent >= 0) {
            expected[static_cast<size_t>(c.expectedCurrent)] = true;
            EXPECT_EQ(pages[static_cast<size_t>(c.expectedCurrent)]->GetSize(), container->GetClientSize());
        }
        EXPECT_EQ(shown(pages), expected);
    }
    EXPECT_EQ(container->indexOf(stranger), -1);
    EXPECT_EQ(container->page(3), nullptr);
}

TEST_F(PageContainerFixture, TheDeferredPassSendsASizeEventOnlyForANewSize) {
    auto* page = new CountingPage(frame);
    auto* hidden = new CountingPage(frame);
    container->addPage(page);
    container->addPage(hidden);
    show();
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return page->sizeEvents > 0; }));
    const int hiddenBefore = hidden->sizeEvents;

    frame->SetSize(wxSize(360, 240));
    frame->Layout();
    ASSERT_TRUE(testing::runEventLoopUntil([&] { return page->GetSize() == container->GetClientSize(); }));
    testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    const int afterResize = page->sizeEvents;
    EXPECT_EQ(hidden->sizeEvents, hiddenBefore);

    wxSizeEvent same(container->GetSize(), container->GetId());
    same.SetEventObject(container);
    container->ProcessWindowEvent(same);  // the same client size again
    testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(page->sizeEvents, afterResize);
}

}  // namespace
}  // namespace vorn::gui::wx
