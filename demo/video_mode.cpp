// The video mode table and the conversion of the command-line argument.
#include "video_mode.h"

#include <graphics.h>

#include <array>
#include <climits>

namespace plotshow::demo {
namespace {

// Mode 5 opens the same 4-colour screen as mode 4, although the usage text
// calls it 2 colour.
constexpr std::array<VideoMode, 6> video_modes{{
    {4, CGA, CGAC0},
    {5, CGA, CGAC0},
    {6, CGA, CGAHI},
    {14, EGA, EGALO},
    {16, EGA, EGAHI},
    {18, VGA, VGAHI},
}};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

const VideoMode* find_video_mode(int number)
{
    for (const VideoMode& m : video_modes)
        if (m.number == number)
            return &m;
    return nullptr;
}

int decimal_to_int(const char* text)
{
    while (is_blank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit)
            magnitude = limit;
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace plotshow::demo
