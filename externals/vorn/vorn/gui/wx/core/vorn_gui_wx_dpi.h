#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

namespace vorn::gui::wx {

// Scaling of sizes designed at 96 dpi. All integer arithmetic truncates.
unsigned dpiToPercent(unsigned dpi);
unsigned scaleByPercent(unsigned value, unsigned percent);
double scaleByPercent(double value, unsigned percent);
// Negative components (-1, the default size) pass through unchanged.
wxSize scaleSizeByPercent(wxSize size, unsigned percent);
// A percent of 0 counts as 100.
double unscaleByPercent(double value, unsigned percent);

// The vertical pixels per inch of the window (null: the screen) or the DC.
unsigned windowDpi(wxWindow* window);
unsigned dcDpi(const wxDC& dc);
unsigned dpiScalePercent(wxWindow* window);
unsigned dcScalePercent(const wxDC& dc);
unsigned scaleToDpi(wxWindow* window, unsigned value);
unsigned scaleToDpi(const wxDC& dc, unsigned value);
double scaleToDpi(wxWindow* window, double value);
wxSize scaleSizeToDpi(wxWindow* window, wxSize size);
wxSize scaleSizeToDpi(const wxDC& dc, wxSize size);
double unscaleFromDpi(wxWindow* window, double value);
double unscaleFromDpi(const wxDC& dc, double value);

}  // namespace vorn::gui::wx
