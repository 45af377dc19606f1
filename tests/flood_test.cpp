// Flood fill: the 4-connected region up to the border colour, patterned
// fills that paint colour 0, the clip rectangle as a wall, whole-screen
// regions and seeds that must do nothing.
#include <graphics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "fill_patterns.h"
#include "test_support.h"

using plotshow::testing::count_pixels;
using plotshow::testing::fill_screen;
using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;
using plotshow::testing::screen_pixel;
using plotshow::testing::screen_text;
using plotshow::testing::screen_width;

// While armed, every allocation of 64 KiB or more fails, as it would on a
// machine out of memory: the flood fill's scratch buffers are that large,
// the test framework's own allocations are not.
namespace {
bool large_allocations_fail = false;
} // namespace

void* operator new(std::size_t size)
{
    if (large_allocations_fail && size >= 65536)
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Paints a picture with its top-left corner at (left, top): '#' colour
// 15, '.' colour 0, a digit that colour.
void paint(int left, int top, const std::vector<std::string>& rows)
{
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const int color = c == '#' ? 15 : c == '.' ? 0 : c - '0';
            putpixel(left + static_cast<int>(x), top + static_cast<int>(y), color);
        }
}

// A picture as screen_text shows it: colour 15 is 'f'.
std::string as_screen_text(const std::vector<std::string>& rows)
{
    std::string out;
    for (const std::string& r : rows) {
        for (const char c : r)
            out += c == '#' ? 'f' : c;
        out += "\n";
    }
    return out;
}

// A walled room: the fill must not slip out through the diagonal gap at
// the bottom right (4-connected), must leave the closed pocket alone and
// fills over the pixel of another colour.
const std::vector<std::string> walled{
    "............",
    ".#########..",
    ".#.......#..",
    ".#.###...#..",
    ".#.#.#.3.#..",
    ".#.###...#..",
    ".#.......#..",
    ".########...",
    "............",
};

TEST(FloodFill, FillsTheFourConnectedRegionUpToTheBorder)
{
    GraphicsSession session;
    paint(100, 100, walled);
    setfillstyle(SOLID_FILL, 2);
    floodfill(102, 102, WHITE);
    EXPECT_EQ(screen_text(100, 100, 111, 108), as_screen_text({
                                                   "............",
                                                   ".#########..",
                                                   ".#2222222#..",
                                                   ".#2###222#..",
                                                   ".#2#.#222#..",
                                                   ".#2###222#..",
                                                   ".#2222222#..",
                                                   ".########...",
                                                   "............",
                                               }));
}

TEST(FloodFill, BorderColourIsMaskedAndOtherColoursAreFilledOver)
{
    GraphicsSession session(CGA, CGAC0);
    // On a 4-colour screen border 7 is colour 3.
    paint(10, 10, {"33333", "3.1.3", "33333"});
    setfillstyle(SOLID_FILL, 2);
    floodfill(11, 11, 7);
    EXPECT_EQ(screen_text(10, 10, 14, 12), "33333\n32223\n33333\n");
}

TEST(FloodFill, PatternedFillsPaintTheirPatternAndEnd)
{
    GraphicsSession session;
    const auto began = std::chrono::steady_clock::now();
    for (int pattern = LINE_FILL; pattern <= CLOSE_DOT_FILL; ++pattern) {
        SCOPED_TRACE("pattern " + std::to_string(pattern));
        cleardevice();
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, WHITE);
        // A box of border colour 15 around a region of colour 0, which the
        // pattern's clear bits paint again.
        for (int x = 40; x <= 140; ++x) {
            putpixel(x, 30, WHITE);
            putpixel(x, 90, WHITE);
        }
        for (int y = 30; y <= 90; ++y) {
            putpixel(40, y, WHITE);
            putpixel(140, y, WHITE);
        }
        setfillstyle(pattern, 4);
        floodfill(77, 61, WHITE);
        const auto& rows = plotshow::platform::fill_patterns[static_cast<std::size_t>(pattern)];
        int faults = 0;
        for (int y = 31; y <= 89; ++y)
            for (int x = 41; x <= 139; ++x) {
                const unsigned want = (rows[static_cast<std::size_t>(y & 7)] & (0x80 >> (x & 7))) ? 4u : 0u;
                if (screen_pixel(x, y) != want && ++faults <= 3)
                    ADD_FAILURE() << "at " << x << "," << y;
            }
        EXPECT_EQ(screen_pixel(39, 60), 0u) << "nothing outside the box";
        EXPECT_EQ(screen_pixel(141, 60), 0u);
    }
    // The fill colour may be the border colour itself.
    cleardevice();
    paint(0, 0, {"#####", "#...#", "#####"});
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(2, 1, WHITE);
    EXPECT_EQ(screen_text(0, 0, 5, 2), "fffff.\nfffff.\nfffff.\n");
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
}

TEST(FloodFill, StaysInsideTheClipRectangle)
{
    GraphicsSession session;
    fill_screen(0);
    setfillstyle(SOLID_FILL, 5);
    setviewport(200, 100, 299, 149, 1);
    floodfill(10, 10, WHITE);
    EXPECT_EQ(count_pixels(5), 100L * 50L);
    EXPECT_EQ(screen_pixel(200, 100), 5u);
    EXPECT_EQ(screen_pixel(299, 149), 5u);
    EXPECT_EQ(screen_pixel(199, 120), 0u);
    EXPECT_EQ(screen_pixel(300, 120), 0u);
    EXPECT_EQ(screen_pixel(250, 99), 0u);
    EXPECT_EQ(screen_pixel(250, 150), 0u);

    // Without clipping the seed is still viewport-relative, and the
    // region is bounded by the screen only.
    fill_screen(0);
    setviewport(200, 100, 299, 149, 0);
    paint(-200, -100 + 60, {std::string(640, '#')});
    floodfill(-150, -80, WHITE);
    EXPECT_EQ(count_pixels(5), 640L * 60L);
    EXPECT_EQ(screen_pixel(639, 0), 5u);
    EXPECT_EQ(screen_pixel(0, 61), 0u);
}

TEST(FloodFill, FillsAWholeScreenAndAMazeOfNarrowRuns)
{
    GraphicsSession session;
    const auto began = std::chrono::steady_clock::now();
    cleardevice();
    setfillstyle(SOLID_FILL, 2);
    floodfill(320, 240, WHITE);
    EXPECT_EQ(count_pixels(2), 640L * 480L);

    // Border columns at every odd x, open alternately at the top and the
    // bottom: one winding path through the most runs a row can hold.
    cleardevice();
    for (int x = 1; x < 640; x += 2)
        for (int y = 0; y < 480; ++y)
            if (!((x % 4 == 1 && y == 0) || (x % 4 == 3 && y == 479)))
                putpixel(x, y, WHITE);
    const long border = count_pixels(15);
    setfillstyle(WIDE_DOT_FILL, 3);
    floodfill(0, 479, WHITE);
    EXPECT_EQ(count_pixels(15), border);
    EXPECT_EQ(count_pixels(3) + count_pixels(0), 640L * 480L - border);
    // The last columns are reached only at the end of the path.
    EXPECT_EQ(screen_pixel(632, 0), 3u);
    EXPECT_EQ(screen_pixel(636, 2), 3u);
    EXPECT_NE(count_pixels(3), 0);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
}

TEST(FloodFill, SeedOnTheBorderOrOutsideTheClipDoesNothing)
{
    struct Case {
        const char* name;
        int viewport_left, viewport_top, viewport_right, viewport_bottom, clip;
        int x, y;
    };
    GraphicsSession session;
    for (const Case c : {
             Case{"on a border pixel", 0, 0, 639, 479, 1, 103, 101},
             Case{"left of the clip", 200, 100, 299, 149, 1, -1, 10},
             Case{"below the clip", 200, 100, 299, 149, 1, 10, 50},
             Case{"off the screen", 0, 0, 639, 479, 0, 640, 10},
             Case{"off the screen above", 0, 0, 639, 479, 0, 10, -1},
             Case{"at the int limits", 200, 100, 299, 149, 0, INT_MIN, INT_MAX},
             Case{"at the other int limits", 0, 0, 639, 479, 0, INT_MAX, INT_MIN},
         }) {
        SCOPED_TRACE(c.name);
        setviewport(0, 0, 639, 479, 1);
        cleardevice();
        paint(100, 100, walled);
        const std::vector<std::uint8_t> before = screen_copy();
        setviewport(c.viewport_left, c.viewport_top, c.viewport_right, c.viewport_bottom, c.clip);
        setfillstyle(SOLID_FILL, 2);
        floodfill(c.x, c.y, WHITE);
        EXPECT_TRUE(screen_copy() == before);
        EXPECT_EQ(graphresult(), grOk);
    }
}

// Colour numbers of 128 and more have the top bit set that a fill on a
// 16-colour screen marks its pixels with: on the 256-colour screens they
// must be filled over and stop the fill like any other colour.
TEST(FloodFill, EveryColourOfA256ColourScreenIsBorderOrInsideAlike)
{
    GraphicsSession session(IBM8514, IBM8514HI);
    ASSERT_EQ(screen_width(), 1024);
    // A box of colour 200 outlined in colour 1, filled with colour 5.
    setfillstyle(SOLID_FILL, 200);
    bar(100, 100, 140, 140);
    setcolor(1);
    rectangle(99, 99, 141, 141);
    setfillstyle(SOLID_FILL, 5);
    floodfill(120, 120, 1);
    EXPECT_EQ(count_pixels(5), 41L * 41L);
    EXPECT_EQ(count_pixels(200), 0L);
    EXPECT_EQ(count_pixels(1), 4L * 42L);

    // Each colour once as the border and once inside (with a pixel of the
    // colour after it inside too), the fill colour another again.
    const auto count_near = [](int colour) {
        long n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                n += screen_pixel(x, y) == static_cast<unsigned>(colour) ? 1 : 0;
        return n;
    };
    for (int border = 0; border < 256; ++border) {
        const int inside = 255 - border;
        const int other = (inside + 1) % 256 == border ? (inside + 2) % 256 : (inside + 1) % 256;
        const int fill = (border + 128) % 256;
        int around = 0;
        while (around == border || around == inside || around == other || around == fill)
            ++around;
        SCOPED_TRACE("border " + std::to_string(border) + ", inside " + std::to_string(inside) + ", fill " +
                     std::to_string(fill));
        setfillstyle(SOLID_FILL, around);
        bar(0, 0, 29, 29);
        setfillstyle(SOLID_FILL, inside);
        bar(11, 11, 19, 17);
        putpixel(15, 14, other);
        setcolor(border);
        rectangle(10, 10, 20, 18);
        setfillstyle(SOLID_FILL, fill);
        floodfill(12, 12, border);
        EXPECT_EQ(count_near(fill), 9L * 7L);
        EXPECT_EQ(count_near(border), 2L * 11L + 2L * 7L) << "the outline is left";
        EXPECT_EQ(count_near(around), 30L * 30L - 11L * 9L) << "nothing outside";
    }
}

// The same region filled through the plane on a 256-colour screen and in
// place on a 16-colour one: a patterned fill in a viewport, over a maze,
// gives the same picture.
TEST(FloodFill, The256ColourScreensFillAsThe16ColourOnes)
{
    const auto picture = [](int driver, int mode) {
        GraphicsSession session(driver, mode);
        setcolor(WHITE);
        for (int i = 0; i < 12; ++i)
            line(40 + 13 * i, 30, 60 + 7 * i, 200);
        circle(150, 120, 60);
        setviewport(30, 20, 300, 220, 1);
        setfillstyle(HATCH_FILL, RED);
        floodfill(120, 95, WHITE);
        setviewport(0, 0, 639, 479, 1);
        return screen_text(0, 0, 320, 240);
    };
    EXPECT_EQ(picture(IBM8514, IBM8514LO), picture(VGA, VGAHI));
}

// On an RGB screen the fill marks with the top bit, which no drawing gives
// a pixel; putimage may store such pixels, and then they too are filled over.
TEST(FloodFill, RgbPixelsWithTheTopBitSetAreFilledOver)
{
    ASSERT_GT(initwindow(64, 48), 0);
    setcolor(WHITE);
    rectangle(10, 10, 20, 20);
    // Every row of the room but its top one, black with the top bit set.
    std::vector<unsigned char> image(imagesize(11, 12, 19, 19));
    getimage(11, 12, 19, 19, image.data());
    for (std::size_t i = 0; i < 9 * 8; ++i)
        image[16 + 4 * i + 3] |= 0x80;
    putimage(11, 12, image.data(), COPY_PUT);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(12, 11, WHITE);
    int green = 0;
    for (int y = 11; y <= 19; ++y)
        for (int x = 11; x <= 19; ++x)
            green += getpixel(x, y) == GREEN ? 1 : 0;
    EXPECT_EQ(green, 81);
    EXPECT_EQ(getpixel(5, 5), static_cast<unsigned>(BLACK));
    closegraph();
}

TEST(FloodFill, WithoutScratchMemoryDrawsNothingAndSaysSo)
{
    GraphicsSession session;
    paint(100, 100, walled);
    const std::vector<std::uint8_t> before = screen_copy();
    setfillstyle(SOLID_FILL, 2);
    large_allocations_fail = true;
    floodfill(102, 102, WHITE);
    large_allocations_fail = false;
    EXPECT_TRUE(screen_copy() == before);
    EXPECT_EQ(graphresult(), grNoFloodMem);
    floodfill(102, 102, WHITE);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(screen_pixel(102, 102), 2u);
}

} // namespace
