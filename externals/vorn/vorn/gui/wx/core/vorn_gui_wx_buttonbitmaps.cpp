#include "vorn/gui/wx/core/vorn_gui_wx_buttonbitmaps.h"

#include <wx/debug.h>

namespace vorn::gui::wx {

namespace {

// The button's image data must exist; the condition names the button's member.
bool requireImageData(const ButtonImageData* data) {
    if (data == nullptr) {
        wxOnAssert(__FILE__, __LINE__, __func__, "m_customImageData", "SetBitmap() must be called first");
    }
    return data != nullptr;
}

}  // namespace

ButtonImageData::ButtonImageData(const wxBitmap& normal, wxSize margins) : margins_(margins) {
    bitmaps_[wxAnyButton::State_Normal] = normal;
}

wxBitmap ButtonBitmaps::bitmap(wxAnyButton::State state) const {
    return data_ ? data_->bitmap(state) : wxBitmap();
}

ButtonBitmaps::Change ButtonBitmaps::setBitmap(const wxBitmap& bitmap, wxAnyButton::State state, wxSize margins) {
    if (!bitmap.IsOk()) {
        data_.reset();
        return Change::Removed;
    }
    if (data_) {
        data_->setBitmap(bitmap, state);
        return Change::Replaced;
    }
    // The first bitmap is the normal one, whatever state it was set for.
    data_ = std::make_unique<ButtonImageData>(bitmap, margins);
    return Change::Created;
}

wxSize ButtonBitmaps::margins() const {
    return data_ ? data_->margins() : wxSize(0, 0);
}

void ButtonBitmaps::setMargins(int x, int y) {
    if (requireImageData(data_.get())) {
        data_->setMargins(x, y);
    }
}

void ButtonBitmaps::setPosition(wxDirection direction) {
    if (requireImageData(data_.get())) {
        data_->setPosition(direction);
    }
}

wxSize initialBitmapMargins(bool showsLabel, wxSize characterSize) {
    return showsLabel ? wxSize(characterSize.GetWidth(), characterSize.GetHeight() / 2) : wxSize(0, 0);
}

wxBitmap bundleBitmapAt(const wxBitmapBundle& bundle, double scaleFactor) {
    return bundle.IsOk() ? bundle.GetBitmap(bundle.GetPreferredBitmapSizeAtScale(scaleFactor)) : wxBitmap();
}

}  // namespace vorn::gui::wx
