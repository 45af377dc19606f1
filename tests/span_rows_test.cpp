// Patterned and solid spans and blocks: every fill_span, fill_rect and
// solid_rect must paint exactly the pixels a plain per-pixel loop paints
// (the pattern bit of each screen position, cut to the clip) and nothing
// else, on indexed and RGB screens, in every fill pattern and a user one,
// for short runs of every phase and length under a lane, long runs, runs
// across the clip's edges and blocks as wide as the screen.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "graphics_state.h"
#include "spans.h"
#include "test_support.h"

namespace platform = plotshow::platform;

namespace {

enum class Screen { indexed, rgb };

// An open screen of either kind on the null device for the life of the
// object.
class ScreenSession {
public:
    explicit ScreenSession(Screen kind)
    {
        setenv("GRAPHICS_DEVICE", "null", 1);
        if (kind == Screen::rgb) {
            initwindow(203, 141);
        } else {
            int driver = VGA;
            int mode = VGAHI;
            initgraph(&driver, &mode, "");
        }
    }
    ~ScreenSession() { closegraph(); }
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;
};

enum class Shape { span, rect, solid };

struct Block {
    Shape shape;
    long long y0, y1, x0, x1;
};

std::string describe(const Block& r, const platform::ClipRect& clip, int pattern)
{
    const char* names[] = {"fill_span", "fill_rect", "solid_rect"};
    return std::string(names[static_cast<int>(r.shape)]) + " rows " + std::to_string(r.y0) + ".." +
           std::to_string(r.y1) + " columns " + std::to_string(r.x0) + ".." + std::to_string(r.x1) + " pattern " +
           std::to_string(pattern) + " clip " + std::to_string(clip.x0) + "," + std::to_string(clip.y0) + "," +
           std::to_string(clip.x1) + "," + std::to_string(clip.y1);
}

// What the run paints, pixel by pixel, on a copy of the screen.
template <typename Pixel>
void paint_expected(std::vector<Pixel>& pixels, int width, const platform::GraphicsState& s,
                    const platform::ClipRect& clip, const Block& r, std::uint32_t solid)
{
    const std::uint8_t* rows = platform::fill_pattern_rows(s);
    const long long y_low = std::max(std::min(r.y0, r.y1), static_cast<long long>(clip.y0));
    const long long y_high = std::min(std::max(r.y0, r.y1), static_cast<long long>(clip.y1));
    const long long x_low = std::max(std::min(r.x0, r.x1), static_cast<long long>(clip.x0));
    const long long x_high = std::min(std::max(r.x0, r.x1), static_cast<long long>(clip.x1));
    for (long long y = y_low; y <= y_high; ++y)
        for (long long x = x_low; x <= x_high; ++x) {
            const bool set = (rows[y & 7] & (0x80u >> (x & 7))) != 0;
            const std::uint32_t value = r.shape == Shape::solid ? solid
                                        : set                   ? static_cast<std::uint32_t>(s.fill.color)
                                                                : s.background_pixel;
            pixels[static_cast<std::size_t>(y * width + x)] = static_cast<Pixel>(value);
        }
}

void draw(platform::GraphicsState& s, const platform::ClipRect& clip, const Block& r, int solid)
{
    switch (r.shape) {
    case Shape::span: platform::fill_span(s, clip, r.y0, r.x0, r.x1); break;
    case Shape::rect: platform::fill_rect(s, clip, r.y0, r.y1, r.x0, r.x1); break;
    case Shape::solid: platform::solid_rect(s, clip, r.y0, r.y1, r.x0, r.x1, solid); break;
    }
}

// Draws the run on a screen of sentinel pixels and compares it with the
// per-pixel painting; false (with a failure) when they differ.
template <typename Pixel>
bool same_as_per_pixel(platform::GraphicsState& s, platform::BasicFramebuffer<Pixel>& screen,
                       const platform::ClipRect& clip, const Block& r, int pattern, Pixel sentinel, int solid)
{
    std::fill(screen.pixels.begin(), screen.pixels.end(), sentinel);
    std::vector<Pixel> expected = screen.pixels;
    paint_expected(expected, screen.width, s, clip, r, static_cast<std::uint32_t>(solid));
    draw(s, clip, r, solid);
    const auto differs = std::mismatch(screen.pixels.begin(), screen.pixels.end(), expected.begin());
    if (differs.first == screen.pixels.end())
        return true;
    const auto at = differs.first - screen.pixels.begin();
    ADD_FAILURE() << describe(r, clip, pattern) << ": pixel (" << at % screen.width << ", " << at / screen.width
                  << ") is " << std::uint32_t{*differs.first} << ", expected " << std::uint32_t{*differs.second};
    return false;
}

// A column range: short runs of every phase, long ones, ones past either
// edge of the screen, and the whole screen and more.
std::pair<long long, long long> columns_of(std::mt19937_64& random, int width)
{
    std::uniform_int_distribution<long long> anywhere(-20, width + 20);
    const long long x0 = anywhere(random);
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0: return {x0, x0 + std::uniform_int_distribution<long long>(0, 9)(random)};
    case 1: return {x0, x0 + std::uniform_int_distribution<long long>(8, 80)(random)};
    case 2: return {-std::uniform_int_distribution<long long>(0, 3)(random),
                    width - 1 + std::uniform_int_distribution<long long>(0, 3)(random)};
    case 3: return {anywhere(random), x0}; // either order
    default: return {x0, anywhere(random)};
    }
}

void check_random_runs(Screen kind, unsigned seed)
{
    const ScreenSession session(kind);
    platform::GraphicsState& s = platform::state();
    ASSERT_EQ(s.rgb_pixels, kind == Screen::rgb);
    const int width = s.screen_width();
    const int height = s.screen_height();
    if (kind == Screen::rgb)
        setbkcolor(COLOR(10, 120, 230));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> across(0, width - 1);
    std::uniform_int_distribution<int> down(0, height - 1);
    for (int pattern = EMPTY_FILL; pattern <= USER_FILL; ++pattern) {
        for (int i = 0; i < 300; ++i) {
            if (pattern == USER_FILL) {
                std::array<char, 8> rows{};
                for (char& row : rows)
                    row = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
                setfillpattern(rows.data(), YELLOW);
            } else {
                setfillstyle(pattern, i % 2 == 0 ? LIGHTRED : WHITE);
            }
            // The whole screen, a one-pixel clip, or any rectangle.
            platform::ClipRect clip{0, 0, width - 1, height - 1};
            const int choice = std::uniform_int_distribution<int>(0, 3)(random);
            if (choice == 1) {
                clip.x0 = clip.x1 = across(random);
                clip.y0 = clip.y1 = down(random);
            } else if (choice > 1) {
                clip = {std::min(across(random), across(random)), std::min(down(random), down(random)),
                        std::max(across(random), across(random)), std::max(down(random), down(random))};
            }
            const auto [x0, x1] = columns_of(random, width);
            const long long y0 = std::uniform_int_distribution<long long>(-3, height + 3)(random);
            const long long y1 = std::uniform_int_distribution<int>(0, 3)(random) == 0
                                     ? std::uniform_int_distribution<long long>(-3, height + 3)(random)
                                     : y0 + std::uniform_int_distribution<long long>(0, 20)(random);
            const auto shape = static_cast<Shape>(std::uniform_int_distribution<int>(0, 2)(random));
            const Block r{shape, y0, shape == Shape::span ? y0 : y1, x0, x1};
            const int solid = static_cast<int>(s.fill.color) ^ 1;
            const bool same = s.rgb_pixels
                                  ? same_as_per_pixel(s, s.rgb_screen, clip, r, pattern, 0xFF00FF00u, solid)
                                  : same_as_per_pixel(s, s.screen, clip, r, pattern, std::uint8_t{9}, solid);
            if (!same)
                return;
        }
    }
}

TEST(SpanRows, RandomRunsOnIndexedScreensPaintThePatternOfEachPixel) { check_random_runs(Screen::indexed, 11); }

TEST(SpanRows, RandomRunsOnRgbScreensPaintThePatternOfEachPixel) { check_random_runs(Screen::rgb, 12); }

// Every start phase and every length up to three lanes on one row, and
// rows of every height of block up to two pattern periods, with no clip:
// the stores of whole lanes, words and the last overlapping word.
TEST(SpanRows, EveryPhaseAndLengthOfShortRuns)
{
    const ScreenSession session(Screen::indexed);
    platform::GraphicsState& s = platform::state();
    const platform::ClipRect clip{0, 0, s.screen_width() - 1, s.screen_height() - 1};
    setfillstyle(SLASH_FILL, LIGHTCYAN);
    for (long long x0 = 0; x0 < 8; ++x0)
        for (long long length = 1; length <= 100; ++length)
            for (const Block& r : {Block{Shape::span, 3, 3, 100 + x0, 100 + x0 + length - 1},
                                 Block{Shape::rect, 5, 5 + length % 17, 100 + x0, 100 + x0 + length - 1}})
                if (!same_as_per_pixel(s, s.screen, clip, r, SLASH_FILL, std::uint8_t{9}, 0))
                    return;
}

} // namespace
