// The palette as the hardware had it: palette entries of EGA colours, the
// VGA's RGB registers behind them, the 256-colour modes' own registers,
// the standard colours of the 2- and 4-colour adapters; each read back
// from a png snapshot, as a user sees it.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "indexed_png.h"
#include "program_run.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::PngPixels;
using plotshow::testing::ScratchFolder;

namespace {

// Opens the mode on the png device, runs the calls, draws one pixel (so
// there is a picture) and reads back the one snapshot.
PngPixels snapshot_of(int driver, int mode, const std::function<void()>& calls)
{
    // A folder of its own for each call, so the count further down sees the pictures of this run
    // and no others.
    ScratchFolder scratch;
    // Both variables are set before initgraph, which is the call that has to find them.
    setenv("GRAPHICS_DEVICE", "png", 1);
    setenv("GRAPHICS_OUTPUT", scratch.path().c_str(), 1);
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    calls();
    // Drawn after the calls, so pixel (0, 0) holds colour 1 in the snapshot whatever the calls put
    // there.
    putpixel(0, 0, 1);
    closegraph();
    // The environment belongs to the whole process. Without these two lines a later session would
    // still ask for the png device and this call's folder.
    setenv("GRAPHICS_DEVICE", "null", 1);
    unsetenv("GRAPHICS_OUTPUT");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        files.push_back(entry.path().string());
    EXPECT_EQ(files.size(), 1U);
    PngPixels png;
    std::string why;
    // The size test comes first so that files[0] is read only when it exists. The failure is a
    // non-fatal one because ASSERT_ macros need a function returning void; the caller still gets a
    // PngPixels back and must check sizes before indexing it.
    if (files.size() != 1 || !plotshow::testing::read_indexed_png(files[0], png, why))
        ADD_FAILURE() << "no snapshot to read: " << why;
    return png;
}

std::vector<std::uint32_t> shown_palette(int driver, int mode, const std::function<void()>& calls)
{
    return snapshot_of(driver, mode, calls).palette;
}

struct ShownCase {
    // Also the test's name, by way of the generator at the end of the suite, so it must be unique
    // and hold only letters, digits and underscores.
    const char* name;
    int driver;
    int mode;
    // Runs between initgraph and the helper's own pixel, so it may change the palette but must
    // leave the session open.
    std::function<void()> calls;
    std::size_t entries;                                  // palette entries in the PNG
    std::vector<std::pair<std::size_t, std::uint32_t>> shown; // colour number, RGB it shows
};

// googletest finds this by argument-dependent lookup and prints the name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class ShownColours : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownColours, SnapshotShowsWhatThePaletteHolds)
{
    const ShownCase& c = GetParam();
    const std::vector<std::uint32_t> palette = shown_palette(c.driver, c.mode, c.calls);
    // Fatal, because the loop below indexes the palette without a check; each number in shown must
    // be less than entries.
    ASSERT_EQ(palette.size(), c.entries);
    for (const auto& [number, rgb] : c.shown)
        EXPECT_EQ(palette[number], rgb) << std::hex << "colour " << std::dec << number;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ShownColours,
    ::testing::Values(
        // EGA colour 36 is rgbRGB 100100: red AA + 55. The EGA has no RGB
        // registers, so setrgbpalette changes nothing.
        ShownCase{"ega_entries_hold_ega_colours", EGA, EGAHI,
                  [] {
                      setpalette(2, 36);
                      // Tried with the entry number, 2, and with the value it holds, 36. If either
                      // reached a register, colour 2 would turn black instead of showing 0xFF0000.
                      setrgbpalette(2, 0, 0, 0);
                      setrgbpalette(36, 0, 0, 0);
                  },
                  16,
                  {{0, 0x000000}, {2, 0xFF0000}, {6, 0xAA5500}, {8, 0x555555}, {15, 0xFFFFFF}}},
        // On VGA, entry 6 holds 20, so register 20 is what brown shows;
        // setpalette(5, 5) then register 5 gives colour 5 its own RGB. The
        // top 6 bits of 0x12, 0x80, 0xFF are 4, 32, 63: 0x10, 0x82, 0xFF.
        ShownCase{"vga_entries_index_rgb_registers", VGA, VGAHI,
                  [] {
                      setrgbpalette(20, 255, 0, 0);
                      setpalette(5, 5);
                      // Going back from 6 bits to 8 fills the low bits as well: 63 shows as 0xFF,
                      // not 0xFC, and 32 as 0x82, not 0x80.
                      setrgbpalette(5, 0x12, 0x80, 0xFF);
                      // Entry 9 now points at register 0, which still holds black, in place of its
                      // default 57.
                      setpalette(9, 0);
                  },
                  16,
                  {{5, 0x1082FF}, {6, 0xFF0000}, {7, 0xAAAAAA}, {9, 0x000000}, {14, 0xFFFF55}}},
        // The 256-colour layout: standard 16, greys, 24 hues x 3
        // saturations x 3 brightnesses, 8 black; setrgbpalette sets one
        // colour directly; setpalette keeps its meaning for the first 16.
        ShownCase{"ibm8514_256_colours", IBM8514, IBM8514LO,
                  [] {
                      // Colours 32 to 247 run through the hues first, then saturation, then
                      // brightness: number = 32 + 72 x brightness + 24 x saturation + hue. So 104
                      // is the first hue at the second brightness, and 200 = 32 + 144 + 24 is that
                      // hue at the third brightness and second saturation, a dark colour until
                      // this call makes it pure blue.
                      setrgbpalette(200, 0, 0, 255);
                      // The value is an EGA colour, not one of the 256 numbers: 62 is 111110 in
                      // rgbRGB, so red and green are FF and blue is 55.
                      setpalette(3, EGA_YELLOW);
                  },
                  256,
                  {{1, 0x0000AA},  {3, 0xFFFF55},  {6, 0xAA5500},  {15, 0xFFFFFF}, {16, 0x000000}, {23, 0x616161},
                   {31, 0xFFFFFF}, {32, 0x0000FF}, {36, 0xFF00FF}, {40, 0xFF0000}, {44, 0xFFFF00}, {48, 0x00FF00},
                   {52, 0x00FFFF}, {55, 0x0041FF}, {56, 0x7D7DFF}, {80, 0xB6B6FF}, {104, 0x000071}, {176, 0x000041},
                   {200, 0x0000FF}, {247, 0x2C3041}, {248, 0x000000}, {255, 0x000000}}},
        // The 2- and 4-colour adapters: entries hold standard colours; the
        // background is one of the 16; no RGB registers.
        ShownCase{"cga_entries_hold_standard_colours", CGA, CGAC0,
                  [] {
                      setbkcolor(BLUE);
                      setpalette(3, WHITE);
                      // Must leave colour 1 at the light green of this mode's palette.
                      setrgbpalette(1, 0, 0, 0);
                  },
                  4, {{0, 0x0000AA}, {1, 0x55FF55}, {2, 0xFF5555}, {3, 0xFFFFFF}}},
        ShownCase{"mcga_takes_the_cga_palettes", MCGA, MCGAC3, [] {}, 4,
                  {{0, 0x000000}, {1, 0x00AAAA}, {2, 0xAA00AA}, {3, 0xAAAAAA}}},
        ShownCase{"att400_takes_the_cga_palettes", ATT400, ATT400C2, [] { setbkcolor(LIGHTGRAY); }, 4,
                  {{0, 0xAAAAAA}, {1, 0x00AA00}, {2, 0xAA0000}, {3, 0xAA5500}}},
        ShownCase{"two_colours_black_and_white", HERCMONO, HERCMONOHI, [] {}, 2, {{0, 0x000000}, {1, 0xFFFFFF}}},
        ShownCase{"ega64_four_colours", EGA64, EGA64HI, [] { setbkcolor(BROWN); }, 4,
                  {{0, 0xAA5500}, {1, 0x55FFFF}, {2, 0xFF55FF}, {3, 0xFFFFFF}}}),
    [](const ::testing::TestParamInfo<ShownCase>& param_info) { return std::string(param_info.param.name); });

palettetype current_palette()
{
    palettetype p{};
    getpalette(&p);
    return p;
}

} // namespace

TEST(Palette, SetAllPaletteChangesEveryEntryButThoseOfMinusOne)
{
    GraphicsSession session(VGA, VGAHI);
    palettetype p{};
    p.size = 16;
    // Odd entries get 62, 60 and so on down to 48, all different from their defaults; even entries
    // get -1, which leaves them as they are.
    for (int i = 0; i < 16; ++i)
        p.colors[i] = static_cast<signed char>(i % 2 == 0 ? -1 : 63 - i);
    setallpalette(&p);
    EXPECT_EQ(graphresult(), grOk);
    const palettetype now = current_palette();
    EXPECT_EQ(now.size, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(now.colors[i], i % 2 == 0 ? getdefaultpalette()->colors[i] : 63 - i) << "entry " << i;

    // One bad entry refuses the whole record.
    palettetype bad = p;
    // A valid value placed ahead of the bad one. If entries were stored while being checked, entry
    // 1 would read 10 afterwards and not 62.
    bad.colors[1] = 10;
    // One more than 63, the largest EGA colour.
    bad.colors[5] = 64;
    setallpalette(&bad);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(current_palette().colors[1], 62) << "nothing changed";
    setallpalette(nullptr);
    EXPECT_EQ(graphresult(), grError);
}

TEST(Palette, DefaultPaletteIsTheModesAndStaysSo)
{
    GraphicsSession session(EGA, EGAHI);
    // Changed before the defaults are fetched, so a default palette that merely mirrored the
    // current one would show 63 in entry 0.
    setpalette(0, EGA_WHITE);
    const palettetype* defaults = getdefaultpalette();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->size, 16);
    // Entry 6 is 20 (010100), which gives brown, AA5500; a plain 6 would give AAAA00. Entries 8 to
    // 15 are 56 to 63, the first eight colours with the three 55 bits added.
    const signed char expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(defaults->colors[i], expected[i]) << "entry " << i;
    setallpalette(defaults);
    EXPECT_EQ(current_palette().colors[0], EGA_BLACK) << "the defaults restore the palette";
}

TEST(Palette, BackgroundTakesTheDefaultEntryOfAStandardColour)
{
    struct Case {
        int driver;
        int mode;
        int color;
        int entry; // what entry 0 then holds
    };
    // With EGA colours in the entries, BROWN (6) is stored as 20 and YELLOW (14) as 62; on the CGA
    // the entry holds the standard number itself.
    for (const Case c : {Case{EGA, EGAHI, BROWN, EGA_BROWN}, Case{VGA, VGAHI, YELLOW, EGA_YELLOW},
                         Case{VGA, VGALO, BLUE, EGA_BLUE}, Case{CGA, CGAC1, BROWN, BROWN},
                         Case{CGA, CGAHI, LIGHTRED, LIGHTRED}, Case{IBM8514, IBM8514LO, DARKGRAY, EGA_DARKGRAY}}) {
        GraphicsSession session(c.driver, c.mode);
        EXPECT_EQ(getbkcolor(), BLACK);
        setbkcolor(c.color);
        // The background is reported as the colour number that was set, not as the value in entry
        // 0: 6 for brown on the EGA, not 20.
        EXPECT_EQ(getbkcolor(), c.color);
        EXPECT_EQ(current_palette().colors[0], c.entry) << "driver " << c.driver << " mode " << c.mode;
        graphdefaults();
        EXPECT_EQ(getbkcolor(), BLACK) << "graphdefaults restores the background";
        EXPECT_EQ(current_palette().colors[0], 0);
    }
}

TEST(Palette, EntriesAndValuesOutOfRangeAreRefused)
{
    struct Case {
        int driver;
        int mode;
        int entries;
        int largest; // largest value an entry takes
    };
    // IBM8514HI shows 256 colours, yet setpalette reaches only the first 16 of them.
    for (const Case c : {Case{EGA, EGAHI, 16, 63}, Case{EGA64, EGA64HI, 4, 63}, Case{CGA, CGAC0, 4, 15},
                         Case{CGA, CGAHI, 2, 15}, Case{IBM8514, IBM8514HI, 16, 63}}) {
        GraphicsSession session(c.driver, c.mode);
        SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(current_palette().size, c.entries);
        setpalette(c.entries - 1, c.largest);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(current_palette().colors[c.entries - 1], c.largest);
        // Each pair has one fault, just past a limit, so the refusal can only come from that
        // argument. The -1 that setallpalette skips is an error as a value here.
        for (const auto& [entry, value] : {std::pair{c.entries, 1}, std::pair{-1, 1}, std::pair{0, c.largest + 1},
                                           std::pair{0, -1}}) {
            setpalette(entry, value);
            EXPECT_EQ(graphresult(), grError) << "setpalette(" << entry << ", " << value << ")";
        }
        EXPECT_EQ(current_palette().colors[0], 0);
    }
}

TEST(Palette, RgbRegistersRefuseNumbersOutsideTheirRange)
{
    GraphicsSession session(VGA, VGAHI);
    // The low byte of 256 and of 1 << 20 is 0, so register numbers that were masked, as the colour
    // components are, would pass unnoticed.
    for (const int n : {-1, 256, 1 << 20}) {
        setrgbpalette(n, 1, 2, 3);
        EXPECT_EQ(graphresult(), grError) << n;
    }
    // 255 is the last register. The component -1 has low byte 0xFF, giving 63; 1000 is 0x3E8, low
    // byte 0xE8, giving 58.
    setrgbpalette(255, -1, 1000, 0);
    EXPECT_EQ(graphresult(), grOk) << "components take their low byte's top 6 bits";
}

TEST(Palette, TwoHundredFiftySixColourNumbersAreMaskedWith255)
{
    GraphicsSession session(IBM8514, IBM8514LO);
    EXPECT_EQ(getmaxcolor(), 255);
    // 300 is 256 + 44, so the pixel reads back as 44.
    putpixel(1, 1, 300);
    EXPECT_EQ(getpixel(1, 1), 300U & 255U);
    putpixel(2, 1, 200);
    EXPECT_EQ(getpixel(2, 1), 200U);
    setcolor(-1);
    EXPECT_EQ(getcolor(), 255);
}

TEST(Palette, TwoHundredFiftySixColourSnapshotsKeepEveryNumber)
{
    const PngPixels png = snapshot_of(IBM8514, IBM8514HI, [] {
        for (int c = 0; c < 256; ++c)
            putpixel(c, 10, c);
        // The last pixel of a 1024 x 768 picture, which makes it pixels.back() below.
        putpixel(1023, 767, 201);
    });
    // Both sizes are fatal checks because the index below takes 1024 as the row length: row 10
    // starts at pixel 10240.
    ASSERT_EQ(png.width, 1024);
    ASSERT_EQ(png.height, 768);
    EXPECT_EQ(png.palette.size(), 256U);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(png.pixels[static_cast<std::size_t>(10 * 1024 + c)], c);
    EXPECT_EQ(png.pixels.back(), 201);
    EXPECT_EQ(png.pixels[0], 1) << "the pixel the helper draws";
}

TEST(Palette, TraceLinesOfThePaletteCalls)
{
    GraphicsSession session(CGA, CGAC1);
    // Started after the session is open, so the expected lines begin with setbkcolor.
    plotshow::testing::TraceCapture capture;
    setbkcolor(GREEN);
    setpalette(1, YELLOW);
    palettetype p{};
    p.size = 4;
    // The two -1 entries keep what the earlier calls stored, 2 from setbkcolor and 14 from
    // setpalette, hence {4,2,14,12,9} from getpalette.
    p.colors[0] = -1;
    p.colors[1] = -1;
    p.colors[2] = 12;
    p.colors[3] = 9;
    setallpalette(&p);
    // The trace has a line for this call too, though it carries no palette.
    setallpalette(nullptr);
    getpalette(&p);
    // Still gives the mode's own 0, 11, 13, 15 after all the changes above.
    getdefaultpalette();
    getpalettesize();
    setrgbpalette(1, 2, 3, 4);
    getbkcolor();
    EXPECT_EQ(capture.take(),
              (std::vector<std::string>{"setbkcolor(2)", "setpalette(1,14)", "setallpalette({4,-1,-1,12,9})",
                                        "setallpalette(null)", "getpalette() = {4,2,14,12,9}",
                                        "getdefaultpalette() = {4,0,11,13,15}", "getpalettesize() = 4",
                                        "setrgbpalette(1,2,3,4)", "getbkcolor() = 2"}));
}
