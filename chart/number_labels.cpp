// Two-decimal labels without the formatted-output machinery: the value's
// exact binary form M * 2^-s is scaled by 100 in integers, so the
// hundredths and the part left over are exact, and rounding them to
// nearest with ties to even gives the digits the C library prints.
#include "number_labels.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace plotshow::chart {

namespace {

constexpr int label_width = 8;

// The magnitude in hundredths, rounded to nearest, ties to even.
std::uint64_t hundredths(double magnitude)
{
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    // magnitude = mantissa * 2^(exponent - 53), mantissa below 2^53.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const std::uint64_t scaled = mantissa * 100; // below 2^60
    if (shift <= 0)
        return scaled << -shift; // a whole number below 2^53 times 100
    if (shift >= 62)
        return 0; // below 2^60 / 2^62 = 1/4 of a hundredth
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

} // namespace

std::size_t format_number_label(char* out, std::size_t capacity, double value, LabelSign sign)
{
    if (!std::isfinite(value) || !(std::fabs(value) < 0x1p53) || capacity < 32) {
        const int n = std::snprintf(out, capacity, sign == LabelSign::always ? "%+8.2f" : "%8.2f", value);
        return n < 0 ? 0 : static_cast<std::size_t>(n);
    }
    std::uint64_t n = hundredths(std::fabs(value));
    // Digits from the right: two decimals, the point, at least one more.
    char digits[32];
    int length = 0;
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
    digits[length++] = '.';
    do {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    // The sign of negative zero and of negatives that round to zero stays.
    if (std::signbit(value))
        digits[length++] = '-';
    else if (sign == LabelSign::always)
        digits[length++] = '+';
    std::size_t at = 0;
    for (int pad = length; pad < label_width; ++pad)
        out[at++] = ' ';
    while (length > 0)
        out[at++] = digits[--length];
    out[at] = '\0';
    return at;
}

} // namespace plotshow::chart
