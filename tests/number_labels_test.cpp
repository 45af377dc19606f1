// Axis number labels written without the formatted-output functions must
// read exactly as "%8.2f" and "%+8.2f" print them: rounding ties on the
// exact binary value, signs of zero, widths, and the values handed back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "number_labels.h"

using plotshow::chart::format_number_label;
using plotshow::chart::LabelSign;

namespace {

void expect_as_printed(double value)
{
    for (const LabelSign sign : {LabelSign::when_negative, LabelSign::always}) {
        char expected[400];
        const int expected_length =
            std::snprintf(expected, sizeof expected, sign == LabelSign::always ? "%+8.2f" : "%8.2f", value);
        char got[400];
        std::memset(got, 'x', sizeof got);
        const std::size_t length = format_number_label(got, sizeof got, value, sign);
        ASSERT_STREQ(got, expected) << "value " << std::to_string(value) << (sign == LabelSign::always ? " with +" : "");
        ASSERT_EQ(length, static_cast<std::size_t>(expected_length));
    }
}

TEST(NumberLabels, TiesSignsWidthsAndFarValuesReadAsPrinted)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {0.0, -0.0, 0.125, 0.375, -0.125, 2.675, 1.005, 0.005, 0.015, -0.004, -0.005, 0.0049999,
                           0.995, 9.995, 99.995, 12345.675, 99999.995, 1e-300, -1e-320, 5e-324, 123456789.125,
                           4503599627370495.5, 0x1p52, 0x1p53 - 1, 0x1p53, -0x1p53, 1e20, -1e300, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max()})
        expect_as_printed(v);
    // Every exact eighth (the ties among hundredths) up to 100, either sign.
    for (int i = -800; i <= 800; ++i)
        expect_as_printed(i / 8.0);
}

TEST(NumberLabels, RandomValuesOfEveryMagnitudeReadAsPrinted)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 60);
    for (int i = 0; i < 200000; ++i)
        expect_as_printed(std::ldexp(mantissa(random), exponent(random)));
    // Values a chart's ticks reach by repeated addition of a step.
    double v = -3.0;
    for (int i = 0; i < 2000; ++i, v += 0.01)
        expect_as_printed(v);
}

} // namespace
