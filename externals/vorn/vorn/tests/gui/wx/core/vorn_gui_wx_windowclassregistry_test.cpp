#include "vorn/gui/wx/core/vorn_gui_wx_windowclassregistry.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <stdexcept>

namespace vorn::gui::wx {
namespace {

class SavedPanel : public wxPanel {
public:
    SavedPanel(wxWindow* parent, const wxString& name)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name) {}
};

class DerivedPanel : public SavedPanel {
public:
    using SavedPanel::SavedPanel;
};

wxWindow* makeFirst(wxWindow* parent) {
    return new SavedPanel(parent, "first");
}

wxWindow* makeSecond(wxWindow* parent) {
    return new SavedPanel(parent, "second");
}

class WxWindowClassRegistry : public ::testing::Test {
protected:
    ~WxWindowClassRegistry() override { frame_->Destroy(); }

    WindowClassRegistry& registry_ = WindowClassRegistry::instance();
    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "registry");
};

TEST_F(WxWindowClassRegistry, NamesOnlyTheExactType) {
    registry_.registerClass(typeid(SavedPanel), "SavedPanel", makeFirst);
    EXPECT_EQ(registry_.className(SavedPanel(frame_, "saved")), String("SavedPanel"));
    EXPECT_EQ(registry_.className(DerivedPanel(frame_, "derived")), String());
    EXPECT_EQ(registry_.className(wxPanel(frame_)), String());

    registry_.registerClass(typeid(SavedPanel), "RenamedPanel", makeFirst);
    EXPECT_EQ(registry_.className(SavedPanel(frame_, "saved")), String("RenamedPanel"));
}

TEST_F(WxWindowClassRegistry, CreatesUnderTheParentThroughTheLastFactory) {
    registry_.registerClass(typeid(SavedPanel), "Replaced", makeFirst);
    wxWindow* first = registry_.create("Replaced", frame_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "first");
    EXPECT_EQ(first->GetParent(), frame_);

    registry_.registerClass(typeid(SavedPanel), "Replaced", makeSecond);
    wxWindow* second = registry_.create("Replaced", frame_);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "second");

    EXPECT_EQ(registry_.create("NeverRegistered", frame_), nullptr);
}

TEST_F(WxWindowClassRegistry, NullFactoryIsRefused) {
    EXPECT_THROW(registry_.registerClass(typeid(DerivedPanel), "DerivedPanel", nullptr), std::invalid_argument);
    EXPECT_EQ(registry_.create("DerivedPanel", frame_), nullptr);
    EXPECT_EQ(registry_.className(DerivedPanel(frame_, "derived")), String());
}

}  // namespace
}  // namespace vorn::gui::wx
