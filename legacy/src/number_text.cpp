// itoa, ltoa and ultoa: numbers written in a radix from 2 to 36 with small
// letters for the digits past 9, as the old library wrote them.
#include <legacy_prelude.h>

#include "replaceable.h"

namespace {

constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Writes magnitude in radix after an optional minus sign; the buffer must
// hold the digits, the sign and the null.
char* write_number(unsigned long magnitude, bool negative, char* buffer, int radix)
{
    if (buffer == nullptr)
        return nullptr;
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char reversed[sizeof(unsigned long) * 8];
    int n = 0;
    const auto base = static_cast<unsigned long>(radix);
    do {
        reversed[n++] = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    char* out = buffer;
    if (negative)
        *out++ = '-';
    while (n > 0)
        *out++ = reversed[--n];
    *out = '\0';
    return buffer;
}

} // namespace

// Signed values carry a sign in radix 10 only; in other radices their bits
// are written as an unsigned number of the same width.
extern "C" PLOTSHOW_REPLACEABLE char* itoa(int value, char* buffer, int radix)
{
    if (radix == 10 && value < 0)
        return write_number(0u - static_cast<unsigned>(value), true, buffer, radix);
    return write_number(static_cast<unsigned>(value), false, buffer, radix);
}

extern "C" PLOTSHOW_REPLACEABLE char* ltoa(long value, char* buffer, int radix)
{
    if (radix == 10 && value < 0)
        return write_number(0ul - static_cast<unsigned long>(value), true, buffer, radix);
    return write_number(static_cast<unsigned long>(value), false, buffer, radix);
}

extern "C" PLOTSHOW_REPLACEABLE char* ultoa(unsigned long value, char* buffer, int radix) { return write_number(value, false, buffer, radix); }
