#pragma once

#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"

namespace vorn::gui::wx {

// Builds a spaced box sizer from steps written in order: windows (a null
// window adds nothing) and square spacers. The sizer is made, and the steps
// run, at the first call of sizer(); later calls return the same sizer. A gap
// of -1 means the toolkit's default gap (borderSize), which then becomes the
// builder's gap.
class SizerBuilder {
public:
    SizerBuilder(const SizerBuilder&) = delete;
    SizerBuilder& operator=(const SizerBuilder&) = delete;

    // item, when given, receives the new item, or null for a null window.
    // The user data belongs to the item (deleted unused with a null window).
    SizerBuilder& addWindow(wxWindow* window, int proportion = 0, int flags = 0, int border = 0,
                            wxSizerItem** item = nullptr, std::unique_ptr<wxObject> userData = nullptr);
    SizerBuilder& addSpacer(int size, int proportion = 0, int flags = 0, int border = 0, wxSizerItem** item = nullptr,
                            std::unique_ptr<wxObject> userData = nullptr);

    // The caller takes ownership (usually by installing it in a window or sizer).
    BoxSizer* sizer();
    int gap() const { return gap_; }

protected:
    SizerBuilder(int orientation, int gap, BoxSizer** sizerTarget);

private:
    struct Step {
        wxWindow* window;  // null for a spacer, or a window step with no window
        int spacerSize;    // negative for a window step
        int proportion;
        int flags;
        int border;
        wxSizerItem** item;
        std::unique_ptr<wxObject> userData;
    };

    wxSizerItem* makeItem(Step& step) const;

    int orientation_;
    int gap_;
    BoxSizer** sizerTarget_;
    BoxSizer* sizer_ = nullptr;
    std::vector<Step> steps_;
};

// Its items side by side.
class BoxSizerBuilder : public SizerBuilder {
public:
    explicit BoxSizerBuilder(int gap = -1, BoxSizer** sizerTarget = nullptr);
};

// Its items one below the other; vertical centring is dropped from the
// window items' flags, since it means nothing in a column.
class VBoxSizerBuilder : public SizerBuilder {
public:
    explicit VBoxSizerBuilder(int gap = -1, BoxSizer** sizerTarget = nullptr);
};

// A flexible grid sizer made at the first call of sizer(defaultGap); a gap of
// -1 takes defaultGap.
class FlexGridSizerBuilder {
public:
    FlexGridSizerBuilder(int rows, int columns, int verticalGap = -1, int horizontalGap = -1,
                         wxFlexGridSizer** sizerTarget = nullptr);

    wxFlexGridSizer* sizer(int defaultGap);

private:
    int rows_;
    int columns_;
    int verticalGap_;
    int horizontalGap_;
    wxFlexGridSizer** sizerTarget_;
    wxFlexGridSizer* sizer_ = nullptr;
};

// Installs a vertical sizer holding only item (proportion 1, wxALL |
// wxEXPAND, the border) as the window's sizer, deleting the old one, and
// sets the window's size hints from it.
wxBoxSizer* setSingleItemSizer(wxWindow* window, int border, wxSizerItem* item);
// The same with wxEXPAND alone and no border; fits the window to the sizer.
wxBoxSizer* setExpandingItemSizer(wxWindow* window, wxSizerItem* item);
// A row ending with the windows that are not null, as a row of buttons.
BoxSizer* makeHorizontalPair(wxWindow* first, wxWindow* second);

}  // namespace vorn::gui::wx
