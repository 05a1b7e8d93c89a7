#include "vorn/gui/wx/core/vorn_appsettingsproperties.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

#include <memory>

#include "vorn/app/vorn_settings.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_settingspropertycheckbox.h"

namespace vorn {
namespace {

TEST(WxAppSettingsProperties, LoadAndSaveAgainstTheApplicationStore) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "glue");
    auto* box = new wxCheckBox(frame, wxID_ANY, "option");
    int calls = 0;
    SettingsPropertyList list;
    list.add(std::make_shared<gui::wx::SettingsPropertyCheckBox>("glue/box", box));
    list.addLambda(
        "glue/count", [&calls] { return Variant(calls); }, [&calls](const Variant& value) { calls = value.toInt(); });
    Settings& store = gui::wx::App::instance()->settings();

    store.setValue("glue/box", Variant(true));
    store.setValue("glue/count", Variant(7));
    loadSettingsProperties(list);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(calls, 7);

    box->SetValue(false);
    calls = 3;
    saveSettingsProperties(list);
    EXPECT_EQ(store.getValue("glue/box", Variant()), Variant(false));
    EXPECT_EQ(store.getValue("glue/count", Variant()), Variant(3));
    frame->Destroy();
}

}  // namespace
}  // namespace vorn
