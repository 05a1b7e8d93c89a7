#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>

namespace vorn::gui::wx {

namespace {

constexpr unsigned kDesignDpi = 96;

int scaleComponent(int value, unsigned percent) {
    return value < 0 ? value : static_cast<int>(scaleByPercent(static_cast<unsigned>(value), percent));
}

}  // namespace

unsigned dpiToPercent(unsigned dpi) {
    return dpi * 100 / kDesignDpi;
}

unsigned scaleByPercent(unsigned value, unsigned percent) {
    return value * percent / 100;
}

double scaleByPercent(double value, unsigned percent) {
    return percent * value / 100;
}

wxSize scaleSizeByPercent(wxSize size, unsigned percent) {
    return wxSize(scaleComponent(size.x, percent), scaleComponent(size.y, percent));
}

double unscaleByPercent(double value, unsigned percent) {
    return value * 100 / (percent == 0 ? 100 : percent);
}

unsigned windowDpi(wxWindow* window) {
    if (window == nullptr) {
        return static_cast<unsigned>(wxScreenDC().GetPPI().y);
    }
    return static_cast<unsigned>(wxWindowDC(window).GetPPI().y);
}

unsigned dcDpi(const wxDC& dc) {
    return static_cast<unsigned>(dc.GetPPI().y);
}

unsigned dpiScalePercent(wxWindow* window) {
    return dpiToPercent(windowDpi(window));
}

unsigned dcScalePercent(const wxDC& dc) {
    return dpiToPercent(dcDpi(dc));
}

unsigned scaleToDpi(wxWindow* window, unsigned value) {
    return scaleByPercent(value, dpiScalePercent(window));
}

unsigned scaleToDpi(const wxDC& dc, unsigned value) {
    return scaleByPercent(value, dcScalePercent(dc));
}

double scaleToDpi(wxWindow* window, double value) {
    return scaleByPercent(value, dpiScalePercent(window));
}

wxSize scaleSizeToDpi(wxWindow* window, wxSize size) {
    return scaleSizeByPercent(size, dpiScalePercent(window));
}

wxSize scaleSizeToDpi(const wxDC& dc, wxSize size) {
    return scaleSizeByPercent(size, dcScalePercent(dc));
}

double unscaleFromDpi(wxWindow* window, double value) {
    return unscaleByPercent(value, dpiScalePercent(window));
}

double unscaleFromDpi(const wxDC& dc, double value) {
    return unscaleByPercent(value, dcScalePercent(dc));
}

}  // namespace vorn::gui::wx
