// Value label formats as a table of value, format and expected text:
// rounding of the exact binary value, signs, thousands separators, a
// prefix and suffix, SI letters at their boundaries, and refusals.
#include <chart.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "value_formats.h"

using plotshow::chart::format_value_text;

namespace {

ValueFormat make_format(int decimals, bool thousands, bool si, const char* prefix = "", const char* suffix = "")
{
    ValueFormat f{};
    f.decimals = static_cast<std::int16_t>(decimals);
    f.thousands = thousands ? 1 : 0;
    f.si_suffix = si ? 1 : 0;
    std::strncpy(f.prefix, prefix, sizeof f.prefix - 1);
    std::strncpy(f.suffix, suffix, sizeof f.suffix - 1);
    return f;
}

struct FormatCase {
    const char* name;
    double value;
    ValueFormat format;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, WriteTheExpectedText)
{
    const FormatCase& c = GetParam();
    char out[64];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(format_value(c.value, &c.format, out, sizeof out), CHART_OK);
    EXPECT_STREQ(out, c.expected);
}

const FormatCase format_cases[] = {
    {"two_decimals", 800.0, make_format(2, false, false), "800.00"},
    {"no_decimals_rounds_half_on_binary_value", 2.5, make_format(0, false, false), "2"},
    {"binary_value_below_the_half_rounds_down", 2.675, make_format(2, false, false), "2.67"},
    {"binary_value_above_the_half_rounds_up", 1.125000001, make_format(2, false, false), "1.13"},
    {"negative_with_decimals", -3.14159, make_format(3, false, false), "-3.142"},
    {"negative_rounding_to_zero_has_no_sign", -0.004, make_format(2, false, false), "0.00"},
    {"negative_zero_has_no_sign", -0.0, make_format(1, false, false), "0.0"},
    {"automatic_is_shortest_exact", 0.1, make_format(-1, false, false), "0.1"},
    {"automatic_shows_binary_sum", 0.1 + 0.2, make_format(-1, false, false), "0.30000000000000004"},
    {"thousands_in_groups_of_three", 1234567.891, make_format(2, true, false), "1,234,567.89"},
    {"thousands_exactly_three_digits", 999.0, make_format(0, true, false), "999"},
    {"thousands_four_digits", 1000.0, make_format(0, true, false), "1,000"},
    {"thousands_negative", -1234.5, make_format(1, true, false), "-1,234.5"},
    {"thousands_after_rounding_up", 999999.5, make_format(0, true, false), "1,000,000"},
    {"dollar_prefix_after_sign", -1234.5, make_format(2, true, false, "$"), "-$1,234.50"},
    {"percent_suffix", 12.5, make_format(1, false, false, "", "%"), "12.5%"},
    {"si_below_a_thousand", 999.0, make_format(0, false, true), "999"},
    {"si_thousand", 12000.0, make_format(0, false, true), "12k"},
    {"si_millions", 3400000.0, make_format(1, false, true), "3.4M"},
    {"si_rounds_up_into_next_letter", 999950.0, make_format(1, false, true), "1.0M"},
    {"si_just_below_boundary_stays", 999940.0, make_format(1, false, true), "999.9k"},
    {"si_units_round_up_into_k", 999.96, make_format(1, false, true), "1.0k"},
    {"si_negative", -2500.0, make_format(1, false, true), "-2.5k"},
    {"si_with_prefix_and_suffix", 1.5e9, make_format(1, false, true, "$", "/yr"), "$1.5G/yr"},
    {"si_largest_letter", 2.5e18, make_format(1, false, true), "2.5E"},
    {"si_beyond_largest_letter_keeps_it", 2.5e21, make_format(0, true, true), "2,500E"},
    {"si_automatic_decimals_shortest", 1234.0, make_format(-1, false, true), "1.234k"},
    {"huge_plain", 1e20, make_format(0, false, false), "100000000000000000000"},
};

INSTANTIATE_TEST_SUITE_P(Table, Formats, ::testing::ValuesIn(format_cases),
                         [](const ::testing::TestParamInfo<FormatCase>& case_info) { return std::string(case_info.param.name); });

// Automatic decimals on an axis come from its step: 0.5 asks for one
// decimal, 0.02 for two, 500 for none; with SI letters, from the step in
// the letter's units.
TEST(FormatsWithStep, AutomaticDecimalsFollowTheStep)
{
    struct StepCase {
        double value;
        double step;
        bool si;
        const char* expected;
    };
    const StepCase cases[] = {
        {1.5, 0.5, false, "1.5"},          {2.0, 0.5, false, "2.0"},          {0.30000000000000004, 0.1, false, "0.3"},
        {0.06, 0.02, false, "0.06"},       {1500.0, 500.0, false, "1500"},    {1500.0, 500.0, true, "1.5k"},
        {500.0, 500.0, true, "500"},       {2e6, 1e6, true, "2M"},            {-5.551115123125783e-17, 0.1, false, "0.0"},
        {3e-9, 1e-9, false, "0.000000003"}, {20000.0, 5000.0, true, "20k"}, {2000.0, 500.0, true, "2.0k"},
    };
    for (const StepCase& c : cases) {
        char out[64];
        std::size_t length = 0;
        ASSERT_EQ(format_value_text(c.value, make_format(-1, false, c.si), c.step, out, length), CHART_OK);
        EXPECT_STREQ(out, c.expected) << c.value << " with step " << c.step;
        EXPECT_EQ(length, std::strlen(c.expected));
    }
}

TEST(FormatsWithStep, ResolutionOfStrideAndStart)
{
    using plotshow::chart::label_resolution;
    EXPECT_EQ(label_resolution(1.5, -2.5), 0.1);
    EXPECT_EQ(label_resolution(2000, 0), 1000.0);
    EXPECT_EQ(label_resolution(500, 1500), 100.0);
    EXPECT_EQ(label_resolution(0.1, 0.30000000000000004), 0.1);
    EXPECT_EQ(label_resolution(2, 36), 1.0);
    EXPECT_EQ(label_resolution(0.25, 0), 0.01);
    EXPECT_NEAR(label_resolution(1.0 / 3.0, 0), 0.01, 1e-18) << "two significant digits";
    EXPECT_EQ(label_resolution(0, std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(FormatsRefuse, NonFiniteValuesBadFormatsAndSmallBuffers)
{
    char out[16] = "untouched";
    const ValueFormat plain = make_format(2, false, false);
    EXPECT_EQ(format_value(std::numeric_limits<double>::quiet_NaN(), &plain, out, sizeof out), CHART_NOT_FINITE);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(format_value(-std::numeric_limits<double>::infinity(), &plain, out, sizeof out), CHART_NOT_FINITE);
    EXPECT_EQ(format_value(1.0, nullptr, out, sizeof out), CHART_OK);
    EXPECT_STREQ(out, "1");
    const ValueFormat too_many = make_format(21, false, false);
    EXPECT_EQ(format_value(1.0, &too_many, out, sizeof out), CHART_BAD_FORMAT);
    ValueFormat unterminated = make_format(0, false, false);
    std::memset(unterminated.prefix, '$', sizeof unterminated.prefix);
    EXPECT_EQ(format_value(1.0, &unterminated, out, sizeof out), CHART_BAD_FORMAT);
    // "1,234.50" needs 9 bytes with its zero: 8 is one too few.
    const ValueFormat grouped = make_format(2, true, false);
    char small[9];
    EXPECT_EQ(format_value(1234.5, &grouped, small, 8), CHART_TOO_LONG);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(format_value(1234.5, &grouped, small, 9), CHART_OK);
    EXPECT_STREQ(small, "1,234.50");
    EXPECT_EQ(format_value(1.0, &plain, nullptr, 0), CHART_TOO_LONG);
}

// The browser build's standard library has no std::to_chars for doubles
// and writes the digits through snprintf: both ways must agree, in fixed
// decimals always and in the shortest form below 2^53 (above it snprintf
// gives the exact digits, to_chars the shortest that read back).
TEST(FormatsDigits, PrintfWayAgreesWithToChars)
{
    const double values[] = {0.0, 0.1, 0.30000000000000004, 2.675, 1.005, 999.95, 123456.789, 5e-324, 1e-7,
                             3.0e-9, 0.5, 9007199254740991.0, 1.0 / 3.0, 2.5e-300};
    for (const double v : values) {
        for (const int decimals : {-1, 0, 1, 2, 5, 20}) {
            char expected[plotshow::chart::value_text_capacity];
            char got[plotshow::chart::value_text_capacity];
            std::size_t length = 0;
            ASSERT_EQ(format_value_text(v, make_format(decimals, false, false), 0.0, expected, length), CHART_OK);
            const std::size_t n = plotshow::chart::detail::printf_digits(v, decimals, got, sizeof got);
            ASSERT_GT(n, 0u);
            EXPECT_EQ(std::string(got, n), std::string(expected)) << v << " at " << decimals << " decimals";
        }
    }
}

// The largest doubles fit the internal buffers whole, separators included.
TEST(FormatsExtremes, LargestAndSmallestDoublesAreWrittenWhole)
{
    char out[plotshow::chart::value_text_capacity];
    std::size_t length = 0;
    ASSERT_EQ(format_value_text(-std::numeric_limits<double>::max(), make_format(20, true, false, "$", "%"), 0.0, out,
                                length),
              CHART_OK);
    EXPECT_EQ(length, 1u + 1u + 309u + 102u + 21u + 1u);
    ASSERT_EQ(format_value_text(std::numeric_limits<double>::denorm_min(), make_format(-1, false, false), 1e-320, out,
                                length),
              CHART_OK);
    EXPECT_EQ(std::string(out, 4), "0.00");
}

} // namespace
