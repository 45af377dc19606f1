// Mode control and queries: detection, switching modes of the driver in
// use, graphdefaults, going back to the text console and back, the driver
// and mode names and ranges, and the graphics buffer size.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::ScratchFolder;
using plotshow::testing::TraceCapture;

namespace {

// Counts the direct entries of the folder whatever their kind, without going into subfolders. A
// folder that does not exist throws instead of giving 0, so the tests use it on a scratch folder
// that is already there.
std::size_t files_in(const std::string& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only the number of entries matters; the cast keeps the compiler from warning about an
        // unused variable.
        static_cast<void>(entry);
        ++n;
    }
    return n;
}

// Changes every setting that graphdefaults and setgraphmode put back.
void change_every_setting()
{
    // The viewport has to come before moveto: setviewport puts the current position back to the
    // viewport's corner, so in the other order getx and gety would be 0 already and
    // expect_defaults could not tell whether they had been reset.
    setviewport(10, 10, 100, 100, 0);
    moveto(5, 6);
    setcolor(2);
    setbkcolor(BLUE);
    // Entry 3 is the one expect_defaults reads back: its default is its own number, 3, so 40 shows
    // whether the palette was reset.
    setpalette(3, 40);
    setrgbpalette(3, 10, 20, 30);
    setfillstyle(HATCH_FILL, 4);
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    settextstyle(GOTHIC_FONT, VERT_DIR, 4);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
}

// Checks the settings that change_every_setting altered. The caller passes the last column and row
// because the default viewport spans the whole screen and so differs between modes, while the
// colours are compared with getmaxcolor to suit any driver. The checks do not stop at the first
// failure, so one run shows each setting that was left behind.
void expect_defaults(int max_x, int max_y)
{
    viewporttype v{};
    getviewsettings(&v);
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(v.right, max_x);
    EXPECT_EQ(v.bottom, max_y);
    EXPECT_EQ(v.clip, 1);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(getcolor(), getmaxcolor());
    EXPECT_EQ(getbkcolor(), BLACK);
    palettetype p{};
    getpalette(&p);
    EXPECT_EQ(p.colors[0], 0);
    EXPECT_EQ(p.colors[3], 3);
    fillsettingstype f{};
    getfillsettings(&f);
    EXPECT_EQ(f.pattern, SOLID_FILL);
    EXPECT_EQ(f.color, getmaxcolor());
    linesettingstype l{};
    getlinesettings(&l);
    EXPECT_EQ(l.linestyle, SOLID_LINE);
    EXPECT_EQ(l.thickness, NORM_WIDTH);
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(t.font, DEFAULT_FONT);
    EXPECT_EQ(t.direction, HORIZ_DIR);
    EXPECT_EQ(t.charsize, 1);
    EXPECT_EQ(t.horiz, LEFT_TEXT);
    EXPECT_EQ(t.vert, TOP_TEXT);
}

} // namespace

TEST(ModeControl, DetectGraphFindsVgaHi)
{
    TraceCapture capture;
    // Neither expected result is -5, so the checks below pass only if detectgraph writes both
    // values.
    int driver = -5;
    int mode = -5;
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    // Null pointers are accepted, and the trace line still shows the detected pair, the same as in
    // the first call.
    detectgraph(nullptr, nullptr);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"detectgraph() = {9,2}", "detectgraph() = {9,2}"}));
}

TEST(ModeControl, SetGraphModeSwitchesSizeClearsAndResetsEverything)
{
    GraphicsSession session(VGA, VGAHI);
    change_every_setting();
    // The viewport set above starts at (10,10), so this lights screen pixel (15,15) and gives the
    // mode switch something to clear.
    putpixel(5, 5, 9);
    setgraphmode(VGALO);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getgraphmode(), VGALO);
    EXPECT_EQ(getmaxy(), 199);
    EXPECT_EQ(plotshow::testing::screen_height(), 200);
    EXPECT_EQ(plotshow::testing::count_pixels(0), 640L * 200L) << "the screen is cleared";
    int xasp = 0;
    int yasp = 0;
    getaspectratio(&xasp, &yasp);
    // On a 4:3 screen 640 x 200 pixels are narrow: (200 / 640) * (4 / 3) = 0.41667, which on the
    // customary scale of 10000 rounds to 4167.
    EXPECT_EQ(xasp, 4167);
    expect_defaults(639, 199);
    // Drawing reaches the new screen's last row and no further.
    putpixel(639, 199, 4);
    EXPECT_EQ(getpixel(639, 199), 4U);
}

TEST(ModeControl, SetGraphModeRefusesAnotherDriversModes)
{
    // VGA has modes 0 to 2, so 3 is the first one past the end and -1 the last one before the
    // start. Each value gets a new session, so no refusal can hide behind an earlier one.
    for (const int mode : {3, -1, 1000}) {
        GraphicsSession session(VGA, VGAMED);
        putpixel(1, 1, 5);
        setgraphmode(mode);
        EXPECT_EQ(graphresult(), grInvalidMode) << mode;
        EXPECT_EQ(getgraphmode(), VGAMED);
        EXPECT_EQ(getpixel(1, 1), 5U) << "nothing changes";
    }
    // VGAHI would be a valid mode, but the loop's sessions have ended, so the error is that
    // graphics is closed and not that the mode is wrong.
    setgraphmode(VGAHI);
    EXPECT_EQ(graphresult(), grNoInitGraph) << "closed";
    {
        // The switch to a larger screen: the far corner lies outside the mode the session began
        // with, so it can hold a pixel only if the screen really grew.
        GraphicsSession session(IBM8514, IBM8514LO);
        setgraphmode(IBM8514HI);
        EXPECT_EQ(getmaxx(), 1023);
        EXPECT_EQ(getmaxy(), 767);
        putpixel(1023, 767, 77);
        EXPECT_EQ(getpixel(1023, 767), 77U);
    }
}

TEST(ModeControl, GraphDefaultsResetsTheSettingsButKeepsThePicture)
{
    GraphicsSession session(EGA, EGAHI);
    // Drawn before the viewport moves and read after graphdefaults has put it back, so both calls
    // mean the same screen pixel. Changing the palette does not matter, as getpixel gives the
    // colour number.
    putpixel(20, 20, 9);
    change_every_setting();
    graphdefaults();
    expect_defaults(639, 349);
    EXPECT_EQ(getpixel(20, 20), 9U);
}

TEST(ModeControl, TextModeDrawsNothingUntilSetGraphMode)
{
    GraphicsSession session(VGA, VGAHI);
    putpixel(3, 3, 2);
    restorecrtmode();
    putpixel(4, 4, 2);
    // The bar covers both (3,3) and (4,4), so the two getpixel checks below show that neither this
    // call nor the putpixel before it reached the picture.
    bar(0, 0, 100, 100);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(getpixel(4, 4), 0U);
    EXPECT_EQ(getpixel(3, 3), 2U) << "the picture is kept in memory";
    EXPECT_EQ(getmaxx(), 639) << "queries still answer for the mode";
    // getgraphmode still answers in text mode, which lets a program return to the mode it left
    // without remembering it.
    setgraphmode(getgraphmode());
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getpixel(3, 3), 0U) << "setgraphmode clears";
    putpixel(4, 4, 2);
    EXPECT_EQ(getpixel(4, 4), 2U);
}

TEST(ModeControl, TextModeWritesThePendingSnapshot)
{
    ScratchFolder scratch;
    // Both variables are set before initgraph, so that the png device is chosen and its files land
    // in the scratch folder.
    setenv("GRAPHICS_DEVICE", "png", 1);
    setenv("GRAPHICS_OUTPUT", scratch.path().c_str(), 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    putpixel(3, 3, 2);
    restorecrtmode();
    EXPECT_EQ(files_in(scratch.path()), 1U) << "the picture drawn before the text console";
    // Nothing was drawn since the last call, so this one must not write a file; the count at the
    // end covers it.
    restorecrtmode();
    // The mode switch clears the screen and the same pixel is drawn again, so closegraph finds a
    // picture equal to the one already written and the count stays at 1.
    setgraphmode(VGAHI);
    putpixel(3, 3, 2);
    closegraph();
    EXPECT_EQ(files_in(scratch.path()), 1U) << "the same picture again is no new snapshot";
    unsetenv("GRAPHICS_OUTPUT");
}

TEST(ModeControl, ModeRangesOfEveryDriver)
{
    struct Case {
        int driver;
        int lowest;
        int highest;
    };
    // The open driver answers for CURRENT_DRIVER in the table and for getmaxmode below.
    GraphicsSession session(ATT400, ATT400MED);
    for (const Case c : {Case{CGA, 0, 4}, Case{MCGA, 0, 5}, Case{EGA, 0, 1}, Case{EGA64, 0, 1}, Case{EGAMONO, 3, 3},
                         Case{IBM8514, 0, 1}, Case{HERCMONO, 0, 0}, Case{ATT400, 0, 5}, Case{VGA, 0, 2},
                         Case{PC3270, 0, 0}, Case{CURRENT_DRIVER, 0, 5}, Case{DETECT, -1, -1}, Case{11, -1, -1},
                         Case{-2, -1, -1}}) {
        // 99 is in no expected range, so a value left unwritten fails, also for the unknown
        // drivers, which must give -1 and -1.
        int lowest = 99;
        int highest = 99;
        getmoderange(c.driver, &lowest, &highest);
        EXPECT_EQ(lowest, c.lowest) << "driver " << c.driver;
        EXPECT_EQ(highest, c.highest) << "driver " << c.driver;
    }
    getmoderange(VGA, nullptr, nullptr);
    // The highest mode of the driver, not the mode in use, which is ATT400MED.
    EXPECT_EQ(getmaxmode(), ATT400HI);
}

TEST(ModeControl, NamesOfTheDriverAndItsModes)
{
    // This must stay ahead of the session, as it checks the answer while graphics is closed.
    EXPECT_STREQ(getdrivername(), "EGAVGA") << "closed: as for VGA";
    GraphicsSession session(CGA, CGAC2);
    char* driver = getdrivername();
    EXPECT_STREQ(driver, "CGA");
    EXPECT_STREQ(getmodename(CGAHI), "640 x 200 CGAHI");
    EXPECT_STREQ(getmodename(CGAC0), "320 x 200 CGAC0");
    // CGA's modes end at 4, so 5 is the first invalid one; the caller gets a text and not a null
    // pointer.
    EXPECT_STREQ(getmodename(5), "invalid mode");
    EXPECT_STREQ(getmodename(-1), "invalid mode");
    EXPECT_STREQ(grapherrormsg(grInvalidMode), "Invalid graphics mode for selected driver");
}

TEST(ModeControl, GraphBufferSizeReturnsTheOldSize)
{
    TraceCapture capture;
    // Each call returns what the one before it set: 4096 to begin with, then 8192, then 0. The
    // last call puts 4096 back, so the size is the same for tests that run later. No graphics
    // session is needed.
    EXPECT_EQ(setgraphbufsize(8192), 4096U);
    EXPECT_EQ(setgraphbufsize(0), 8192U);
    EXPECT_EQ(setgraphbufsize(4096), 0U);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"setgraphbufsize(8192) = 4096", "setgraphbufsize(0) = 8192",
                                                        "setgraphbufsize(4096) = 0"}));
}

TEST(ModeControl, TraceLinesOfTheQueries)
{
    // The session is opened before the capture, so the expected lines begin with getdrivername and
    // hold nothing from initgraph.
    GraphicsSession session(EGA, EGALO);
    TraceCapture capture;
    getdrivername();
    getmodename(1);
    int lo = 0;
    int hi = 0;
    getmoderange(CURRENT_DRIVER, &lo, &hi);
    getgraphmode();
    restorecrtmode();
    setgraphmode(1);
    graphdefaults();
    EXPECT_EQ(capture.take(),
              (std::vector<std::string>{"getdrivername() = \"EGAVGA\"", "getmodename(1) = \"640 x 350 EGAHI\"",
                                        "getmoderange(-1) = {0,1}", "getgraphmode() = 0", "restorecrtmode()",
                                        "setgraphmode(1)", "graphdefaults()"}));
}
