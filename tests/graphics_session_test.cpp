// Opening and closing graphics, the modes, error codes and the state
// queries, and the safety of every call while graphics is closed.
#include <graphics.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "test_support.h"
#include "trace.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::TraceCapture;

namespace {

// One row of the mode table: the driver and mode handed to initgraph, then the answers the queries
// must give once that mode is open. The limits are the largest valid values, not counts, so a 320
// x 200 mode with four colours is written 319, 199, 3.
struct ModeCase {
    int driver;
    int mode;
    int max_x;
    int max_y;
    int max_color;
    // The ratio is tested against a y part fixed at 10000 and gives a pixel's width relative to
    // its height on a 4 by 3 screen. For 320 x 200 that is (4 x 200) / (3 x 320) = 0.8333, hence
    // 8333; square pixels, as in 640 x 480, give 10000.
    int aspect_x;
    // Several drivers share a name: the MCGA rows expect "CGA", and the EGA and VGA rows both
    // expect "EGAVGA".
    const char* driver_name;
    const char* mode_name;
};

class ModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTable, OpensWithSizeColoursAndAspect)
{
    const ModeCase c = GetParam();
    // initgraph takes pointers and can write through them, so it gets copies and the checks below
    // compare with the untouched row.
    int driver = c.driver;
    int mode = c.mode;
    setenv("GRAPHICS_DEVICE", "null", 1);
    initgraph(&driver, &mode, "c:\\gfx\\drvs");
    // A mode that did not open must end the row here: the queries also answer while graphics is
    // closed, as if for 640 x 480, and would only add misleading mismatches.
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(getmaxx(), c.max_x);
    EXPECT_EQ(getmaxy(), c.max_y);
    EXPECT_EQ(getmaxcolor(), c.max_color);
    int xasp = 0;
    int yasp = 0;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, c.aspect_x);
    EXPECT_EQ(yasp, 10000);
    // The default drawing colour is the largest colour number, except in
    // 256-colour modes whose last colours are black: there it is white.
    EXPECT_EQ(getcolor(), c.max_color == 255 ? WHITE : c.max_color);
    // The palette size is a count, so it is one more than the largest colour number: 16 entries
    // for colours 0 to 15.
    EXPECT_EQ(getpalettesize(), c.max_color + 1);
    EXPECT_EQ(getgraphmode(), c.mode);
    EXPECT_STREQ(getdrivername(), c.driver_name);
    EXPECT_STREQ(getmodename(c.mode), c.mode_name);
    int lowest = 0;
    int highest = 0;
    // The range is asked for by driver number, while getmaxmode answers for the open driver; the
    // two must agree on the highest mode.
    getmoderange(c.driver, &lowest, &highest);
    EXPECT_LE(lowest, c.mode);
    EXPECT_GE(highest, c.mode);
    EXPECT_EQ(getmaxmode(), highest);
    closegraph();
}

// The case's own name, for the test listing and failure messages, in
// place of a byte dump of the record.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "driver" << c.driver << "_mode" << c.mode; }

// Only the IBM8514 rows have 255 as their largest colour and so reach the white default above.
// EGA64 shows that colours depend on the mode as well as the driver: 15 in its low mode, 3 in its
// high one.
INSTANTIATE_TEST_SUITE_P(AllModes, ModeTable,
                         ::testing::Values(
                             ModeCase{CGA, CGAC0, 319, 199, 3, 8333, "CGA", "320 x 200 CGAC0"},
                             ModeCase{CGA, CGAC3, 319, 199, 3, 8333, "CGA", "320 x 200 CGAC3"},
                             ModeCase{CGA, CGAHI, 639, 199, 1, 4167, "CGA", "640 x 200 CGAHI"},
                             ModeCase{MCGA, MCGAC0, 319, 199, 3, 8333, "CGA", "320 x 200 MCGAC0"},
                             ModeCase{MCGA, MCGAC2, 319, 199, 3, 8333, "CGA", "320 x 200 MCGAC2"},
                             ModeCase{MCGA, MCGAMED, 639, 199, 1, 4167, "CGA", "640 x 200 MCGAMED"},
                             ModeCase{MCGA, MCGAHI, 639, 479, 1, 10000, "CGA", "640 x 480 MCGAHI"},
                             ModeCase{EGA, EGALO, 639, 199, 15, 4167, "EGAVGA", "640 x 200 EGALO"},
                             ModeCase{EGA, EGAHI, 639, 349, 15, 7292, "EGAVGA", "640 x 350 EGAHI"},
                             ModeCase{EGA64, EGA64LO, 639, 199, 15, 4167, "EGAVGA", "640 x 200 EGA64LO"},
                             ModeCase{EGA64, EGA64HI, 639, 349, 3, 7292, "EGAVGA", "640 x 350 EGA64HI"},
                             ModeCase{EGAMONO, EGAMONOHI, 639, 349, 1, 7292, "EGAVGA", "640 x 350 EGAMONOHI"},
                             ModeCase{IBM8514, IBM8514LO, 639, 479, 255, 10000, "IBM8514", "640 x 480 IBM8514LO"},
                             ModeCase{IBM8514, IBM8514HI, 1023, 767, 255, 10000, "IBM8514", "1024 x 768 IBM8514HI"},
                             ModeCase{HERCMONO, HERCMONOHI, 719, 347, 1, 6444, "HERC", "720 x 348 HERCMONOHI"},
                             ModeCase{ATT400, ATT400C1, 319, 199, 3, 8333, "ATT", "320 x 200 ATT400C1"},
                             ModeCase{ATT400, ATT400C3, 319, 199, 3, 8333, "ATT", "320 x 200 ATT400C3"},
                             ModeCase{ATT400, ATT400MED, 639, 199, 1, 4167, "ATT", "640 x 200 ATT400MED"},
                             ModeCase{ATT400, ATT400HI, 639, 399, 1, 8333, "ATT", "640 x 400 ATT400HI"},
                             ModeCase{VGA, VGALO, 639, 199, 15, 4167, "EGAVGA", "640 x 200 VGALO"},
                             ModeCase{VGA, VGAMED, 639, 349, 15, 7292, "EGAVGA", "640 x 350 VGAMED"},
                             ModeCase{VGA, VGAHI, 639, 479, 15, 10000, "EGAVGA", "640 x 480 VGAHI"},
                             ModeCase{PC3270, PC3270HI, 719, 349, 1, 6481, "PC3270", "720 x 350 PC3270HI"}),
                         [](const ::testing::TestParamInfo<ModeCase>& param_info) {
                             // GoogleTest needs a unique name for each case, so a driver and mode
                             // pair may appear only once in the table.
                             return "driver" + std::to_string(param_info.param.driver) + "_mode" +
                                    std::to_string(param_info.param.mode);
                         });

TEST(InitGraph, DetectStoresTheChosenDriverAndMode)
{
    int driver = DETECT;
    // A value that is no mode at all, so the check below proves that detection ignores the mode
    // passed in and overwrites it.
    int mode = 77;
    setenv("GRAPHICS_DEVICE", "null", 1);
    initgraph(&driver, &mode, nullptr);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    closegraph();
}

// A refusal is reported twice, through the driver variable and by graphresult, and leaves graphics
// closed.
TEST(InitGraph, UnknownDriverAndModeAreRefused)
{
    struct Case {
        int driver;
        int mode;
        int code;
    };
    // Several cases sit just past a valid range, such as mode 2 for IBM8514, which has modes 0 and
    // 1. EGAMONO refuses mode 0 because its single mode is not numbered from zero.
    for (const Case c : {Case{42, 0, grInvalidDriver}, Case{-3, 0, grInvalidDriver}, Case{VGA, 3, grInvalidMode},
                         Case{CGA, 5, grInvalidMode}, Case{EGA, -1, grInvalidMode},
                         Case{EGAMONO, 0, grInvalidMode}, Case{IBM8514, 2, grInvalidMode}, Case{PC3270, 1, grInvalidMode},
                         Case{11, 0, grInvalidDriver}}) {
        int driver = c.driver;
        int mode = c.mode;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(driver, c.code);
        EXPECT_EQ(graphresult(), c.code);
        // This query on closed graphics sets an error of its own, so the refusal code has to be
        // read before it; the next line sees grNoInitGraph instead.
        EXPECT_EQ(getmaxx(), 639) << "queries answer for 640 x 480 when closed";
        EXPECT_EQ(graphresult(), grNoInitGraph);
    }
    // Null pointers leave nowhere to store a code, so graphresult alone reports the refusal.
    initgraph(nullptr, nullptr, nullptr);
    EXPECT_EQ(graphresult(), grInvalidDriver);
}

TEST(InitGraph, EveryCallIsSafeWhileClosed)
{
    closegraph();
    closegraph();
    // Three x, y pairs: the polygon calls take the number of points, 3, not the number of ints, 6.
    const int points[] = {0, 0, 10, 10, 20, 0};
    const char pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    setcolor(3);
    setbkcolor(2);
    setviewport(0, 0, 10, 10, 1);
    setfillstyle(SOLID_FILL, 2);
    setfillpattern(pattern, 3);
    setlinestyle(DOTTED_LINE, 0, 1);
    putpixel(1, 1, 4);
    line(0, 0, 100, 100);
    lineto(5, 5);
    linerel(3, 3);
    moveto(1, 1);
    moverel(1, 1);
    rectangle(0, 0, 5, 5);
    bar(0, 0, 5, 5);
    bar3d(0, 0, 5, 5, 3, 1);
    drawpoly(3, points);
    fillpoly(3, points);
    circle(10, 10, 5);
    arc(10, 10, 0, 90, 5);
    ellipse(10, 10, 0, 90, 5, 3);
    fillellipse(10, 10, 5, 3);
    sector(10, 10, 0, 90, 5, 3);
    pieslice(10, 10, 0, 90, 5);
    floodfill(1, 1, 15);
    settextstyle(SMALL_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(1, 1, "x");
    outtext("y");
    cleardevice();
    clearviewport();
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(getpixel(1, 1), 0u);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(getmaxcolor(), 15);
    arccoordstype a{};
    getarccoords(&a);
    viewporttype v{};
    getviewsettings(&v);
    EXPECT_EQ(v.right, 639);
    EXPECT_EQ(v.bottom, 479);
}

// The last value, 12345, is no known code and must still yield some text.
TEST(InitGraph, ErrorMessagesExistForEveryCode)
{
    for (int code : std::initializer_list<int>{grOk, grNoInitGraph, grNotDetected, grFileNotFound, grInvalidDriver, grNoLoadMem, grNoScanMem,
                     grNoFloodMem, grFontNotFound, grNoFontMem, grInvalidMode, grError, grIOerror, grInvalidFont,
                     grInvalidFontNum, grInvalidVersion, 12345})
        EXPECT_STRNE(grapherrormsg(code), "");
}

// Each setting is first given a recognisable value, then refused calls try to replace it with
// different ones. Reading it back shows whether a refused call stored part of its arguments before
// failing.
TEST(Settings, RefusedViewportsAndStylesChangeNothing)
{
    GraphicsSession session;
    setviewport(10, 20, 100, 200, 1);
    ASSERT_EQ(graphresult(), grOk);
    struct Box {
        int l, t, r, b;
    };
    // Each box breaks one rule: a negative left or top, a right or bottom one past the last pixel
    // (640 or 480), or corners in the wrong order. The clip flag passed is 0, so a partial store
    // would also show in v.clip.
    for (const Box b : {Box{-1, 0, 10, 10}, Box{0, -1, 10, 10}, Box{0, 0, 640, 10}, Box{0, 0, 10, 480},
                        Box{20, 0, 10, 10}, Box{0, 20, 10, 10}}) {
        setviewport(b.l, b.t, b.r, b.b, 0);
        EXPECT_EQ(graphresult(), grError);
        viewporttype v{};
        getviewsettings(&v);
        EXPECT_EQ(v.left, 10);
        EXPECT_EQ(v.top, 20);
        EXPECT_EQ(v.right, 100);
        EXPECT_EQ(v.bottom, 200);
        EXPECT_EQ(v.clip, 1);
    }

    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    ASSERT_EQ(graphresult(), grOk);
    // Styles run from 0 to 4, so -1 and 5 are the nearest values outside.
    for (const int bad_style : {-1, 5, 1000}) {
        setlinestyle(bad_style, 0x1234, NORM_WIDTH);
        EXPECT_EQ(graphresult(), grError);
    }
    // Only the widths 1 and 3 exist; the value between them is refused as well as those around
    // them.
    for (const int bad_thickness : {0, 2, 4, -3}) {
        setlinestyle(SOLID_LINE, 0, bad_thickness);
        EXPECT_EQ(graphresult(), grError);
    }
    linesettingstype l{};
    getlinesettings(&l);
    EXPECT_EQ(l.linestyle, DASHED_LINE);
    // The pattern argument was 0, yet the settings report the dashed style's own bits: 0xF8 is
    // five pixels on and three off, repeated twice in 16 bits.
    EXPECT_EQ(l.upattern, 0xF8F8u);
    EXPECT_EQ(l.thickness, THICK_WIDTH);

    setfillstyle(HATCH_FILL, 4);
    // Fill patterns end at 12, so 13 is the first one refused.
    for (const int bad : {-1, 13, 99}) {
        setfillstyle(bad, 2);
        EXPECT_EQ(graphresult(), grError);
    }
    fillsettingstype f{};
    getfillsettings(&f);
    EXPECT_EQ(f.pattern, HATCH_FILL);
    EXPECT_EQ(f.color, 4);

    setfillpattern(nullptr, 3);
    EXPECT_EQ(graphresult(), grError);
}

TEST(Settings, ColoursAreMaskedToTheMode)
{
    {
        // Four colours keep the low two bits: 15 and -1 both become 3, and 6 (binary 110) becomes
        // 2. The block ends this session before the next one opens another mode.
        GraphicsSession session(CGA, CGAC0);
        setcolor(15);
        EXPECT_EQ(getcolor(), 3);
        setcolor(-1);
        EXPECT_EQ(getcolor(), 3);
        setfillstyle(SOLID_FILL, 6);
        fillsettingstype f{};
        getfillsettings(&f);
        EXPECT_EQ(f.color, 2);
    }
    {
        // With two colours only the lowest bit counts, so the even 14 becomes 0 and the odd 15
        // becomes 1.
        GraphicsSession session(CGA, CGAHI);
        setcolor(14);
        EXPECT_EQ(getcolor(), 0);
        setcolor(15);
        EXPECT_EQ(getcolor(), 1);
    }
}

TEST(Settings, BackgroundAndPalette)
{
    GraphicsSession session(EGA, EGAHI);
    // The background takes the EGA colour that shows the standard colour:
    // brown is EGA colour 20, not 6.
    setbkcolor(BROWN);
    // The query returns the standard colour number that was set, although palette entry 0 holds
    // the translated EGA colour, as checked below.
    EXPECT_EQ(getbkcolor(), BROWN);
    setpalette(3, EGA_LIGHTRED);
    // 63 is the largest EGA colour accepted; the refused pairs below include 64, and entry 16, one
    // past the last.
    setpalette(4, 63);
    palettetype p{};
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colors[0], EGA_BROWN);
    EXPECT_EQ(p.colors[3], EGA_LIGHTRED);
    EXPECT_EQ(p.colors[4], EGA_WHITE);
    EXPECT_EQ(p.colors[6], EGA_BROWN);
    EXPECT_EQ(p.colors[15], EGA_WHITE);
    for (const auto& [entry, value] : {std::pair{16, 1}, std::pair{-1, 1}, std::pair{3, 64}, std::pair{3, -1}}) {
        setpalette(entry, value);
        EXPECT_EQ(graphresult(), grError) << "setpalette(" << entry << ", " << value << ")";
    }
    getpalette(&p);
    EXPECT_EQ(p.colors[3], EGA_LIGHTRED) << "a refused setpalette changes nothing";
    setbkcolor(16);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(getbkcolor(), BROWN);
}

// The session opens before the capture starts, so its own initgraph call leaves no line in the
// expected list.
TEST(Trace, LinesForEachKindOfCall)
{
    GraphicsSession session;
    TraceCapture capture;
    const int diamond[] = {50, 131, 54, 135, 50, 139, 46, 135, 50, 131};
    bar3d(37, 135, 63, 179, 0, 0);
    setviewport(60, 20, 311, 199, 1);
    outtextxy(55, 200, " 3000.00");
    // Backslash, quote, newline and tab get short escapes; other bytes outside printable ASCII
    // become \x with two upper-case hex digits, so each call stays on one line.
    outtextxy(0, 0, "a\\b\"c\nd\te\x01\x7f\xff");
    outtextxy(0, 0, nullptr);
    fillpoly(5, diamond);
    drawpoly(2, nullptr);
    getmaxx();
    // Both angles are 0, so start and end coincide at x = 126 + 75 = 201, y = 90. The query after
    // it passes null and its line still shows these values.
    arc(126, 90, 0, 0, 75);
    getarccoords(nullptr);
    int xasp;
    int yasp;
    getaspectratio(&xasp, &yasp);
    closegraph();
    int driver = 9;
    int mode = 2;
    initgraph(&driver, &mode, "c:\\gfx\\drvs");
    const std::vector<std::string> expected{
        "bar3d(37,135,63,179,0,0)",
        "setviewport(60,20,311,199,1)",
        "outtextxy(55,200,\" 3000.00\")",
        "outtextxy(0,0,\"a\\\\b\\\"c\\nd\\te\\x01\\x7F\\xFF\")",
        "outtextxy(0,0,null)",
        "fillpoly(5,[50,131,54,135,50,139,46,135,50,131])",
        "drawpoly(2,null)",
        "getmaxx() = 639",
        "arc(126,90,0,0,75)",
        "getarccoords() = {126,90,201,90,201,90}",
        "getaspectratio() = {10000,10000}",
        "closegraph()",
        "initgraph(9,2,\"c:\\\\gfx\\\\drvs\") = 0",
    };
    EXPECT_EQ(capture.take(), expected);
}

// An interrupted call never returned, so its line has no result: "getch()" rather than "getch() =
// 27". The inner block destroys the TraceLine, which must not write the line again.
TEST(Trace, CallInterruptedByTheProgramEndingKeepsItsLineOnce)
{
    TraceCapture capture;
    {
        plotshow::platform::TraceLine waiting("getch");
        plotshow::platform::trace_end_interrupted_call();
        EXPECT_EQ(capture.take(), std::vector<std::string>{"getch()"});
    }
    EXPECT_TRUE(capture.take().empty()) << "the line is written once";
    plotshow::platform::trace_end_interrupted_call();
    EXPECT_TRUE(capture.take().empty()) << "no call in progress, nothing written";
}

TEST(Clearing, ClearViewportEmptiesExactlyTheViewportAndHomesTheCurrentPosition)
{
    GraphicsSession session;
    plotshow::testing::fill_screen(5);
    setviewport(10, 20, 30, 40, 0);
    moveto(3, 4);
    clearviewport();
    // Both corners belong to the viewport: 10 to 30 and 20 to 40 are 21 pixels each way, 441 in
    // all. The screen was filled with 5, so only cleared pixels count, and clearing stays inside
    // even with clipping off.
    EXPECT_EQ(plotshow::testing::count_pixels(0), 21L * 21L);
    EXPECT_EQ(plotshow::testing::screen_pixel(10, 20), 0u);
    EXPECT_EQ(plotshow::testing::screen_pixel(30, 40), 0u);
    EXPECT_EQ(plotshow::testing::screen_pixel(9, 20), 5u);
    EXPECT_EQ(plotshow::testing::screen_pixel(31, 40), 5u);
    EXPECT_EQ(plotshow::testing::screen_pixel(10, 19), 5u);
    EXPECT_EQ(plotshow::testing::screen_pixel(30, 41), 5u);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
}

} // namespace
