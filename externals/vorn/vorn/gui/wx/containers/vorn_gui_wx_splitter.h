#pragma once

#include <memory>

#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_splitlengths.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn {
class ArchiveXmlDoc;
}

namespace vorn::gui::wx {

class SplitterSash;

// Two child windows side by side or stacked with a draggable sash between
// them. The pane lengths are remembered as a pair, saved and restored as text.
class Splitter : public Panel {
public:
    explicit Splitter(wxWindow* parent);

    // Either window may be null; the sash shows only with both.
    void split(wxWindow* first, wxWindow* second, bool sideBySide);
    // -1 leaves a length unset.
    void setLengths(int first, int second);
    void setMinPaneSize(int pixels);
    SplitLengths lengths() const { return lengths_; }
    int minPaneSize() const { return minPaneSize_; }
    int sashWidth() const { return sashWidth_; }
    SplitterSash* sash() const { return sash_; }
    wxRect firstRect() const { return firstRect_; }
    wxRect secondRect() const { return secondRect_; }

    void updateMinSize();
    // Places panes and sash; nothing before the first size event.
    void updateLayout();

    String stateText() const { return lengths_.stateText(); }
    // An empty text, or one without a length, changes nothing.
    void applyStateText(const String& text);
    SettingsPropertyPtr stateSetting(const String& key);
    void serialize(ArchiveXmlDoc& archive);

    bool Layout() override;

    // The pair of lengths differs from the one last announced.
    Signal<> lengthsChanged;

protected:
    wxSize DoGetBestSize() const override;

private:
    void onSize(wxSizeEvent& event);
    void onSashMoved(int& position);
    void placePanes();
    void announceLengths();
    void postResizeFollowUp();
    void resizeFollowUp();
    PaneMinimums paneMinimums() const;
    int minLength(const wxWindow* pane) const;

    wxWindow* first_ = nullptr;
    wxWindow* second_ = nullptr;
    SplitterSash* sash_ = nullptr;
    bool sideBySide_ = false;
    int minPaneSize_ = 24;
    SplitLengths lengths_;
    int sashWidth_;
    int available_ = 2;
    SplitLengths announced_{0, 0};
    bool sized_ = false;
    wxSize lastClientSize_;
    wxRect firstRect_;
    wxRect secondRect_;
};

}  // namespace vorn::gui::wx
