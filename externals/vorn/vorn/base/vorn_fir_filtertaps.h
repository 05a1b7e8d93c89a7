#pragma once

#include <cstddef>
#include <vector>

namespace vorn::fir {

// Building blocks over count taps. Cutoffs are normalised frequencies in
// cycles per sample.
void sinc(double* taps, std::size_t count, double fc);
void blackman(double* window, std::size_t count);
void normalise(double* taps, std::size_t count);
void spectralInversion(double* taps, std::size_t count);

// Designs filling count taps (count >= 1).
void windowedLowPass(double* taps, std::size_t count, double fc);
void highPass(double* taps, std::size_t count, double fc);
void bandStop(double* taps, std::size_t count, double fc1, double fc2);
void bandPass(double* taps, std::size_t count, double fc1, double fc2);

// The taps of one filter with its cutoffs (both the one cutoff of a low- or
// high-pass design, both 0 for the Gaussian and average designs).
struct FilterTaps {
    double cutoff1 = 0;
    double cutoff2 = 0;
    std::vector<double> taps;

    void lowPass(std::size_t count, double fc);
    void highPass(std::size_t count, double fc);
    void bandStop(std::size_t count, double fc1, double fc2);
    void bandPass(std::size_t count, double fc1, double fc2);
    // A normalised Gaussian with sigma = (count / 2) / 3.
    void gaussian(std::size_t count);
    // Every tap 1 / count.
    void average(std::size_t count);
};

}  // namespace vorn::fir
