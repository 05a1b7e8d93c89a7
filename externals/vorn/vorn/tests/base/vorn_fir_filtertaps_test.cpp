#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "vorn/base/vorn_array.h"
#include "vorn/base/vorn_fir_filtertaps.h"

namespace {

using vorn::fir::FilterTaps;

// One line of the reference tables made with SciPy (see the file's first line).
struct Reference {
    std::string design;
    std::size_t count = 0;
    double fc = 0;
    std::vector<double> taps;
};

std::vector<Reference> loadReferences() {
    std::ifstream file(std::string(VORN_TEST_DATA) + "/fir_reference.txt");
    file.imbue(std::locale::classic());
    std::vector<Reference> references;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        Reference r;
        in >> r.design >> r.count;
        if (r.design == "lowpass") {
            in >> r.fc;
        }
        double tap = 0;
        while (in >> tap) {
            r.taps.push_back(tap);
        }
        references.push_back(std::move(r));
    }
    return references;
}

TEST(FirFilterTaps, MatchReferenceTables) {
    const auto references = loadReferences();
    ASSERT_EQ(references.size(), 24u);
    for (const auto& r : references) {
        FilterTaps taps;
        if (r.design == "lowpass") {
            taps.lowPass(r.count, r.fc);
        } else if (r.design == "gaussian") {
            taps.gaussian(r.count);
        } else {
            taps.average(r.count);
        }
        ASSERT_EQ(taps.taps.size(), r.taps.size()) << r.design << " " << r.count;
        ASSERT_EQ(taps.taps.size(), r.count);
        for (std::size_t i = 0; i < r.count; ++i) {
            EXPECT_NEAR(taps.taps[i], r.taps[i], 1e-13) << r.design << " " << r.count << " " << r.fc << " tap " << i;
        }
    }
}

double sum(const std::vector<double>& taps) {
    return std::accumulate(taps.begin(), taps.end(), 0.0);
}

TEST(FirFilterTaps, DerivedDesigns) {
    FilterTaps low;
    low.lowPass(5, 0.1);
    EXPECT_NEAR(sum(low.taps), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(low.taps[0], low.taps[4]);
    EXPECT_EQ(low.cutoff1, 0.1);
    EXPECT_EQ(low.cutoff2, 0.1);

    FilterTaps high;
    high.highPass(5, 0.1);
    EXPECT_NEAR(sum(high.taps), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(high.taps[2], 1 - low.taps[2]);

    // Band-stop and band-pass of the same cutoffs add up to a single 1.
    FilterTaps stop;
    FilterTaps pass;
    stop.bandStop(31, 0.1, 0.3);
    pass.bandPass(31, 0.1, 0.3);
    for (std::size_t i = 0; i < 31; ++i) {
        EXPECT_NEAR(stop.taps[i] + pass.taps[i], i == 15 ? 1.0 : 0.0, 1e-15);
    }
    // The band-pass passes the band and blocks DC.
    double atBand = 0;
    for (std::size_t i = 0; i < 31; ++i) {
        atBand += pass.taps[i] * std::cos(2 * 3.141592653589793 * 0.2 * (static_cast<double>(i) - 15));
    }
    EXPECT_NEAR(atBand, 1.0, 0.02);
    EXPECT_NEAR(sum(pass.taps), 0.0, 0.02);

    // Even counts invert at different taps for high-pass and band-pass.
    FilterTaps evenHigh;
    evenHigh.highPass(4, 0.2);
    FilterTaps evenLow;
    evenLow.lowPass(4, 0.2);
    EXPECT_DOUBLE_EQ(evenHigh.taps[2], 1 - evenLow.taps[2]);
    EXPECT_DOUBLE_EQ(evenHigh.taps[1], -evenLow.taps[1]);
}

TEST(FirFilterTaps, SingleTaps) {
    FilterTaps taps;
    taps.lowPass(1, 0.2);
    EXPECT_EQ(taps.taps, std::vector<double>{1.0});
    taps.gaussian(1);
    EXPECT_EQ(taps.taps, std::vector<double>{1.0});
    taps.average(4);
    EXPECT_EQ(taps.taps, std::vector<double>(4, 0.25));
}

TEST(Array, ResizeDiscardAndReserve) {
    vorn::Array<std::uint8_t> bytes;
    EXPECT_EQ(bytes.size(), 0u);
    bytes.resizeDiscard(4);
    EXPECT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes.capacity(), 4u);
    for (std::uint8_t i = 0; i < 4; ++i) {
        bytes[i] = i;
    }
    bytes.reserve(16);  // keeps the bytes and the size
    EXPECT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes.capacity(), 16u);
    EXPECT_EQ(bytes[3], 3);
    const std::uint8_t* before = bytes.data();
    bytes.reserve(8);  // enough already: nothing happens
    bytes.resizeDiscard(10);
    EXPECT_EQ(bytes.data(), before);
    EXPECT_EQ(bytes.size(), 10u);
    bytes.resizeDiscard(2);
    EXPECT_EQ(bytes.capacity(), 16u);
    EXPECT_EQ(bytes[1], 1);
}

}  // namespace
