#pragma once

#include <wx/anybutton.h>
#include <wx/bmpbndl.h>

#include <array>
#include <memory>

namespace vorn::gui::wx {

// What an owner-drawn button shows besides its label: a bitmap per button
// state (a state without one shows the normal bitmap), the margins around
// the bitmap and its side of the label.
class ButtonImageData {
public:
    ButtonImageData(const wxBitmap& normal, wxSize margins);

    // The null bitmap for a state that has none.
    const wxBitmap& bitmap(wxAnyButton::State state) const { return bitmaps_.at(state); }
    void setBitmap(const wxBitmap& bitmap, wxAnyButton::State state) { bitmaps_.at(state) = bitmap; }
    wxSize margins() const { return margins_; }
    void setMargins(int x, int y) { margins_ = wxSize(x, y); }
    wxDirection position() const { return position_; }
    void setPosition(wxDirection direction) { position_ = direction; }

private:
    std::array<wxBitmap, wxAnyButton::State_Max> bitmaps_;
    wxSize margins_;
    wxDirection position_ = wxLEFT;
};

// The bitmap operations of an owner-drawn button: its image data exists from
// the first valid bitmap on and goes with an invalid one.
class ButtonBitmaps {
public:
    // What setBitmap did; the button updates its layout and best size when
    // the image data was created, and refreshes in every case.
    enum class Change { Replaced, Created, Removed };

    // The null bitmap without image data.
    wxBitmap bitmap(wxAnyButton::State state) const;
    // margins: those of new image data (see initialBitmapMargins).
    Change setBitmap(const wxBitmap& bitmap, wxAnyButton::State state, wxSize margins);
    // (0, 0) without image data.
    wxSize margins() const;
    // Before any bitmap these are programming errors: a toolkit assertion,
    // and nothing changes.
    void setMargins(int x, int y);
    void setPosition(wxDirection direction);

    // Null without a bitmap.
    const ButtonImageData* data() const { return data_.get(); }

private:
    std::unique_ptr<ButtonImageData> data_;
};

// The margins new image data starts with: a character's width and half its
// height beside a label, none without one.
wxSize initialBitmapMargins(bool showsLabel, wxSize characterSize);

// The bundle's bitmap for a window of that scale factor (1 at 96 dpi).
wxBitmap bundleBitmapAt(const wxBitmapBundle& bundle, double scaleFactor);

}  // namespace vorn::gui::wx
