// The window dialect's screens: initwindow's sizes and refusals, COLOR
// values and their macros, every primitive on RGB pixels drawing what it
// draws on an indexed screen, the getpixel and setbkcolor rules, the
// nearest colour on classic screens, RGB images and write modes, clipping,
// pages, true-colour snapshots, the trace and the C macro form.
#include <graphics.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "folder_names.h"
#include "graphics_state.h"
#include "indexed_png.h"
#include "modes.h"
#include "program_run.h"
#include "run_outcome.h"
#include "test_support.h"

using plotshow::platform::standard_rgb;
using plotshow::platform::state;
using plotshow::testing::GraphicsSession;
using plotshow::testing::ScratchFolder;
using plotshow::testing::TraceCapture;

// Written in C, where the shorter forms of initwindow are macros, and so declared with C linkage.
// It returns the sum of the window ids it was given.
extern "C" int plotshow_c_initwindow_forms(void);

namespace {

// A window-dialect screen on the null device for the life of the object.
class WindowSession {
public:
    // The device is chosen when the window opens, so the variable has to be set first. A refused
    // size leaves id at -1.
    WindowSession(int width, int height)
    {
        setenv("GRAPHICS_DEVICE", "null", 1);
        id = initwindow(width, height);
    }
    ~WindowSession() { closegraph(); }
    // A copy would close the graphics a second time when it goes away.
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    int id = 0;
};

// Every pixel of the screen as getpixel gives it.
std::vector<unsigned> screen_readings()
{
    std::vector<unsigned> out;
    // getpixel counts from the viewport's corner, and a drawing may leave a small viewport behind.
    // The whole screen is made the viewport first, and it stays so after the call.
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    for (int y = 0; y <= getmaxy(); ++y)
        for (int x = 0; x <= getmaxx(); ++x)
            out.push_back(getpixel(x, y));
    return out;
}

// The first differences of two screens of the given width, or "".
std::string differences(const std::vector<unsigned>& want, const std::vector<unsigned>& got, int width)
{
    if (want.size() != got.size())
        return "sizes differ";
    // Shows at most five pixels, enough to see a pattern without flooding the log. An index turns
    // back into a position through the width: at width 640, index 1283 is (3, 2).
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < want.size() && shown < 5; ++i)
        if (want[i] != got[i]) {
            out << "(" << i % static_cast<std::size_t>(width) << ", " << i / static_cast<std::size_t>(width)
                << "): want " << std::hex << want[i] << " got " << got[i] << std::dec << "\n";
            ++shown;
        }
    return out.str();
}

// Draws with standard colours only: the same calls give the same colours
// on any screen that shows the standard 16.
struct DrawingCase {
    const char* name;
    std::function<void()> draw;
};

// Repeats its first point at the end because drawpoly draws only the lines between the points it
// gets.
const int triangle[] = {40, 10, 150, 90, 5, 120, 40, 10};
// Five points without a closing one, since fillpoly closes the shape itself. The edges cross one
// another, so some rows meet the outline more than twice.
const int star[] = {200, 20, 230, 140, 150, 60, 260, 60, 170, 140};
const char user_rows[8] = {'\x81', '\x42', '\x24', '\x18', '\x18', '\x24', '\x42', '\x00'};

// Built once and shared by the comparison with the indexed screen and the clipping test. Each
// drawing may assume default settings on entry, and each caller must provide them.
const std::vector<DrawingCase>& drawing_cases()
{
    static const std::vector<DrawingCase> cases = {
        {"Pixels", [] { for (int i = 0; i < 16; ++i) putpixel(3 * i, i, i); }},
        {"LinesInEveryStyleAndWidth",
         [] {
             for (int style = SOLID_LINE; style <= USERBIT_LINE; ++style)
                 for (const int thickness : {NORM_WIDTH, THICK_WIDTH}) {
                     setcolor(style + 9);
                     // The bit pattern matters only for USERBIT_LINE; the other styles bring their
                     // own.
                     setlinestyle(style, 0x9F31, thickness);
                     // thickness / 3 is 0 for the normal width and 1 for the thick one, so the two
                     // widths of a style lie 12 rows apart: style 2 gives 60 and 72.
                     const int y = 10 + 25 * style + 12 * (thickness / 3);
                     line(5, y, 300, y + 40);
                     line(320 + 10 * style, 5, 330 + 10 * style, 200);
                     line(400, y, 620, y);
                 }
         }},
        {"RectanglesAndPolylines",
         [] {
             setcolor(LIGHTRED);
             rectangle(10, 10, 300, 200);
             setcolor(YELLOW);
             drawpoly(4, triangle);
             moveto(400, 400);
             lineto(500, 300);
             linerel(-50, 70);
         }},
        {"BarsInEveryPattern",
         [] {
             for (int p = EMPTY_FILL; p <= CLOSE_DOT_FILL; ++p) {
                 // The twelve patterns use colours 2 to 13, so no bar is black or lost against the
                 // screen. Each bar is 46 pixels wide with 4 left free before the next.
                 setfillstyle(p, p + 2);
                 bar(10 + 50 * p, 10, 55 + 50 * p, 120);
             }
             setfillpattern(user_rows, LIGHTMAGENTA);
             // Neither 3 nor 130 is a multiple of 8, so the eight-pixel pattern begins part-way
             // through, and both kinds of screen must agree on where.
             bar(3, 130, 211, 251);
             setcolor(WHITE);
             setfillstyle(HATCH_FILL, CYAN);
             bar3d(300, 200, 400, 300, 20, 1);
         }},
        {"FilledPolygonsAndFlood",
         [] {
             setfillstyle(SLASH_FILL, GREEN);
             fillpoly(5, star);
             setcolor(LIGHTBLUE);
             rectangle(300, 300, 500, 450);
             circle(400, 375, 40);
             setfillstyle(INTERLEAVE_FILL, BROWN);
             // Fills the rectangle around the circle and must stop at both outlines. The second
             // flood then starts at the circle's centre and fills only the disc.
             floodfill(310, 310, LIGHTBLUE);
             setfillstyle(SOLID_FILL, RED);
             floodfill(400, 375, LIGHTBLUE);
         }},
        {"FloodsWhoseWallsLieFarAway",
         [] {
             // The seed row's nearest wall to the left is 500 pixels off,
             // behind a second border pixel of the same block of 64.
             setcolor(WHITE);
             rectangle(2, 2, 637, 477);
             putpixel(100, 200, WHITE);
             putpixel(110, 200, WHITE);
             putpixel(90, 201, WHITE);
             line(300, 100, 300, 199);
             setfillstyle(SOLID_FILL, CYAN);
             floodfill(610, 200, WHITE);
             setfillstyle(CLOSE_DOT_FILL, YELLOW);
             // This seed lies in what the first flood painted cyan. Only WHITE is a border, so the
             // second flood runs over the old fill and must still come to an end while it lays
             // down a pattern.
             floodfill(50, 200, WHITE);
         }},
        {"CurvesAndSlices",
         [] {
             setcolor(LIGHTGREEN);
             circle(100, 100, 60);
             arc(300, 100, 30, 250, 70);
             ellipse(500, 100, 0, 360, 90, 40);
             // The line style stays in force for what follows, so the later outlines are thick
             // too.
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             circle(100, 300, 50);
             setfillstyle(WIDE_DOT_FILL, LIGHTCYAN);
             fillellipse(300, 300, 80, 50);
             setfillstyle(SOLID_FILL, MAGENTA);
             pieslice(500, 300, 45, 300, 70);
             sector(500, 420, 100, 200, 60, 40);
         }},
        {"TextInBitmapAndStrokedFonts",
         [] {
             setcolor(YELLOW);
             outtextxy(5, 5, "Sales 1989");
             settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
             outtextxy(5, 30, "Q3");
             settextstyle(DEFAULT_FONT, VERT_DIR, 2);
             outtextxy(600, 100, "up");
             settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
             setcolor(LIGHTCYAN);
             outtextxy(50, 200, "Totals");
             settextstyle(SMALL_FONT, VERT_DIR, 5);
             outtextxy(300, 300, "North");
         }},
        {"ExclusiveOrLinesOverBlackAndTwice",
         [] {
             setwritemode(XOR_PUT);
             setcolor(LIGHTRED);
             rectangle(20, 20, 200, 150);
             line(0, 0, 639, 479);
             drawpoly(4, triangle);
             setcolor(GREEN);
             rectangle(300, 300, 400, 400);
             // The same rectangle again takes the first one away, so its pixels must read black on
             // both kinds of screen.
             rectangle(300, 300, 400, 400);
             setwritemode(COPY_PUT);
         }},
        {"ImagesCopiedAndExclusiveOredOntoBlack",
         [] {
             setfillstyle(CLOSE_DOT_FILL, LIGHTGREEN);
             bar(10, 10, 90, 70);
             setcolor(RED);
             circle(50, 40, 25);
             // The size is asked for on the spot, because an RGB screen needs more bytes for the
             // same rectangle than an indexed one.
             std::vector<unsigned char> image(imagesize(10, 10, 90, 70));
             getimage(10, 10, 90, 70, image.data());
             putimage(200, 200, image.data(), COPY_PUT);
             putimage(400, 100, image.data(), XOR_PUT);
             // The image is 81 x 61, so here it would reach column 680 and row 500, past the right
             // and bottom edges. The next call begins left of the screen. Both kinds of screen
             // must treat such images alike.
             putimage(600, 440, image.data(), OR_PUT);
             putimage(-30, 430, image.data(), COPY_PUT);
         }},
        {"ViewportsClipAndClear",
         [] {
             setcolor(LIGHTRED);
             circle(320, 240, 200);
             cleardevice();
             setfillstyle(SOLID_FILL, BLUE);
             bar(0, 0, 639, 479);
             setviewport(100, 100, 300, 250, 1);
             setfillstyle(XHATCH_FILL, WHITE);
             // Larger than the viewport on every side, so only the clip bounds it: the blue bar
             // underneath must survive outside 100..300 by 100..250.
             bar(-50, -50, 500, 500);
             setviewport(150, 150, 200, 200, 1);
             clearviewport();
             setcolor(YELLOW);
             // The corners of this 51 x 51 viewport are about 35 pixels from (25, 25), so a circle
             // of radius 40 lies wholly outside and must leave no pixel.
             circle(25, 25, 40);
         }},
    };
    return cases;
}

// The RGB pixels of the active page.
const std::vector<std::uint32_t>& rgb_pixels() { return state().rgb_screen.pixels; }

// The reference side of the comparison. The session ends with the function, so the screen is read
// before it closes.
std::vector<unsigned> drawn_on_indexed(const DrawingCase& c)
{
    GraphicsSession session;
    c.draw();
    return screen_readings();
}

// What getpixel reads; each pixel must also show, in its RGB bits, the
// standard colour of the number it reads as.
std::vector<unsigned> drawn_on_rgb(const DrawingCase& c)
{
    WindowSession session(640, 480);
    c.draw();
    std::vector<unsigned> readings = screen_readings();
    long wrong_colour = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // The mask keeps a wrong reading from indexing past the sixteen colours; a reading above
        // 15 is counted as wrong separately below.
        const std::uint32_t rgb = standard_rgb[readings[i] & 15];
        const std::uint32_t shown = rgb_pixels()[i];
        // The table holds red in the high byte while the screen holds it in the low one, so red
        // and blue change places: 0xAA0000 becomes 0x0000AA.
        const std::uint32_t want = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
        // Only the low 24 bits are compared, since a numbered pixel also carries something above
        // them. Both vectors run row by row without gaps, so one index serves for both.
        wrong_colour += (shown & 0xFFFFFFu) != want || readings[i] > 15 ? 1 : 0;
    }
    EXPECT_EQ(wrong_colour, 0);
    return readings;
}

} // namespace

// ---- Opening ---------------------------------------------------------------

TEST(WindowScreens, OpenAtAnySizeFromOneByOneToTheLargest)
{
    struct Size {
        int width;
        int height;
    };
    // Both limits together and each alone, then widths that are no multiple of 8, which would
    // expose rows padded or rounded up.
    for (const Size size : {Size{1, 1}, Size{4096, 4096}, Size{1, 4096}, Size{641, 3}, Size{333, 777}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        WindowSession session(size.width, size.height);
        // The session of the round before has closed, so numbering starts at 1 again each time.
        EXPECT_EQ(session.id, 1);
        // A fresh screen is black, colour 0; the drawing colour white.
        EXPECT_EQ(getpixel(0, 0), static_cast<unsigned>(BLACK));
        EXPECT_EQ(getcolor(), WHITE);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(getmaxx(), size.width - 1);
        EXPECT_EQ(getmaxy(), size.height - 1);
        EXPECT_EQ(getmaxcolor(), 15);
        // The far corner is a pixel; one beyond it is off the screen.
        putpixel(size.width - 1, size.height - 1, COLOR(1, 2, 3));
        EXPECT_EQ(getpixel(size.width - 1, size.height - 1), static_cast<unsigned>(COLOR(1, 2, 3)));
        // On the last row, x = width would be index width * height, one past the final pixel, so a
        // missing bounds check here writes beyond the screen's memory.
        putpixel(size.width, size.height - 1, COLOR(4, 5, 6));
        EXPECT_EQ(rgb_pixels().size(), static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    }
}

TEST(WindowScreens, SizesBeyondTheLimitsAreRefused)
{
    struct Size {
        int width;
        int height;
    };
    // One side is wrong at a time, so each of the two checks has to work without the other.
    for (const Size size : {Size{0, 10}, Size{10, 0}, Size{4097, 10}, Size{10, 4097}, Size{-5, 5}, Size{5, -5}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        setenv("GRAPHICS_DEVICE", "null", 1);
        EXPECT_EQ(initwindow(size.width, size.height), -1);
        EXPECT_EQ(graphresult(), grError);
        // Nothing is open: drawing is refused as before initgraph.
        putpixel(0, 0, WHITE);
        EXPECT_EQ(graphresult(), grNoInitGraph);
    }
}

TEST(WindowScreens, ARefusedSizeLeavesTheWindowOpenBefore)
{
    WindowSession session(100, 100);
    // The size has to be refused before anything of the open window is touched: window 1 stays
    // current and can still be drawn on.
    EXPECT_EQ(initwindow(5000, 100), -1);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(getcurrentwindow(), 1);
    putpixel(0, 0, WHITE);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getpixel(0, 0), static_cast<unsigned>(WHITE));
}

TEST(WindowScreens, ClosegraphThenInitgraphGivesAnIndexedScreenAgain)
{
    {
        WindowSession session(50, 40);
        putpixel(1, 1, COLOR(0xAA, 0, 0));
        EXPECT_EQ(getpixel(1, 1), static_cast<unsigned>(COLOR(0xAA, 0, 0)));
    }
    GraphicsSession session;
    EXPECT_EQ(getmaxx(), 639);
    putpixel(1, 1, RED);
    EXPECT_EQ(getpixel(1, 1), static_cast<unsigned>(RED));
    // 16 bytes of header and one for each of the 100 pixels. A screen still on RGB pixels would
    // give 416.
    EXPECT_EQ(imagesize(0, 0, 9, 9), 116u);
}

TEST(WindowScreens, SetgraphmodeKeepsTheSizeAndTheRgbPixels)
{
    WindowSession session(100, 50);
    setbkcolor(COLOR(1, 1, 1));
    setcolor(COLOR(9, 9, 9));
    putpixel(5, 5, YELLOW);
    // Setting the mode again clears the picture and puts the colours back to their defaults, while
    // the size chosen by initwindow stays, as the checks below show one by one.
    setgraphmode(getgraphmode());
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getmaxx(), 99);
    EXPECT_EQ(getmaxy(), 49);
    EXPECT_EQ(getpixel(5, 5), static_cast<unsigned>(BLACK));
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getbkcolor(), BLACK);
    putpixel(5, 5, COLOR(3, 2, 1));
    EXPECT_EQ(getpixel(5, 5), static_cast<unsigned>(COLOR(3, 2, 1)));
}

TEST(WindowScreens, DesktopSizeWithoutADisplayIsTheDefault)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    EXPECT_EQ(getmaxwidth(), 1920);
    EXPECT_EQ(getmaxheight(), 1080);
}

TEST(WindowScreens, CallsAreTraced)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    TraceCapture capture;
    initwindow(320, 200, "Sales", 10, 20);
    setwindowtitle("Totals");
    setcolor(COLOR(255, 128, 0));
    getmaxwidth();
    closegraph();
    // Arguments left out appear with their defaults, here 0 and 1 at the end. COLOR(255, 128, 0)
    // is 0x030080FF, printed in decimal as 50364671.
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"initwindow(320,200,\"Sales\",10,20,0,1) = 1",
                                                        "setwindowtitle(\"Totals\")", "setcolor(50364671)",
                                                        "getmaxwidth() = 1920", "closegraph()"}));
}

TEST(WindowScreens, TheCMacroFormTakesTwoToSevenArguments)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    TraceCapture capture;
    // Each call opens one more window; the C closegraph forms close window
    // 6 by its id, then all the others.
    EXPECT_EQ(plotshow_c_initwindow_forms(), 1 + 2 + 3 + 4 + 5 + 6);
    // The number in brackets is the window that was current when the call was made. It appears
    // only while more than one window is open, so the second call, made with one window, has none.
    // Closing window 6 makes 5 current, and the call without an id then closes the rest.
    EXPECT_EQ(capture.take(), (std::vector<std::string>{
                                  "initwindow(10,20,\"\",0,0,0,1) = 1",
                                  "initwindow(11,21,\"c\",0,0,0,1) = 2",
                                  "[2] initwindow(12,22,\"c\",3,0,0,1) = 3",
                                  "[3] initwindow(13,23,\"c\",3,4,0,1) = 4",
                                  "[4] initwindow(14,24,\"c\",3,4,1,1) = 5",
                                  "[5] initwindow(15,25,\"c\",3,4,1,0) = 6",
                                  "[6] getcurrentwindow() = 6",
                                  "[6] closegraph(6)",
                                  "[5] closegraph()",
                              }));
    EXPECT_EQ(plotshow_graphics_open(), 0);
}

// ---- Colour values -------------------------------------------------------

TEST(ColorValues, ColorPacksTheComponentsUnderTheMark)
{
    struct Case {
        int r, g, b;
        unsigned value;
    };
    // Red is in the low byte, then green, then blue, with the mark 3 on top: 0x12, 0x34, 0x56 pack
    // to 0x03563412. Three different components show a wrong order that white or black would hide.
    for (const Case c : {Case{0, 0, 0, 0x03000000u}, Case{0xFF, 0, 0, 0x030000FFu}, Case{0, 0xFF, 0, 0x0300FF00u},
                         Case{0, 0, 0xFF, 0x03FF0000u}, Case{0x12, 0x34, 0x56, 0x03563412u},
                         Case{0xFF, 0xFF, 0xFF, 0x03FFFFFFu}}) {
        const int v = COLOR(c.r, c.g, c.b);
        EXPECT_EQ(static_cast<unsigned>(v), c.value);
        EXPECT_EQ(RED_VALUE(v), c.r);
        EXPECT_EQ(GREEN_VALUE(v), c.g);
        EXPECT_EQ(BLUE_VALUE(v), c.b);
        EXPECT_TRUE(IS_RGB_COLOR(v));
        EXPECT_FALSE(IS_BGI_COLOR(v));
    }
}

TEST(ColorValues, TheStandardColoursGiveTheirComponents)
{
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        const std::uint32_t rgb = standard_rgb[static_cast<std::size_t>(n)];
        // The component macros take plain colour numbers too and look them up in the standard
        // sixteen, whose table has red on top, unlike a COLOR value.
        EXPECT_EQ(RED_VALUE(n), static_cast<int>(rgb >> 16 & 0xFF));
        EXPECT_EQ(GREEN_VALUE(n), static_cast<int>(rgb >> 8 & 0xFF));
        EXPECT_EQ(BLUE_VALUE(n), static_cast<int>(rgb & 0xFF));
        EXPECT_TRUE(IS_BGI_COLOR(n));
        EXPECT_FALSE(IS_RGB_COLOR(n));
    }
    // 16 and -1 are not colour numbers to the macro, although drawing calls accept them and take
    // them modulo 16.
    EXPECT_FALSE(IS_BGI_COLOR(16));
    EXPECT_FALSE(IS_BGI_COLOR(-1));
    // The top byte must be exactly 3. In 0x13 both low bits are set as well, so testing those bits
    // alone would wrongly accept it.
    EXPECT_FALSE(IS_RGB_COLOR(0x02FFFFFF));
    EXPECT_FALSE(IS_RGB_COLOR(0x13000000));
}

// ---- Pixels on RGB screens ---------------------------------------------------

TEST(RgbPixels, GetpixelGivesBackTheNumberOrTheColorDrawn)
{
    WindowSession session(64, 48);
    struct Case {
        int given;
        unsigned read;
    };
    // A pixel remembers whether it was given as a number or as a COLOR value, and getpixel returns
    // the same form. Other values keep their low four bits: 20 reads as 4, -1 as 15 and 0x02123456
    // as 6.
    for (const Case c : {Case{RED, RED}, Case{BLACK, BLACK}, Case{WHITE, WHITE},
                         Case{COLOR(1, 2, 3), static_cast<unsigned>(COLOR(1, 2, 3))},
                         // An RGB colour equal to a standard one stays RGB.
                         Case{COLOR(0xAA, 0, 0), static_cast<unsigned>(COLOR(0xAA, 0, 0))},
                         Case{COLOR(0, 0, 0), static_cast<unsigned>(COLOR(0, 0, 0))},
                         // Other values are taken modulo 16.
                         Case{20, RED}, Case{-1, WHITE}, Case{0x02123456, 0x02123456 & 15}}) {
        SCOPED_TRACE(c.given);
        putpixel(5, 6, c.given);
        EXPECT_EQ(getpixel(5, 6), c.read);
    }
    EXPECT_EQ(getpixel(64, 0), 0u); // off the screen
    // Both kinds show the same colour.
    putpixel(1, 1, RED);
    putpixel(2, 1, COLOR(0xAA, 0, 0));
    const std::uint32_t* row = state().rgb_screen.row(1);
    // The numbered pixel needs the mask because it keeps its number above the colour bits. The RGB
    // pixel is compared whole, which shows that its upper byte is 0.
    EXPECT_EQ(row[1] & 0xFFFFFFu, row[2]);
    EXPECT_EQ(row[2], 0x0000AAu);
}

TEST(RgbPixels, GetcolorAndGetfillsettingsGiveTheValueGiven)
{
    WindowSession session(64, 48);
    for (const int given : {int{LIGHTBLUE}, COLOR(9, 8, 7), 17}) {
        SCOPED_TRACE(given);
        // RGB values come back unchanged, while others are reduced when they are set, so 17 is
        // reported as 1.
        const int kept = IS_RGB_COLOR(given) ? given : given & 15;
        setcolor(given);
        EXPECT_EQ(getcolor(), kept);
        setfillstyle(SOLID_FILL, given);
        fillsettingstype fill{};
        getfillsettings(&fill);
        EXPECT_EQ(fill.color, kept);
    }
}

TEST(RgbPixels, SetbkcolorChoosesWhatClearingPaintsAndRepaintsNothing)
{
    WindowSession session(40, 30);
    putpixel(30, 25, LIGHTGREEN);
    const int background = COLOR(10, 20, 30);
    setbkcolor(background);
    EXPECT_EQ(getbkcolor(), background);
    EXPECT_EQ(graphresult(), grOk);
    // No pixel changes: black stays black, green stays green.
    EXPECT_EQ(getpixel(0, 0), static_cast<unsigned>(BLACK));
    EXPECT_EQ(getpixel(30, 25), static_cast<unsigned>(LIGHTGREEN));
    // The clear bits of a pattern paint the background.
    setfillstyle(LINE_FILL, YELLOW);
    // In rows 0 to 3 of the bar the pattern has both lit and clear rows: row 0 shows the fill
    // colour and row 2 the background.
    bar(0, 0, 7, 3);
    EXPECT_EQ(getpixel(0, 0), static_cast<unsigned>(YELLOW));
    EXPECT_EQ(getpixel(0, 2), static_cast<unsigned>(background));
    setfillstyle(WIDE_DOT_FILL, YELLOW);
    bar(10, 0, 17, 7);
    // The bar begins at 10 but the lit pixel is at 16, a multiple of 8: the pattern is laid from
    // the screen's corner and not from the bar's.
    EXPECT_EQ(getpixel(16, 0), static_cast<unsigned>(YELLOW));
    EXPECT_EQ(getpixel(17, 0), static_cast<unsigned>(background));
    // clearviewport paints the viewport only, cleardevice everything.
    setviewport(20, 10, 29, 19, 1);
    clearviewport();
    // Back to the whole screen before reading, or the positions below would count from (20, 10).
    setviewport(0, 0, 39, 29, 1);
    EXPECT_EQ(getpixel(25, 15), static_cast<unsigned>(background));
    EXPECT_EQ(getpixel(30, 25), static_cast<unsigned>(LIGHTGREEN));
    setbkcolor(BLUE);
    EXPECT_EQ(getbkcolor(), BLUE);
    // Only now does the new background reach the screen, and it covers the viewport cleared before
    // as well as the green pixel.
    cleardevice();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{30, 25}, std::pair{39, 29}, std::pair{25, 15}})
        EXPECT_EQ(getpixel(x, y), static_cast<unsigned>(BLUE));
}

// The same drawing in standard colours gives the same colours, pixel for
// pixel, on an indexed screen and on an RGB screen.
TEST(RgbPixels, EveryPrimitiveDrawsWhatItDrawsOnAnIndexedScreen)
{
    for (const DrawingCase& c : drawing_cases()) {
        SCOPED_TRACE(c.name);
        // Each function opens and closes its own session, so the two screens are never open
        // together and neither sees settings left by the other.
        const std::vector<unsigned> indexed = drawn_on_indexed(c);
        const std::vector<unsigned> rgb = drawn_on_rgb(c);
        // A drawing that lit nothing would compare equal whatever the code.
        long lit = 0;
        for (const unsigned p : indexed)
            lit += p != BLACK ? 1 : 0;
        EXPECT_GT(lit, 10);
        EXPECT_EQ(differences(indexed, rgb, 640), "");
    }
}

TEST(RgbPixels, FillsAndFloodsTakeRgbColours)
{
    WindowSession session(100, 80);
    // Neither colour is one of the standard sixteen, so a flood that compared or painted by colour
    // number would fail.
    const int border = COLOR(0x10, 0x20, 0x30);
    const int fill = COLOR(0xFE, 0x80, 0x01);
    setcolor(border);
    rectangle(10, 10, 60, 50);
    // A pixel one step off the border colour is no border.
    putpixel(35, 10, COLOR(0x10, 0x20, 0x31));
    setfillstyle(SOLID_FILL, fill);
    floodfill(30, 30, border);
    EXPECT_EQ(getpixel(30, 30), static_cast<unsigned>(fill));
    EXPECT_EQ(getpixel(11, 49), static_cast<unsigned>(fill));
    EXPECT_EQ(getpixel(10, 10), static_cast<unsigned>(border));
    // The gap let the fill out: the outside is filled too.
    EXPECT_EQ(getpixel(90, 70), static_cast<unsigned>(fill));

    // Clears to black but leaves the drawing colour, so the rectangle comes back in the border
    // colour, this time without the gap.
    cleardevice();
    rectangle(10, 10, 60, 50);
    setfillstyle(SOLID_FILL, fill);
    floodfill(30, 30, border);
    EXPECT_EQ(getpixel(90, 70), static_cast<unsigned>(BLACK));
    // A patterned flood of the outside ends, painting the fill colour and
    // the background, and leaves the inside alone.
    setfillstyle(SLASH_FILL, fill);
    floodfill(80, 70, border);
    EXPECT_EQ(getpixel(30, 30), static_cast<unsigned>(fill));
    long painted = 0;
    long background = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            // Skips the rectangle with its outline, 51 x 41 pixels.
            if (x >= 10 && x <= 60 && y >= 10 && y <= 50)
                continue;
            const unsigned p = getpixel(x, y);
            painted += p == static_cast<unsigned>(fill) ? 1 : 0;
            background += p == static_cast<unsigned>(BLACK) ? 1 : 0;
        }
    EXPECT_GT(painted, 1000);
    EXPECT_GT(background, 1000);
    // 8000 - 2091 = 5909 pixels lie outside, and each must be either the fill colour or black: no
    // pixel is missed and no third colour appears.
    EXPECT_EQ(painted + background, 100 * 80 - 51 * 41);
}

TEST(RgbPixels, ExclusiveOrCombinesTheTwentyFourBits)
{
    WindowSession session(50, 50);
    setfillstyle(SOLID_FILL, COLOR(0xFF, 0x00, 0xF0));
    bar(0, 0, 49, 49);
    setwritemode(XOR_PUT);
    setcolor(COLOR(0x12, 0x34, 0x56));
    line(0, 10, 49, 10);
    rectangle(5, 20, 30, 40);
    // By component 0xFF ^ 0x12 = 0xED, 0x00 ^ 0x34 = 0x34 and 0xF0 ^ 0x56 = 0xA6; the mark on top
    // takes no part.
    EXPECT_EQ(getpixel(7, 10), static_cast<unsigned>(COLOR(0xFF ^ 0x12, 0x34, 0xF0 ^ 0x56)));
    // A corner belongs to two sides. It must be combined once only, since a second time would
    // bring the old colour back.
    EXPECT_EQ(getpixel(5, 20), static_cast<unsigned>(COLOR(0xFF ^ 0x12, 0x34, 0xF0 ^ 0x56)));
    EXPECT_EQ(getpixel(6, 21), static_cast<unsigned>(COLOR(0xFF, 0, 0xF0)));
    // Twice gives the screen back.
    line(0, 10, 49, 10);
    rectangle(5, 20, 30, 40);
    // The bar's colour as the screen holds it, blue on top: 0xFF, 0x00, 0xF0 is 0xF000FF.
    for (const std::uint32_t p : rgb_pixels())
        ASSERT_EQ(p, 0xF000FFu);
}

// Numbers combine as numbers, as on the classic screens; anything with an
// RGB pixel in it combines the colours' bits.
TEST(RgbPixels, BitwiseOperationsOnNumberedPixels)
{
    WindowSession session(40, 20);
    setwritemode(XOR_PUT);
    setcolor(YELLOW);
    line(0, 0, 39, 0);
    EXPECT_EQ(getpixel(3, 0), static_cast<unsigned>(YELLOW));
    setcolor(LIGHTGRAY);
    line(0, 0, 39, 0);
    // 14 ^ 7 = 9, the number of light blue. Combining the RGB bits of yellow and light gray would
    // not give that number back.
    EXPECT_EQ(getpixel(3, 0), static_cast<unsigned>(YELLOW ^ LIGHTGRAY));
    setcolor(COLOR(0x0F, 0, 0));
    line(0, 0, 39, 0);
    // The line is now an RGB colour, so the pixel below it counts by its shown colour. Light
    // blue's red part 0x55 ^ 0x0F gives 0x5A, and the result is an RGB pixel.
    const std::uint32_t mixed = (standard_rgb[YELLOW ^ LIGHTGRAY] >> 16 & 0xFF) ^ 0x0F;
    EXPECT_EQ(getpixel(3, 0), static_cast<unsigned>(COLOR(mixed, standard_rgb[YELLOW ^ LIGHTGRAY] >> 8 & 0xFF,
                                                          standard_rgb[YELLOW ^ LIGHTGRAY] & 0xFF)));
    setwritemode(COPY_PUT);

    putpixel(0, 5, RED);
    putpixel(1, 5, COLOR(0x10, 0x20, 0x30));
    std::vector<unsigned char> image(imagesize(0, 5, 1, 5));
    getimage(0, 5, 1, 5, image.data());
    struct Case {
        int op;
        int under; // what the image is put on
        unsigned first;  // the image's RED pixel put there
        unsigned second; // the image's COLOR pixel put there
    };
    // Takes a colour with blue on top, as the screen stores it, and makes the COLOR value getpixel
    // returns: 0x302010 is COLOR(0x10, 0x20, 0x30).
    const auto rgb = [](unsigned v) { return static_cast<unsigned>(COLOR(v & 0xFF, v >> 8 & 0xFF, v >> 16 & 0xFF)); };
    // The first pixel shows number rules, such as RED ^ BLUE = 4 ^ 1 = 5 and NOT giving 15 - 4 =
    // 11. For the second the number underneath is replaced by its colour, BLUE being 0xAA0000 in
    // this order, so exclusive-or gives 0x9A2010.
    for (const Case c : {Case{COPY_PUT, BLUE, RED, rgb(0x302010)}, Case{XOR_PUT, BLUE, RED ^ BLUE, rgb(0x302010 ^ 0xAA0000)},
                         Case{OR_PUT, GREEN, RED | GREEN, rgb(0x302010 | 0x00AA00)},
                         Case{AND_PUT, LIGHTRED, RED & LIGHTRED, rgb(0x302010 & 0x5555FF)},
                         Case{NOT_PUT, BLUE, 15 - RED, rgb(~0x302010u & 0xFFFFFF)}}) {
        SCOPED_TRACE(c.op);
        // Put back for every operation, because the one before has overwritten both pixels.
        putpixel(10, 10, c.under);
        putpixel(11, 10, c.under);
        putimage(10, 10, image.data(), c.op);
        EXPECT_EQ(getpixel(10, 10), c.first);
        EXPECT_EQ(getpixel(11, 10), c.second);
    }
}

TEST(RgbPixels, ImagesHoldFourBytesAPixelAndCombineTheTwentyFourBits)
{
    WindowSession session(40, 30);
    // A header of 16 bytes and four bytes for each of 100 pixels.
    EXPECT_EQ(imagesize(0, 0, 9, 9), 416u);
    putpixel(0, 0, COLOR(0x11, 0x22, 0x33));
    putpixel(1, 0, COLOR(0xF0, 0x0F, 0xFF));
    std::vector<unsigned char> image(imagesize(0, 0, 1, 0));
    getimage(0, 0, 1, 0, image.data());
    EXPECT_EQ(image[3], 4);
    // Red, green, blue and 0, pixel by pixel, on every machine.
    EXPECT_EQ(std::vector<unsigned char>(image.begin() + 16, image.end()),
              (std::vector<unsigned char>{0x11, 0x22, 0x33, 0, 0xF0, 0x0F, 0xFF, 0}));
    struct Case {
        int op;
        unsigned first;
        unsigned second;
    };
    const unsigned under = static_cast<unsigned>(COLOR(0x0F, 0xF0, 0x3C));
    // For exclusive-or on the first pixel, 0x11 ^ 0x0F = 0x1E, 0x22 ^ 0xF0 = 0xD2 and 0x33 ^ 0x3C
    // = 0x0F, which packs to 0x030FD21E. NOT_PUT inverts the image alone and ignores what lies
    // underneath.
    for (const Case c : {Case{COPY_PUT, 0x03332211u, 0x03FF0FF0u}, Case{XOR_PUT, 0x030FD21Eu, 0x03C3FFFFu},
                         Case{OR_PUT, 0x033FF21Fu, 0x03FFFFFFu}, Case{AND_PUT, 0x03302001u, 0x033C0000u},
                         Case{NOT_PUT, 0x03CCDDEEu, 0x0300F00Fu}}) {
        SCOPED_TRACE(c.op);
        putpixel(10, 5, under);
        putpixel(11, 5, under);
        putimage(10, 5, image.data(), c.op);
        EXPECT_EQ(getpixel(10, 5), c.first);
        EXPECT_EQ(getpixel(11, 5), c.second);
    }
}

TEST(RgbPixels, AnImageOfTheOtherKindOfPixelsIsRefused)
{
    // The buffer lives outside the block because the image has to outlast the indexed session it
    // was taken from.
    std::vector<unsigned char> indexed;
    {
        GraphicsSession session;
        indexed.resize(imagesize(0, 0, 3, 3));
        getimage(0, 0, 3, 3, indexed.data());
    }
    WindowSession session(40, 30);
    putimage(0, 0, indexed.data(), COPY_PUT);
    EXPECT_EQ(graphresult(), grError);
}

// Pre-filled with a sentinel colour, a clipped drawing equals the
// unclipped one inside the viewport and leaves the sentinel outside.
TEST(RgbPixels, NothingIsWrittenOutsideTheClip)
{
    // Far smaller than the 640 x 480 the drawings were laid out for, so most of them also run past
    // the screen itself.
    WindowSession session(97, 61);
    // All three bytes are equal, so the value is the same in either channel order, and it is none
    // of the standard sixteen.
    const std::uint32_t sentinel = 0x5A5A5A;
    const int left = 20, top = 15, right = 70, bottom = 45;
    for (const DrawingCase& c : drawing_cases()) {
        SCOPED_TRACE(c.name);
        // A drawing that sets its own viewports and clears the whole
        // device has no clipped form; a flood fill stops at the clip, so
        // for it only the outside counts.
        const std::string name = c.name;
        if (name == "ViewportsClipAndClear")
            continue;
        // A flood also stops at the viewport's edge, which can leave inside pixels unfilled that
        // the unclipped run reaches by a way round outside.
        const bool same_inside = name != "FilledPolygonsAndFlood";
        const auto run = [&](bool clip) {
            // Puts colours, styles and the viewport back to their defaults so both runs start
            // alike. It has to come before setviewport, whose setting it would undo.
            graphdefaults();
            std::fill(state().rgb_screen.pixels.begin(), state().rgb_screen.pixels.end(), sentinel);
            // Left and top are the same in both runs, so every drawing keeps its origin and the
            // pixels can be compared index by index.
            setviewport(left, top, clip ? right : 96, clip ? bottom : 60, clip ? 1 : 0);
            c.draw();
            // The lambda returns by value, so this is a copy; the next run paints over the same
            // pixels.
            return rgb_pixels();
        };
        const std::vector<std::uint32_t> unclipped = run(false);
        const std::vector<std::uint32_t> clipped = run(true);
        int faults = 0;
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 97; ++x) {
                const auto i = static_cast<std::size_t>(y * 97 + x);
                const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                if (inside && !same_inside)
                    continue;
                const std::uint32_t want = inside ? unclipped[i] : sentinel;
                // Counts every wrong pixel but reports only the first three of a drawing.
                if (clipped[i] != want && ++faults <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << ")";
            }
        // Leaves no viewport or style of this drawing in force after its comparison.
        graphdefaults();
    }
}

// ---- Pages -----------------------------------------------------------------

TEST(WindowPages, DrawingOnTheHiddenPageAndTheDoubleBufferFlag)
{
    {
        WindowSession session(30, 20);
        setactivepage(1);
        EXPECT_EQ(graphresult(), grOk);
        putpixel(2, 2, COLOR(7, 7, 7));
        EXPECT_EQ(getpixel(2, 2), static_cast<unsigned>(COLOR(7, 7, 7)));
        setactivepage(0);
        // Page 0 has not changed, so the pixel went to page 1 alone. Page 2 is refused because a
        // window has two pages, 0 and 1.
        EXPECT_EQ(getpixel(2, 2), static_cast<unsigned>(BLACK));
        setactivepage(2);
        EXPECT_EQ(graphresult(), grError);
    }
    setenv("GRAPHICS_DEVICE", "null", 1);
    // The last argument asks for double buffering: the window opens with page 1 to draw on while
    // page 0 is shown, ready for swapbuffers.
    ASSERT_EQ(initwindow(30, 20, "", 0, 0, 1), 1);
    EXPECT_EQ(getactivepage(), 1);
    EXPECT_EQ(getvisualpage(), 0);
    closegraph();
}

// ---- Snapshots ---------------------------------------------------------------

TEST(WindowSnapshots, AreTrueColourAndReadBackPixelForPixel)
{
    ScratchFolder scratch;
    setenv("GRAPHICS_DEVICE", "png", 1);
    setenv("GRAPHICS_OUTPUT", scratch.path().c_str(), 1);
    ASSERT_EQ(initwindow(13, 9), 1);
    // An F in distinct colours: a flip, a stride or a channel-order
    // mistake shows.
    setcolor(COLOR(0xFF, 0x00, 0x00));
    line(2, 1, 2, 7);
    setcolor(COLOR(0x00, 0xFF, 0x00));
    line(3, 1, 9, 1);
    setcolor(COLOR(0x00, 0x00, 0xFF));
    line(3, 4, 6, 4);
    putpixel(12, 8, COLOR(0x12, 0x34, 0x56));
    putpixel(0, 8, LIGHTMAGENTA);
    // The snapshot is written on closing, so this has to come before the folder is read.
    closegraph();
    // Removed so that later sessions in this process do not write into this test's folder.
    unsetenv("GRAPHICS_OUTPUT");
    const std::vector<std::string> names = plotshow::testing::names_in(scratch.path());
    ASSERT_EQ(names.size(), 1u);
    plotshow::testing::RgbPngPixels png;
    std::string why;
    ASSERT_TRUE(plotshow::testing::read_rgb_png(scratch.file(names[0]), png, why)) << why;
    ASSERT_EQ(png.width, 13);
    ASSERT_EQ(png.height, 9);
    // Pixels read from the file have red on top, 0xRRGGBB, the reverse of the order the screen
    // uses.
    const auto at = [&](int x, int y) { return png.pixels[static_cast<std::size_t>(y * 13 + x)]; };
    EXPECT_EQ(at(2, 1), 0xFF0000u);
    EXPECT_EQ(at(2, 7), 0xFF0000u);
    EXPECT_EQ(at(9, 1), 0x00FF00u);
    EXPECT_EQ(at(6, 4), 0x0000FFu);
    EXPECT_EQ(at(12, 8), 0x123456u);
    // A pixel drawn by number is stored as its colour, for light magenta 0xFF55FF, since a
    // true-colour file has no palette.
    EXPECT_EQ(at(0, 8), 0xFF55FFu);
    EXPECT_EQ(at(0, 0), 0x000000u);
    long lit = 0;
    for (const std::uint32_t p : png.pixels)
        lit += p != 0 ? 1 : 0;
    // 7 pixels of the upright, 7 and 4 of the two arms, which begin one column to its right, and 2
    // single pixels: 20 in all and nothing stray.
    EXPECT_EQ(lit, 7 + 7 + 4 + 2);
}

TEST(WindowSnapshots, AScreenLeftBlackWritesNone)
{
    ScratchFolder scratch;
    setenv("GRAPHICS_DEVICE", "png", 1);
    setenv("GRAPHICS_OUTPUT", scratch.path().c_str(), 1);
    ASSERT_EQ(initwindow(20, 10), 1);
    // Drawing in black leaves the screen as it was, so it does not count as a picture: what
    // matters is what the screen shows, not whether something was drawn.
    putpixel(3, 3, BLACK);
    closegraph();
    unsetenv("GRAPHICS_OUTPUT");
    EXPECT_TRUE(plotshow::testing::names_in(scratch.path()).empty());
}

// ---- Classic screens -------------------------------------------------------

TEST(ClassicScreens, ColorValuesBecomeTheNearestColourOfThePalette)
{
    struct Case {
        const char* name;
        int driver;
        int mode;
        int value;
        unsigned number;
    };
    // The value goes to the palette entry closest to it. (0xB0, 0x50, 0x08) is only 6, 5 and 8
    // away from brown, 0xAA5500. With two colours the choice is between dark and light, so 0xC0 in
    // each component gives 1 and 0x30 gives 0.
    for (const Case c : {Case{"exact red", VGA, VGAHI, COLOR(0xAA, 0, 0), RED},
                         Case{"near white", VGA, VGAHI, COLOR(0xFF, 0xFF, 0xF0), WHITE},
                         Case{"grey", VGA, VGAHI, COLOR(0x50, 0x58, 0x50), DARKGRAY},
                         Case{"orange", VGA, VGAHI, COLOR(0xB0, 0x50, 0x08), BROWN},
                         Case{"black", VGA, VGAHI, COLOR(0, 0, 0), BLACK},
                         Case{"two colours", CGA, CGAHI, COLOR(0xC0, 0xC0, 0xC0), 1},
                         Case{"two colours, dark", CGA, CGAHI, COLOR(0x30, 0x30, 0x30), 0}}) {
        SCOPED_TRACE(c.name);
        GraphicsSession session(c.driver, c.mode);
        putpixel(1, 1, c.value);
        EXPECT_EQ(getpixel(1, 1), c.number);
        setcolor(c.value);
        // The drawing colour is converted when it is set, so getcolor gives the entry's number and
        // not the COLOR value, unlike on an RGB screen.
        EXPECT_EQ(getcolor(), static_cast<int>(c.number));
    }
}

TEST(ClassicScreens, TheNearestColourFollowsThePaletteInForce)
{
    GraphicsSession session;
    // Entry 9 now shows orange; entry 0 shows blue.
    setpalette(9, 9);
    // This changes a colour register, not a palette entry. The setpalette before it makes entry 9
    // use register 9, so that the new orange really shows under number 9.
    setrgbpalette(9, 0xFF, 0x80, 0x00);
    putpixel(1, 1, COLOR(0xF8, 0x84, 0x00));
    EXPECT_EQ(getpixel(1, 1), 9u);
    // On a classic screen the background is entry 0 itself, so this turns entry 0 blue and gives
    // the palette two equal colours.
    setbkcolor(BLUE);
    // Entries 0 and 1 both show blue: the lower number is taken.
    putpixel(2, 1, COLOR(0, 0, 0xAA));
    EXPECT_EQ(getpixel(2, 1), 0u);
    // Colour numbers keep their masking; every colour argument maps.
    putpixel(3, 1, 17);
    EXPECT_EQ(getpixel(3, 1), 1u);
    setfillstyle(SOLID_FILL, COLOR(0xFF, 0xFF, 0x50));
    bar(10, 10, 12, 12);
    EXPECT_EQ(getpixel(11, 11), static_cast<unsigned>(YELLOW));
    setcolor(COLOR(0x55, 0xFF, 0x55));
    rectangle(20, 20, 30, 30);
    setfillstyle(SOLID_FILL, WHITE);
    // The border argument is mapped like the others: this value comes closest to light green, the
    // entry the rectangle was drawn in, so the flood stops at it.
    floodfill(25, 25, COLOR(0x50, 0xF0, 0x50));
    EXPECT_EQ(getpixel(25, 25), static_cast<unsigned>(WHITE));
    // One pixel outside the rectangle's corner: had the border not matched, the white would have
    // spread here.
    EXPECT_EQ(getpixel(31, 31), 0u);
}
