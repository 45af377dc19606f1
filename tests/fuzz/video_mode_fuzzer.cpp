// Fuzz target: the demonstration's argument conversion on any bytes. The
// conversion is compared with the standard library's strtoll, clamped to
// int (strtoll saturates where a plain conversion to int would overflow),
// and a number is accepted exactly when it is one of the six video modes.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "video_mode.h"

using plotshow::demo::decimal_to_int;
using plotshow::demo::find_video_mode;
using plotshow::fuzz::fuzz_check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The argument as the program receives it: zero-terminated, so it ends
    // at the first zero byte.
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const char* text = argument.c_str();

    const int converted = decimal_to_int(text);
    errno = 0;
    const long long reference = std::strtoll(text, nullptr, 10);
    const int expected = static_cast<int>(std::clamp<long long>(reference, INT_MIN, INT_MAX));
    fuzz_check(converted == expected, "decimal_to_int", "differs from strtoll clamped to int");

    const bool listed = converted == 4 || converted == 5 || converted == 6 || converted == 14 || converted == 16 ||
                        converted == 18;
    const plotshow::demo::VideoMode* mode = find_video_mode(converted);
    fuzz_check((mode != nullptr) == listed, "find_video_mode", "accepts a number outside the six modes or refuses one of them");
    fuzz_check(mode == nullptr || mode->number == converted, "find_video_mode", "returns another mode's entry");
    return 0;
}
