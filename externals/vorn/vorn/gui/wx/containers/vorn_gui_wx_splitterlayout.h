#pragma once

#include <wx/sizer.h>

#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_splitlengths.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

class SplitterSash;

// A sizer that splits its area between two items (windows or sizers) with
// a draggable sash on the window that holds it. The pane lengths are kept
// and saved like those of the Splitter window.
class SplitterLayout : public wxSizer, public GuardedObject {
public:
    explicit SplitterLayout(wxWindow* window);

    // Either item may be null; the sash shows only with both.
    void setContent(wxWindow* first, wxWindow* second);  // side by side
    void setContent(wxSizer* first, wxWindow* second, bool sideBySide);
    void setContent(wxWindow* first, wxSizer* second, bool sideBySide);
    void setContent(wxSizer* first, wxSizer* second, bool sideBySide);

    // -1 leaves a length unset.
    void setLengths(int first, int second);
    SplitLengths lengths() const { return lengths_; }
    void setMinimumPaneSize(int pixels) { minimumPaneSize_ = pixels; }
    // Relayout on every sash move instead of at the end of the drag.
    void setLiveResize(bool live) { liveResize_ = live; }
    // The item gets the whole area while the others keep their geometry;
    // any change of content clears it.
    void setMaximised(wxSizerItem* item) { maximised_ = item; }
    SplitterSash* sash() const { return sash_; }
    int sashWidth() const { return sashWidth_; }

    String stateText() const { return lengths_.stateText(); }
    // An empty text, or one without a length, changes nothing.
    void applyStateText(const String& text);
    SettingsPropertyPtr stateSetting(const String& key);

    wxSize CalcMin() override;
    void RecalcSizes() override;
    void RepositionChildren(const wxSize& minSize) override;

    // The pair of lengths differs from the one last announced.
    Signal<> lengthsChanged;

private:
    template <class First, class Second>
    void replaceContent(First* first, Second* second, bool sideBySide) {
        detachAll();
        setItems(addPane(first), addPane(second), sideBySide);
    }
    template <class Pane>
    wxSizerItem* addPane(Pane* pane) {
        return pane != nullptr ? Add(pane, 0, wxEXPAND) : nullptr;
    }
    void detachAll();
    void setItems(wxSizerItem* first, wxSizerItem* second, bool sideBySide);
    void recomputeMinSize();
    void updateLayout();
    void layoutCore();
    void onSashDragging(int& position);
    PaneMinimums paneMinimums();
    int alongLength(const wxSize& size) const { return sideBySide_ ? size.x : size.y; }

    wxWindow* window_;
    wxSizerItem* first_ = nullptr;
    wxSizerItem* second_ = nullptr;
    wxSizerItem* maximised_ = nullptr;
    SplitterSash* sash_;
    bool sideBySide_ = false;
    int minimumPaneSize_ = 24;
    SplitLengths lengths_;
    int sashWidth_;
    int available_ = 2;
    bool liveResize_ = false;
    SplitLengths announced_{0, 0};
    wxRect firstRect_;
    wxRect secondRect_;
    wxSize cachedMinSize_;
};

}  // namespace vorn::gui::wx
