#include "vorn/gui/wx/layout/vorn_gui_wx_sizerbuilder.h"

#include <wx/window.h>

#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {

namespace {

constexpr int kDefaultGap = -1;

wxBoxSizer* installSingleItemSizer(wxWindow* window, wxSizerItem* item, int flags, int border) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    item->SetProportion(1);
    item->SetFlag(flags);
    item->SetBorder(border);
    sizer->Add(item);
    window->SetSizer(sizer, true);
    return sizer;
}

}  // namespace

SizerBuilder::SizerBuilder(int orientation, int gap, BoxSizer** sizerTarget)
    : orientation_(orientation), gap_(gap), sizerTarget_(sizerTarget) {}

SizerBuilder& SizerBuilder::addWindow(wxWindow* window, int proportion, int flags, int border, wxSizerItem** item,
                                      std::unique_ptr<wxObject> userData) {
    steps_.push_back({window, -1, proportion, flags, border, item, std::move(userData)});
    return *this;
}

SizerBuilder& SizerBuilder::addSpacer(int size, int proportion, int flags, int border, wxSizerItem** item,
                                      std::unique_ptr<wxObject> userData) {
    steps_.push_back({nullptr, size, proportion, flags, border, item, std::move(userData)});
    return *this;
}

BoxSizer* SizerBuilder::sizer() {
    if (sizer_ != nullptr) {
        return sizer_;
    }
    if (gap_ == kDefaultGap) {
        gap_ = borderSize();
    }
    sizer_ = new BoxSizer(orientation_, gap_);
    if (sizerTarget_ != nullptr) {
        *sizerTarget_ = sizer_;
    }
    for (Step& step : steps_) {
        wxSizerItem* item = makeItem(step);
        if (item != nullptr) {
            sizer_->Add(item);
        }
        if (step.item != nullptr) {
            *step.item = item;
        }
    }
    steps_.clear();
    return sizer_;
}

wxSizerItem* SizerBuilder::makeItem(Step& step) const {
    if (step.spacerSize >= 0) {
        return new wxSizerItem(step.spacerSize, step.spacerSize, step.proportion, step.flags, step.border,
                               step.userData.release());
    }
    if (step.window == nullptr) {
        return nullptr;
    }
    const int flags = orientation_ == wxVERTICAL ? step.flags & ~wxALIGN_CENTER_VERTICAL : step.flags;
    return new wxSizerItem(step.window, step.proportion, flags, step.border, step.userData.release());
}

BoxSizerBuilder::BoxSizerBuilder(int gap, BoxSizer** sizerTarget) : SizerBuilder(wxHORIZONTAL, gap, sizerTarget) {}

VBoxSizerBuilder::VBoxSizerBuilder(int gap, BoxSizer** sizerTarget) : SizerBuilder(wxVERTICAL, gap, sizerTarget) {}

FlexGridSizerBuilder::FlexGridSizerBuilder(int rows, int columns, int verticalGap, int horizontalGap,
                                           wxFlexGridSizer** sizerTarget)
    : rows_(rows), columns_(columns), verticalGap_(verticalGap), horizontalGap_(horizontalGap),
      sizerTarget_(sizerTarget) {}

wxFlexGridSizer* FlexGridSizerBuilder::sizer(int defaultGap) {
    if (sizer_ == nullptr) {
        const auto gapOr = [defaultGap](int gap) { return gap == kDefaultGap ? defaultGap : gap; };
        sizer_ = new wxFlexGridSizer(rows_, columns_, gapOr(verticalGap_), gapOr(horizontalGap_));
        if (sizerTarget_ != nullptr) {
            *sizerTarget_ = sizer_;
        }
    }
    return sizer_;
}

wxBoxSizer* setSingleItemSizer(wxWindow* window, int border, wxSizerItem* item) {
    wxBoxSizer* sizer = installSingleItemSizer(window, item, wxALL | wxEXPAND, border);
    sizer->SetSizeHints(window);
    return sizer;
}

wxBoxSizer* setExpandingItemSizer(wxWindow* window, wxSizerItem* item) {
    wxBoxSizer* sizer = installSingleItemSizer(window, item, wxEXPAND, 0);
    sizer->Fit(window);
    return sizer;
}

BoxSizer* makeHorizontalPair(wxWindow* first, wxWindow* second) {
    auto* sizer = new BoxSizer(wxHORIZONTAL, borderSize());
    sizer->AddStretchSpacer(1);
    for (wxWindow* window : {first, second}) {
        if (window != nullptr) {
            sizer->Add(window, 0, wxEXPAND, 0);
        }
    }
    return sizer;
}

}  // namespace vorn::gui::wx
