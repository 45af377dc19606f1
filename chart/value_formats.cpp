// The digits come from std::to_chars, which rounds the exact binary value
// correctly and is independent of the locale; everything around them
// (sign, prefix, separators, SI letter, suffix) is assembled here.
#include "value_formats.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <version>

#include "failed_calls.h"

namespace plotshow::chart {

namespace {

constexpr char si_letters[] = {'\0', 'k', 'M', 'G', 'T', 'P', 'E'};
constexpr int largest_group = 6;
constexpr int max_step_decimals = 340; // the smallest positive double is about 4.9e-324

// The double a text of digits and at most one '.' stands for, read
// without the locale: the digits as an integer, scaled by the exact power
// of ten through strtod of a text in the C form "digitsE-k", which holds
// no point to be misread.
double read_back(const char* digits, std::size_t length)
{
    char plain[value_text_capacity + 8];
    std::size_t at = 0;
    int after_point = -1;
    for (std::size_t i = 0; i < length && at + 8 < sizeof plain; ++i) {
        if (digits[i] == '.') {
            after_point = 0;
            continue;
        }
        plain[at++] = digits[i];
        if (after_point >= 0)
            ++after_point;
    }
    std::snprintf(plain + at, sizeof plain - at, "e-%d", after_point > 0 ? after_point : 0);
    return std::strtod(plain, nullptr);
}

bool terminated(const char (&text)[8]) { return std::memchr(text, '\0', sizeof text) != nullptr; }

// 1000^group, exact for every group up to E (10^18 = 2^18 * 5^18).
double group_scale(int group)
{
    double scale = 1.0;
    for (int i = 0; i < group; ++i)
        scale *= 1000.0;
    return scale;
}

// The digits of a non-negative finite magnitude, from std::to_chars where
// the standard library has it for doubles, else from printf_digits.
std::size_t magnitude_digits(double magnitude, int decimals, char* out, std::size_t capacity)
{
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result r = decimals >= 0
        ? std::to_chars(out, out + capacity, magnitude, std::chars_format::fixed, decimals)
        : std::to_chars(out, out + capacity, magnitude, std::chars_format::fixed);
    if (r.ec != std::errc{})
        return 0;
    return static_cast<std::size_t>(r.ptr - out);
#else
    return detail::printf_digits(magnitude, decimals, out, capacity);
#endif
}

std::size_t integer_length(const char* digits, std::size_t length)
{
    const void* point = std::memchr(digits, '.', length);
    return point != nullptr ? static_cast<std::size_t>(static_cast<const char*>(point) - digits) : length;
}

bool all_zero(const char* digits, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (digits[i] != '0' && digits[i] != '.')
            return false;
    return true;
}

// Appends text to out at at, if it fits with the terminating zero.
class Assembly {
public:
    explicit Assembly(std::span<char> out) : out_(out) {}
    void put(char c)
    {
        if (at_ + 1 < out_.size())
            out_[at_] = c;
        else
            overflow_ = true;
        ++at_;
    }
    void put(const char* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            put(text[i]);
    }
    bool finish(std::size_t& length)
    {
        if (overflow_ || out_.empty()) {
            if (!out_.empty())
                out_[0] = '\0';
            length = 0;
            return false;
        }
        out_[at_] = '\0';
        length = at_;
        return true;
    }

private:
    std::span<char> out_;
    std::size_t at_ = 0;
    bool overflow_ = false;
};

} // namespace

// snprintf rounds the exact binary value as to_chars does. The shortest
// form is the fewest decimals that read back as the same double. The
// point is whatever the locale writes, so it is found as the one
// character that is not a digit and written as '.'.
std::size_t detail::printf_digits(double magnitude, int decimals, char* out, std::size_t capacity)
{
    const int first = decimals >= 0 ? decimals : 0;
    const int last = decimals >= 0 ? decimals : max_step_decimals + 17;
    for (int precision = first; precision <= last; ++precision) {
        const int n = std::snprintf(out, capacity, "%.*f", precision, magnitude);
        if (n <= 0 || static_cast<std::size_t>(n) >= capacity)
            return 0;
        const auto length = static_cast<std::size_t>(n);
        for (std::size_t i = 0; i < length; ++i)
            if (out[i] < '0' || out[i] > '9')
                out[i] = '.';
        if (precision == last || read_back(out, length) == magnitude)
            return length;
    }
    return 0;
}

ValueFormat default_format()
{
    ValueFormat f{};
    f.decimals = -1;
    return f;
}

int decimals_for_step(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    // The small allowance keeps a step such as 1e-3, whose logarithm may
    // come out a hair below -3, at its own power of ten.
    const double k = std::floor(std::log10(step) + 1e-9);
    if (k >= 0.0)
        return 0;
    return k < -max_step_decimals ? max_step_decimals : static_cast<int>(-k);
}

namespace {

double power_of_ten(double k) { return k >= 0.0 ? std::pow(10.0, k) : 1.0 / std::pow(10.0, -k); }

// The coarsest power of ten that divides x, as label_resolution counts.
double resolution_of(double x)
{
    const double magnitude = std::fabs(x);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude))
        return 0.0;
    const double top = std::floor(std::log10(magnitude) + 1e-9);
    // The allowance covers a double's rounding in q (at most about 1e-16
    // of it, so under 1e-4 for the 13-digit q at the deepest power) and
    // stays far below the fractions of values that no power divides.
    for (double k = top; k >= top - 12.0; --k) {
        const double q = magnitude / power_of_ten(k);
        if (std::fabs(q - std::nearbyint(q)) <= 1e-6 + 1e-14 * q)
            return power_of_ten(k);
    }
    return power_of_ten(top - 1.0);
}

} // namespace

double label_resolution(double stride, double start)
{
    const double a = resolution_of(stride);
    const double b = resolution_of(start);
    if (a == 0.0 || b == 0.0)
        return a == 0.0 ? b : a;
    return a < b ? a : b;
}

ChartResult format_value_text(double value, const ValueFormat& format, double step, std::span<char> out,
                              std::size_t& length)
{
    length = 0;
    if (!out.empty())
        out[0] = '\0';
    if (format.decimals > max_format_decimals || !terminated(format.prefix) || !terminated(format.suffix))
        return CHART_BAD_FORMAT;
    if (!std::isfinite(value))
        return CHART_NOT_FINITE;
    const double magnitude = std::fabs(value);
    int group = 0;
    if (format.si_suffix != 0)
        while (group < largest_group && magnitude >= group_scale(group + 1))
            ++group;
    char digits[value_text_capacity];
    std::size_t count = 0;
    // A value just below a group boundary may round up to a thousand of
    // its group (999.95k at one decimal): it is then written in the next.
    for (;;) {
        const double scale = group_scale(group);
        const int decimals = format.decimals >= 0 ? format.decimals : step > 0.0 ? decimals_for_step(step / scale) : -1;
        count = magnitude_digits(magnitude / scale, decimals, digits, sizeof digits);
        if (count == 0)
            return CHART_TOO_LONG;
        if (format.si_suffix == 0 || group == largest_group || integer_length(digits, count) < 4)
            break;
        ++group;
    }
    Assembly text(out);
    if (std::signbit(value) && !all_zero(digits, count))
        text.put('-');
    text.put(format.prefix, std::strlen(format.prefix));
    const std::size_t whole = integer_length(digits, count);
    for (std::size_t i = 0; i < whole; ++i) {
        if (format.thousands != 0 && i > 0 && (whole - i) % 3 == 0)
            text.put(',');
        text.put(digits[i]);
    }
    text.put(digits + whole, count - whole);
    if (si_letters[group] != '\0')
        text.put(si_letters[group]);
    text.put(format.suffix, std::strlen(format.suffix));
    return text.finish(length) ? CHART_OK : CHART_TOO_LONG;
}

} // namespace plotshow::chart

using namespace plotshow::chart;

extern "C" void default_value_format(ValueFormat* format)
try {
    if (format != nullptr)
        *format = default_format();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" std::int16_t format_value(double value, const ValueFormat* format, char* out, std::uint16_t capacity)
try {
    std::size_t length = 0;
    const std::span<char> text = out != nullptr ? std::span<char>(out, capacity) : std::span<char>();
    return static_cast<std::int16_t>(
        format_value_text(value, format != nullptr ? *format : default_format(), 0.0, text, length));
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}
