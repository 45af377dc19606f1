// plotshow: the demonstration program. Takes one video mode number, opens
// graphics in the matching driver and mode, shows the sales dashboard and
// the yearly sales screen with a key wait after each, and ends; closing
// graphics is left to the exit hook that chart_init registers.
#include <chart.h>
#include <graphics.h>

#include <cstdint>
#include <cstdio>

#include "run_outcome.h"
#include "screens.h"
#include "video_mode.h"

using plotshow::demo::decimal_to_int;
using plotshow::demo::find_video_mode;
using plotshow::demo::VideoMode;

namespace {

// Whether the run showed what it drew. A run that could not start graphics
// or lost a snapshot still draws through to its end, but must not read as
// a success: it says why on standard error and ends with status 1. The
// queries are not traced, so a successful run's trace is untouched.
int run_status()
{
    if (plotshow_graphics_open() == 0) {
        std::fputs("plotshow: graphics could not be started, so nothing was shown\n", stderr);
        return 1;
    }
    if (const int failed = plotshow_snapshot_failures(); failed > 0) {
        std::fprintf(stderr, "plotshow: %d screen snapshots could not be written\n", failed);
        return 1;
    }
    return 0;
}

// The converted command-line argument, once it is known to be valid.
std::int16_t video_mode;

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
    // The result is not examined here: without a screen the drawing calls
    // do nothing and the program runs through as usual, and only its exit
    // status tells.
    initgraph(&driver, &mode, "c:\\gfx\\drvs");
    chart_init();
    plotshow::demo::show_sales_dashboard();
    getch();
    plotshow::demo::show_yearly_sales();
    getch();
    // Every screen has been snapshotted at its key wait by now; closing
    // graphics at exit writes nothing new.
    return run_status();
}
