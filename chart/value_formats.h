// Value labels in a caller's format: decimals, thousands separators, a
// prefix and suffix, and SI letters for thousands and up.
#pragma once

#include <chart.h>

#include <cstddef>
#include <span>

namespace plotshow::chart {

// Enough for any finite double in any format: 309 integer digits, their
// separators, 20 decimals (or as many as a step down to 1e-340 asks),
// sign, prefix, letter and suffix.
inline constexpr std::size_t value_text_capacity = 1024;

inline constexpr int max_format_decimals = 20;

namespace detail {
// The digits of a non-negative finite magnitude through snprintf: with
// decimals >= 0 that many after the point, otherwise the fewest that read
// back as the same double. 0 when they do not fit. Used where the
// standard library cannot write doubles with std::to_chars.
std::size_t printf_digits(double magnitude, int decimals, char* out, std::size_t capacity);
} // namespace detail

// The format with automatic decimals and nothing else.
ValueFormat default_format();

// The decimals a step of 1, 2 or 5 times 10^k asks for: -k when k is
// negative, else 0. A step that is not positive and finite asks for none.
int decimals_for_step(double step);

// The step whose decimals labels at start, start + stride, ... need: the
// coarsest power of ten that both divide (0.1 for 1.5 from -2.5, 1000
// for 2000 from 0). A value that no power of ten down to twelve digits
// below its own divides counts by two significant digits; a zero or
// non-finite value counts for nothing. 0 when neither counts.
double label_resolution(double stride, double start);

// Writes value in format into out, zero-terminated, and its length into
// length. Automatic decimals come from step when step is positive (as
// many as the step's own digits need); otherwise the value is written in
// its shortest exact form. A value that rounds to zero is written without
// its sign. Refuses a value that is not finite, a bad format, or an out
// too small (out is then left holding the empty text when it has room).
ChartResult format_value_text(double value, const ValueFormat& format, double step, std::span<char> out,
                              std::size_t& length);

} // namespace plotshow::chart
