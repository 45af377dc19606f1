// plotshow: the demonstration program. Takes one video mode number, opens
// graphics in the matching driver and mode, shows the sales dashboard and
// the yearly sales screen with a key wait after each, and ends; closing
// graphics is left to the exit hook that chart_init registers.
#include <chart.h>
#include <graphics.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "screens.h"

namespace {

// The converted command-line argument, once it is known to be valid.
std::int16_t video_mode;

struct VideoMode {
    int number; // video mode number on the command line
    int driver; // graphics driver and mode that draw it
    int mode;
};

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

const VideoMode* find_video_mode(int number)
{
    for (const VideoMode& m : video_modes)
        if (m.number == number)
            return &m;
    return nullptr;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Decimal conversion as the standard library's text-to-int does it:
// leading white space, an optional sign, then digits up to the first
// non-digit; no digits give 0. A value beyond int saturates instead of
// overflowing.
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

void print_usage()
{
    std::printf("\nUsage is: PLOTSHOW #\n");
    std::printf("Where # is the graphics mode number\n");
    std::printf("4.  CGA 320x200   4 color   5.  CGA 320x200   2 color\n");
    std::printf("6.  CGA 640x200   2 color   14. EGA 640x200  16 color\n");
    std::printf("16. EGA 640x350  16 color   18. VGA 640x480  16 color\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        print_usage();
        return 1;
    }
    // The whole converted value is checked before it is narrowed to 16
    // bits, so a number such as 65540 cannot wrap onto a valid mode.
    const int converted = decimal_to_int(argv[1]);
    if (find_video_mode(converted) == nullptr) {
        std::printf("\nBad Video Mode!\n");
        return 1;
    }
    video_mode = static_cast<std::int16_t>(converted);
    const VideoMode& chosen = *find_video_mode(video_mode);

    int driver = chosen.driver;
    int mode = chosen.mode;
    // The result is not examined: without a screen the drawing calls do
    // nothing and the program runs through as usual.
    initgraph(&driver, &mode, "c:\\tcpp\\bgi");
    chart_init();
    plotshow::demo::show_sales_dashboard();
    getch();
    plotshow::demo::show_yearly_sales();
    getch();
    return 0;
}
