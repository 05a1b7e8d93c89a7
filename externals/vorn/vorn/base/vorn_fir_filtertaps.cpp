#include "vorn/base/vorn_fir_filtertaps.h"

#include <cmath>
#include <numbers>

#include "vorn/base/vorn_array.h"

namespace vorn::fir {

using std::numbers::pi;

void sinc(double* taps, std::size_t count, double fc) {
    const double m = (static_cast<double>(count) - 1) * 0.5;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) - m;
        taps[i] = x == 0 ? 2 * fc : std::sin(2 * pi * fc * x) / (pi * x);
    }
}

void blackman(double* window, std::size_t count) {
    // One tap has no window to speak of; it passes unchanged.
    if (count == 1) {
        window[0] = 1;
        return;
    }
    const double span = static_cast<double>(count) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double phase = static_cast<double>(i) / span;
        window[i] = 0.42 - 0.5 * std::cos(2 * pi * phase) + 0.08 * std::cos(4 * pi * phase);
    }
}

void normalise(double* taps, std::size_t count) {
    if (count == 0) {
        return;
    }
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += taps[i];
    }
    const double scale = 1 / sum;
    for (std::size_t i = 0; i < count; ++i) {
        taps[i] *= scale;
    }
}

void spectralInversion(double* taps, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        taps[i] = -taps[i];
    }
    taps[count / 2] += 1;
}

void windowedLowPass(double* taps, std::size_t count, double fc) {
    Array<double> ideal(count);
    Array<double> window(count);
    sinc(ideal.data(), count, fc);
    blackman(window.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
        taps[i] = ideal[i] * window[i];
    }
    normalise(taps, count);
}

void highPass(double* taps, std::size_t count, double fc) {
    windowedLowPass(taps, count, fc);
    spectralInversion(taps, count);
}

void bandStop(double* taps, std::size_t count, double fc1, double fc2) {
    Array<double> low(count);
    Array<double> high(count);
    windowedLowPass(low.data(), count, fc1);
    highPass(high.data(), count, fc2);
    for (std::size_t i = 0; i < count; ++i) {
        taps[i] = low[i] + high[i];
    }
    normalise(taps, count);
}

void bandPass(double* taps, std::size_t count, double fc1, double fc2) {
    bandStop(taps, count, fc1, fc2);
    for (std::size_t i = 0; i < count; ++i) {
        taps[i] = -taps[i];
    }
    taps[(count - 1) / 2] += 1;
}

void FilterTaps::lowPass(std::size_t count, double fc) {
    cutoff1 = cutoff2 = fc;
    taps.resize(count);
    windowedLowPass(taps.data(), count, fc);
}

void FilterTaps::highPass(std::size_t count, double fc) {
    cutoff1 = cutoff2 = fc;
    taps.resize(count);
    fir::highPass(taps.data(), count, fc);
}

void FilterTaps::bandStop(std::size_t count, double fc1, double fc2) {
    cutoff1 = fc1;
    cutoff2 = fc2;
    taps.resize(count);
    fir::bandStop(taps.data(), count, fc1, fc2);
}

void FilterTaps::bandPass(std::size_t count, double fc1, double fc2) {
    cutoff1 = fc1;
    cutoff2 = fc2;
    taps.resize(count);
    fir::bandPass(taps.data(), count, fc1, fc2);
}

void FilterTaps::gaussian(std::size_t count) {
    cutoff1 = cutoff2 = 0;
    taps.resize(count);
    const auto half = static_cast<double>(count / 2);
    double sigma = half / 3;
    if (sigma <= 0) {
        sigma = 2.220446049250313e-16;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const double d = (static_cast<double>(k) - half) / sigma;
        taps[k] = std::exp(-0.5 * d * d);
    }
    normalise(taps.data(), count);
}

void FilterTaps::average(std::size_t count) {
    cutoff1 = cutoff2 = 0;
    taps.assign(count, 1.0 / static_cast<double>(count));
}

}  // namespace vorn::fir
