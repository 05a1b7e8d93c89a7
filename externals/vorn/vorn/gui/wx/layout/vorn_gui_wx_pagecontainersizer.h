#pragma once

#include <wx/sizer.h>

namespace vorn::gui::wx {

// A sizer that passes an enabled state on to what it holds.
class IEnable {
public:
    virtual ~IEnable() = default;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Stacks its pages (windows or sizers) in one rectangle. Disabling it
// disables its windows and passes the state to nested IEnable sizers.
class PageContainerSizer : public wxSizer, public IEnable {
public:
    // The largest width and the largest height among all pages, hidden ones too.
    wxSize CalcMin() override;

    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

private:
    bool enabled_ = true;
};

}  // namespace vorn::gui::wx
