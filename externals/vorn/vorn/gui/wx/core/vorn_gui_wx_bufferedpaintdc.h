#pragma once

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace vorn::gui::wx {

// The size a paint's back buffer must have: at least the client area and at
// least 16 x 16, never smaller than the buffer already is.
wxSize backBufferSize(const wxSize& current, const wxSize& client);

// A double-buffered paint context: a window's paint handler makes one on the
// stack over a back buffer the window keeps between paints, draws into it,
// and the context's end copies the result to the screen in one go.
class BufferedPaintDC : public wxMemoryDC {
public:
    // Grows buffer as needed (it never shrinks) or makes it anew for a new
    // scale factor, and selects it.
    BufferedPaintDC(wxBitmap& buffer, wxWindow* window);
    ~BufferedPaintDC() override;

private:
    wxPaintDC paint_;
};

}  // namespace vorn::gui::wx
