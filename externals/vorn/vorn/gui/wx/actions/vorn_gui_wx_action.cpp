#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"

#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/windowid.h>

#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

constexpr char16_t mnemonicMarker = u'&';

// Theme colours by their system colour number.
constexpr int highlightColour = 13;
constexpr int greyTextColour = 17;

// The icon drawn in the theme colour; the empty icon stays empty.
Icon inThemeColour(const Icon& icon, int themeColour) {
    return icon.empty() ? Icon() : colourizeIcon(icon, getThemeColour(themeColour));
}

std::size_t tabOf(const String& label) {
    return label.view().find(u'\t');
}

// The tool's state goes through its tool bar when it has one, so the shown
// tool follows; the tool alone only keeps the values.
class ToolWriter {
public:
    explicit ToolWriter(wxToolBarToolBase& tool) : tool_(tool), toolBar_(tool.GetToolBar()), id_(tool.GetId()) {}

    wxWindow* window() const { return toolBar_; }
    void shortHelp(const wxString& text) {
        toolBar_ ? toolBar_->SetToolShortHelp(id_, text) : (void)tool_.SetShortHelp(text);
    }
    void longHelp(const wxString& text) {
        toolBar_ ? toolBar_->SetToolLongHelp(id_, text) : (void)tool_.SetLongHelp(text);
    }
    void toggle(bool on) { toolBar_ ? toolBar_->ToggleTool(id_, on) : (void)tool_.Toggle(on); }
    void enable(bool on) { toolBar_ ? toolBar_->EnableTool(id_, on) : (void)tool_.Enable(on); }
    void bitmaps(const wxBitmap& normal, const wxBitmap& disabled) {
        if (toolBar_) {
            toolBar_->SetToolNormalBitmap(id_, normal);
            toolBar_->SetToolDisabledBitmap(id_, disabled);
        } else {
            tool_.SetNormalBitmap(normal);
            tool_.SetDisabledBitmap(disabled);
        }
    }

private:
    wxToolBarToolBase& tool_;
    wxToolBarBase* toolBar_;
    int id_;
};

}  // namespace

String cleanLabel(const String& label) {
    const std::u16string_view text = label.view().substr(0, tabOf(label));
    std::u16string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != mnemonicMarker) {
            clean += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == mnemonicMarker) {
            clean += mnemonicMarker;
            ++i;
        }
    }
    return String(std::move(clean));
}

String shortcutPart(const String& label) {
    const std::size_t tab = tabOf(label);
    return tab == std::u16string_view::npos ? String() : String(label.view().substr(tab + 1));
}

Action::Action(std::int32_t id) {
    registerAction(*this, id);
}

Action::~Action() {
    ActionHandler::instance().unregisterAction(*this);
    if (ownsId_) {
        wxIdManager::UnreserveId(id_);
    }
}

void Action::setUp(wxWindow* window, const String& label, const String& statusText, const Icon& icon) {
    window_ = window;
    const String shortcut = shortcutPart(label);
    // An unreadable shortcut leaves the action without one.
    if (shortcut.isEmpty() || !shortcut_.FromString(toWxString(shortcut))) {
        shortcut_ = wxAcceleratorEntry();
    }
    defaultShortcut_ = shortcut_;
    statusText_ = statusText;
    setIcon(icon);
    setLabel(label);
}

void Action::setShortcut(int flags, int keyCode) {
    shortcut_.Set(flags, keyCode, id_);
    displayText_.clear();
    markChanged(true);
}

void Action::setPopupText(const String& text) {
    setText(popupText_, text);
}

void Action::setDropDown(bool on) {
    if (setFlags(DropDown, on)) {
        markChanged(true);
    }
}

void Action::setLabel(const String& label) {
    label_ = label;
    cleanLabel_.clear();
    displayText_.clear();
    markChanged(true);
}

const String& Action::cleanLabel() const {
    if (cleanLabel_.isEmpty()) {
        cleanLabel_ = wx::cleanLabel(label_);
    }
    return cleanLabel_;
}

String Action::shortcutText() const {
    return shortcut_.GetKeyCode() != 0 ? fromWxString(shortcut_.ToString()) : String();
}

const String& Action::displayText() const {
    if (displayText_.isEmpty()) {
        displayText_ = cleanLabel();
        if (const String shortcut = shortcutText(); !shortcut.isEmpty()) {
            displayText_ += u" (";
            displayText_ += shortcut;
            displayText_ += u")";
        }
    }
    return displayText_;
}

String Action::toolTipText() const {
    return toolTip_.isEmpty() ? displayText() : toolTip_;
}

void Action::setText(String& field, const String& text) {
    if (field != text) {
        field = text;
        markChanged(true);
    }
}

void Action::setStatusText(const String& text) {
    setText(statusText_, text);
}

void Action::setToolTip(const String& text) {
    setText(toolTip_, text);
}

void Action::setTip(const String& text) {
    setText(tip_, text);
}

void Action::setHelpId(const std::string& id) {
    helpId_ = id;
    keyText_ = String::fromUtf8(id);
}

void Action::setIcon(const Icon& icon) {
    icon_ = icon;
    themedIcon_ = inThemeColour(icon, greyTextColour);
    markChanged(true);
}

void Action::setCheckedIcon(const Icon& icon) {
    checkedIcon_ = icon;
    markChanged(true);
}

bool Action::setFlags(std::uint32_t mask, bool on) {
    const std::uint32_t old = flags_;
    flags_ = on ? flags_ | mask : flags_ & ~mask;
    return flags_ != old;
}

void Action::enable(bool on) {
    setFlags(Enabled, on);
    setStateChanged(true);
}

// Only the full update shows the check mark, so a change asks for that.
void Action::check(bool on) {
    if (setFlags(Checked, on)) {
        markChanged(true);
    }
    ActionEventArgs args(this);
    triggered.emit(on, args);
}

void Action::setCheckable(bool on) {
    if (setFlags(Checkable, on)) {
        markChanged(true);
    }
}

void Action::trigger(ActionEventArgs& args) {
    if (isCheckable()) {
        setFlags(Checked, !isChecked());
        markChanged(true);
    }
    triggered.emit(isChecked(), args);
}

void Action::markChanged(bool on) {
    setFlags(LayoutChanged | StateChanged, on);
    if (on) {
        ActionHandler::instance().layoutChanged();
    }
}

void Action::setStateChanged(bool on) {
    setFlags(StateChanged, on);
    if (on) {
        ActionHandler::instance().stateChanged();
    }
}

void Action::updateMenuItem(wxMenuItem& item) const {
    // A radio item stays one: its group would fall apart otherwise.
    const bool radio = item.IsRadio();
    // The toolkit refuses an empty label: an action not set up yet keeps
    // the item's text.
    if (!label_.isEmpty()) {
        item.SetItemLabel(toWxString(label_));
    }
    wxAcceleratorEntry shortcut = shortcut_;
    item.SetAccel(shortcut.GetKeyCode() != 0 ? &shortcut : nullptr);
    if (!radio) {
        item.SetCheckable(false);
    }
    item.Enable(isEnabled());
    item.SetHelp(toWxString(statusText_));

    // The menu builds an item's kind and bitmap when it is inserted.
    wxMenu* menu = item.GetMenu();
    const int position = menu != nullptr ? menu->GetMenuItems().IndexOf(&item) : wxNOT_FOUND;
    if (position != wxNOT_FOUND) {
        menu->Remove(&item);
    }
    if (isCheckable() && !radio) {
        item.SetCheckable(true);
    }
    // The toolkit shows one bitmap: the one of the action's state.
    Icon shown = icon_;
    if (isCheckable() && isChecked()) {
        shown = !checkedIcon_.empty() ? checkedIcon_ : inThemeColour(icon_, highlightColour);
    }
    if (!shown.empty()) {
        item.SetBitmap(shown.getBitmap(window_));
    }
    if (position != wxNOT_FOUND) {
        menu->Insert(static_cast<std::size_t>(position), &item);
        item.Enable(true);
        item.Enable(isEnabled());
        if (item.IsCheckable()) {
            item.Check(isChecked());
        }
    }
}

const Icon& Action::toolIcon() const {
    return isCheckable() && isChecked() && !checkedIcon_.empty() ? checkedIcon_ : icon_;
}

void Action::updateToolItem(wxToolBarToolBase& tool) const {
    ToolWriter writer(tool);
    tool.SetLabel(toWxString(displayText()));
    writer.shortHelp(toWxString(toolTipText()));
    writer.longHelp(toWxString(statusText_));
    if (tool.GetKind() != wxITEM_RADIO) {
        tool.SetToggle(isCheckable());
    }
    if (isCheckable()) {
        writer.toggle(isChecked());
    }
    const wxBitmap bitmap = toolIcon().getBitmap(writer.window());
    writer.bitmaps(bitmap, disabledBitmap(bitmap));
    writer.enable(isEnabled());
}

void Action::updateAuiToolItem(wxAuiToolBar& toolBar, wxAuiToolBarItem& tool) const {
    tool.SetLabel(toWxString(displayText()));
    tool.SetShortHelp(toWxString(toolTipText()));
    tool.SetLongHelp(toWxString(statusText_));
    const wxBitmap bitmap = toolIcon().getBitmap(&toolBar);
    tool.SetBitmap(bitmap);
    tool.SetDisabledBitmap(disabledBitmap(bitmap));
    toolBar.EnableTool(id_, isEnabled());
    if (isCheckable()) {
        toolBar.ToggleTool(id_, isChecked());
    }
}

void Action::addToToolBar(wxAuiToolBar& toolBar) {
    if (window_ == nullptr) {
        return;
    }
    ActionHandler::instance().addAuiToolBar(toolBar, window_);
    const wxBitmap bitmap = toolIcon().getBitmap(&toolBar);
    wxAuiToolBarItem* tool =
        toolBar.AddTool(id_, toWxString(displayText()), bitmap, disabledBitmap(bitmap),
                        isCheckable() ? wxITEM_CHECK : wxITEM_NORMAL, toWxString(toolTipText()), wxString(), nullptr);
    if (tool != nullptr) {
        tool->SetHasDropDown(false);
    }
}

void registerAction(Action& action, std::int32_t id) {
    // Filed again under its own new id, the action keeps that id reserved.
    if (action.ownsId_ && id != action.id_) {
        wxIdManager::UnreserveId(action.id_);
        action.ownsId_ = false;
    }
    if (id == -1) {
        id = wxIdManager::ReserveId();
        if (id == wxID_NONE) {
            throw InternalException("No command id is left for a new action");
        }
        action.ownsId_ = true;
    }
    action.id_ = id;
    action.setFlags(Action::Enabled | Action::LayoutChanged | Action::StateChanged, true);
    action.setFlags(Action::Checked | Action::Checkable, false);
    ActionHandler::instance().registerAction(action);
    action.markChanged(true);
}

void menuActivated(Action& action) {
    ActionEventArgs args(&action);
    ActionHandler::instance().trigger(args);
}

void fadePixels(unsigned char* rgb, unsigned char* alpha, const unsigned char* mask, std::size_t pixels) {
    const auto fade = [](unsigned char& channel) { channel = static_cast<unsigned char>((channel * 127 + 1) >> 8); };
    for (std::size_t i = 0; i < pixels; ++i) {
        unsigned char* pixel = rgb + 3 * i;
        if (mask != nullptr && mask[3 * i] == 0) {
            pixel[0] = pixel[1] = pixel[2] = alpha[i] = 0;
            continue;
        }
        fade(pixel[0]);
        fade(pixel[1]);
        fade(pixel[2]);
        fade(alpha[i]);
    }
}

wxBitmap disabledBitmap(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        return bitmap;
    }
    wxImage image = bitmap.ConvertToImage();
    // The mask as its own image: the copy's alpha below replaces it.
    wxImage mask;
    if (const wxMask* bitmapMask = bitmap.GetMask()) {
        mask = bitmapMask->GetBitmap().ConvertToImage();
    }
    image.SetMask(false);
    if (!image.HasAlpha()) {
        image.InitAlpha();
    }
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    fadePixels(image.GetData(), image.GetAlpha(), mask.IsOk() ? mask.GetData() : nullptr, pixels);
    return wxBitmap(image);
}

}  // namespace vorn::gui::wx
