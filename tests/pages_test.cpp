// Screen pages: how many each mode has, that drawing goes to the active
// page only, that the window and the snapshots show the visual page only,
// and that pages out of range are refused.
#include <graphics.h>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "folder_names.h"
#include "graphics_state.h"
#include "indexed_png.h"
#include "pages.h"
#include "program_run.h"
#include "screen_view.h"
#include "standard_input.h"
#include "test_support.h"
#include "trace.h"

using plotshow::platform::shown_screen;
using plotshow::platform::state;
using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_pixel;

namespace {

// Returns a copy, so a picture saved before drawing stays as it was and can be compared later.
std::vector<std::uint8_t> shown_pixels() { return shown_screen(state()).pixels; }

// Reads the visual page at screen coordinates, whereas getpixel and screen_pixel read the active
// page; the tests tell the two pages apart by this pair. The position indexes the row directly and
// must lie on the screen.
unsigned shown_pixel(int x, int y)
{
    const auto& page = shown_screen(state());
    return page.row(y)[x];
}

// The pages field is a count, so the valid page numbers run from 0 to pages - 1.
struct ModePages {
    int driver;
    int mode;
    int pages;
};

// 640 x 200 in 16 colours has four pages, every other mode two.
const ModePages mode_pages[] = {
    {CGA, CGAC0, 2}, {CGA, CGAC3, 2}, {CGA, CGAHI, 2},  {EGA, EGALO, 4},
    {EGA, EGAHI, 2}, {VGA, VGALO, 4}, {VGA, VGAMED, 2}, {VGA, VGAHI, 2},
};

TEST(Pages, EachModeHasItsPagesAndRefusesTheOnesBeyond)
{
    for (const ModePages& m : mode_pages) {
        SCOPED_TRACE("driver " + std::to_string(m.driver) + " mode " + std::to_string(m.mode));
        GraphicsSession session(m.driver, m.mode);
        // Asks the rule itself first; the loops below then check that the public calls keep to it.
        EXPECT_EQ(plotshow::platform::page_count(*state().mode), m.pages);
        for (int p = 0; p < m.pages; ++p) {
            setactivepage(p);
            setvisualpage(p);
            EXPECT_EQ(graphresult(), grOk) << "page " << p;
            EXPECT_EQ(getactivepage(), p);
            EXPECT_EQ(getvisualpage(), p);
        }
        // The first value is the page just past the end, such as 4 for EGALO. The loop above left
        // the last page active and visual, so each refused call must leave both at pages - 1, here
        // 3.
        for (int bad : {m.pages, -1, 1000}) {
            setactivepage(bad);
            EXPECT_EQ(graphresult(), grError) << "active page " << bad;
            setvisualpage(bad);
            EXPECT_EQ(graphresult(), grError) << "visual page " << bad;
            EXPECT_EQ(getactivepage(), m.pages - 1);
            EXPECT_EQ(getvisualpage(), m.pages - 1);
        }
    }
}

TEST(Pages, TheRuleCountsTheModeNotTheDriver)
{
    // A 640 x 200 16-colour mode of any driver has four pages.
    plotshow::platform::ModeInfo mode = *state().mode;
    // The edits touch a local copy of the mode, not the mode in use. One property changes at a
    // time: 640 x 200 in 16 colours gives 4 pages, the same size in 4 colours gives 2, and 16
    // colours at height 350 gives 2 again.
    mode.width = 640;
    mode.height = 200;
    mode.colors = 16;
    EXPECT_EQ(plotshow::platform::page_count(mode), 4);
    mode.colors = 4;
    EXPECT_EQ(plotshow::platform::page_count(mode), 2);
    mode.colors = 16;
    mode.height = 350;
    EXPECT_EQ(plotshow::platform::page_count(mode), 2);
}

TEST(Pages, DrawingGoesToTheActivePageAndTheVisualOneIsShown)
{
    GraphicsSession session(VGA, VGALO);
    // Both pages start blank, and this copy of page 0 serves as the reference until the end of the
    // test.
    const std::vector<std::uint8_t> blank = shown_pixels();
    setactivepage(2);
    setcolor(YELLOW);
    line(0, 0, 30, 0);
    setfillstyle(SOLID_FILL, RED);
    bar(10, 10, 20, 20);
    EXPECT_EQ(shown_pixels(), blank) << "the hidden page showed through";
    EXPECT_EQ(screen_pixel(5, 0), unsigned{YELLOW}) << "the active page holds the drawing";
    EXPECT_EQ(getpixel(15, 15), unsigned{RED}) << "getpixel reads the active page";

    // Nothing is drawn between the checks above and those below, so the change of visual page
    // alone brings the picture up.
    setvisualpage(2);
    EXPECT_EQ(shown_pixel(5, 0), unsigned{YELLOW});
    EXPECT_EQ(shown_pixel(15, 15), unsigned{RED});

    // Back on page 0: it is still blank, and page 2 keeps its drawing
    // while page 0 is drawn and cleared.
    setactivepage(0);
    EXPECT_EQ(screen_pixel(5, 0), 0u);
    // Page 2 is still the visual one, so now page 0 is the hidden page and this pixel must not
    // show.
    putpixel(100, 100, GREEN);
    EXPECT_EQ(shown_pixel(100, 100), 0u);
    setfillstyle(SOLID_FILL, BLUE);
    // Fills the whole of page 0, so that the count after cleardevice proves each of its 640 * 200
    // = 128000 pixels was cleared.
    bar(0, 0, getmaxx(), getmaxy());
    cleardevice();
    EXPECT_EQ(plotshow::testing::count_pixels(0), 640L * 200);
    EXPECT_EQ(shown_pixel(5, 0), unsigned{YELLOW}) << "cleardevice cleared a page that was not active";
    EXPECT_EQ(shown_pixel(15, 15), unsigned{RED});
    setvisualpage(0);
    EXPECT_EQ(shown_pixels(), blank);
}

TEST(Pages, InitgraphStartsOnBlankPageZero)
{
    {
        GraphicsSession session(VGA, VGALO);
        // The first session ends with page 3 active, visual and marked, so a page number or a
        // pixel carried over into the next session would be noticed.
        setactivepage(3);
        putpixel(1, 1, WHITE);
        setvisualpage(3);
    }
    GraphicsSession session(VGA, VGALO);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getvisualpage(), 0);
    for (int p = 0; p < 4; ++p) {
        // count_pixels looks at the active page, so each of the four pages has to be made active
        // in turn.
        setactivepage(p);
        EXPECT_EQ(plotshow::testing::count_pixels(0), 640L * 200) << "page " << p;
    }
}

TEST(Pages, RefusedWhileGraphicsIsClosed)
{
    // No session is open here. The setters report the error and the getters still answer, with
    // page 0.
    setactivepage(1);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    setvisualpage(1);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getvisualpage(), 0);
}

TEST(Pages, CallsAreTraced)
{
    GraphicsSession session;
    plotshow::testing::TraceCapture capture;
    setactivepage(1);
    // No mode has a page 7, so the call is refused: it is traced with the number as given, and
    // getvisualpage still gives 0.
    setvisualpage(7);
    getactivepage();
    getvisualpage();
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"setactivepage(1)", "setvisualpage(7)",
                                                        "getactivepage() = 1", "getvisualpage() = 0"}));
}

// The png device writes a snapshot only when what is shown changed: a
// hidden page's drawing writes none, showing it writes one.
TEST(Pages, SnapshotsShowTheVisualPageOnly)
{
    plotshow::testing::ScratchFolder scratch;
    // With standard input at its end, getch returns at once instead of waiting for a key. Here
    // getch matters only as a point where a pending snapshot is written.
    plotshow::testing::OpenFile end_of_input{"/dev/null", O_RDONLY};
    plotshow::testing::StandardInput input{end_of_input.fd()};
    setenv("GRAPHICS_DEVICE", "png", 1);
    setenv("GRAPHICS_OUTPUT", scratch.path().c_str(), 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);

    putpixel(3, 4, LIGHTGREEN);
    getch();
    // One file from here on is the baseline: the second getch must not add to it, and showing page
    // 1 must add exactly one.
    ASSERT_EQ(plotshow::testing::names_in(scratch.path()).size(), 1u);

    setactivepage(1);
    setfillstyle(SOLID_FILL, MAGENTA);
    bar(0, 0, 99, 99);
    getch();
    EXPECT_EQ(plotshow::testing::names_in(scratch.path()).size(), 1u) << "a hidden page changed a snapshot";

    // The drawing on page 1 becomes visible only now, and closegraph writes it as the second
    // snapshot.
    setvisualpage(1);
    closegraph();
    unsetenv("GRAPHICS_OUTPUT");
    // Puts the null device back, so that later tests do not write pictures.
    setenv("GRAPHICS_DEVICE", "null", 1);
    const std::vector<std::string> names = plotshow::testing::names_in(scratch.path());
    ASSERT_EQ(names.size(), 2u);
    std::vector<plotshow::testing::PngPixels> shots(2);
    for (std::size_t i = 0; i < 2; ++i) {
        std::string why;
        ASSERT_TRUE(plotshow::testing::read_indexed_png(scratch.file(names[i]), shots[i], why)) << why;
    }
    // Numbers run on through the process: the higher one holds page 1.
    const bool in_order = names[0].size() < names[1].size() || (names[0].size() == names[1].size() && names[0] < names[1]);
    // The shorter name holds the lower number, which is why lengths are compared before text: as
    // plain text a 10 would sort ahead of a 9.
    const auto& first = in_order ? shots[0] : shots[1];
    const auto& second = in_order ? shots[1] : shots[0];
    // Pixels lie row by row, 640 to a row, so (3,4) is at 4 * 640 + 3 = 2563.
    EXPECT_EQ(first.pixels[4 * 640 + 3], LIGHTGREEN);
    EXPECT_EQ(first.pixels[50 * 640 + 50], 0);
    // On page 1 the same spot is inside the bar. The bar ends at (99,99), which is still filled,
    // while (100,100) is the first point past its corner.
    EXPECT_EQ(second.pixels[4 * 640 + 3], MAGENTA);
    EXPECT_EQ(second.pixels[99 * 640 + 99], MAGENTA);
    EXPECT_EQ(second.pixels[100 * 640 + 100], 0);
}

} // namespace
