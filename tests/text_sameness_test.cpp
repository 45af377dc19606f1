// Stroked text against the way it was first drawn, every point scaled by
// a division and every stroke clipped as a line: the stepped scaling and
// the strokes written straight into the screen must give the same pixels
// for every font, size, user size, direction, position and clip.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "graphics_state.h"
#include "lines.h"
#include "spans.h"
#include "test_support.h"
#include "text_frame.h"
#include "text_stroked.h"

namespace former {

using namespace plotshow::platform;

// Counted in unscaled font units. It is tested before each character, so the pen can pass it by
// one advance before the text stops.
constexpr long long pen_limit = 1LL << 36;

// The reference the tests compare with. Each point is scaled on its own in text coordinates, u
// along the text and v across it, and only then turned into screen coordinates by the frame. The
// signature matches the platform's function of the same name, so drawn_by and drawn_on_noise can
// take either.
void draw_stroked_text(GraphicsState& s, const TextFrame& frame, const StrokedStyle& style, std::string_view text)
{
    const StrokedFace& face = *style.face;
    const GlyphWindow window = frame.visible();
    // Strokes are solid and one pixel wide whatever the line style.
    const LinePen stroke_pen{frame.color, 0xFFFF, 1};
    long long pen = 0;
    for (const char c : text) {
        // Once even the face's leftmost offset lands past the window's end, this character cannot
        // show, nor can later ones, as long as advances are not negative.
        if (pen > pen_limit || style.x.apply(pen + face.min_x) > window.u1)
            break;
        // Where char is signed, a byte such as 0xE9 would be -23; the cast makes it 233 before it
        // is used to find a glyph.
        const StrokedGlyph& glyph = face.glyphs[glyph_index(static_cast<unsigned char>(c))];
        // Compares the glyph's scaled box with the visible window, edges included, so a glyph that
        // only touches the edge is still drawn. A glyph without points is skipped here, but its
        // advance still counts below.
        const bool visible = glyph.point_count > 0 && style.x.apply(pen + glyph.max_x) >= window.u0 &&
                             style.x.apply(pen + glyph.min_x) <= window.u1 &&
                             style.y.apply(glyph.max_y) >= window.v0 && style.y.apply(glyph.min_y) <= window.v1;
        if (visible) {
            // Points are stored as x, y byte pairs, so a glyph whose first point is 10 starts at
            // byte 20.
            const std::int8_t* pairs = face.points + 2 * std::size_t{glyph.first_point};
            long long last_x = 0;
            long long last_y = 0;
            int stroke_length = 0;
            // Runs one step past the last point so that the end of the glyph closes its last
            // stroke just as pen_up does. The count is tested first, so no pair is read beyond the
            // glyph.
            for (std::size_t k = 0; k <= glyph.point_count; ++k) {
                const std::int8_t* pair = pairs + 2 * k;
                if (k == glyph.point_count || pair[0] == pen_up) {
                    // A stroke of one point is a dot.
                    if (stroke_length == 1)
                        plot_pixel(s, frame.clip, last_x, last_y, frame.color);
                    // With the length back at zero, the next point starts a new stroke and no line
                    // joins it to the previous one.
                    stroke_length = 0;
                    continue;
                }
                // The pen is added before scaling, so rounding applies to the whole distance from
                // the start of the text. The same glyph can therefore cover different pixels at
                // different pen positions.
                const long long u = style.x.apply(pen + pair[0]);
                const long long v = style.y.apply(pair[1]);
                const long long x = frame.screen_x(u, v);
                const long long y = frame.screen_y(u, v);
                // The first point of a stroke is only remembered; a line needs the point before
                // it.
                if (stroke_length > 0)
                    draw_screen_line(s, frame.clip, last_x, last_y, x, y, stroke_pen);
                last_x = x;
                last_y = y;
                ++stroke_length;
            }
        }
        // Hidden glyphs move the pen too, or the visible ones after them would shift.
        pen += glyph.advance;
    }
}

} // namespace former

namespace {

namespace platform = plotshow::platform;
using plotshow::testing::GraphicsSession;

// Draws on a cleared screen and returns a copy of it, so neither result holds traces of an earlier
// drawing and two results can be compared byte by byte.
std::vector<std::uint8_t> drawn_by(void (*draw)(platform::GraphicsState&, const platform::TextFrame&,
                                                const platform::StrokedStyle&, std::string_view),
                                   const platform::TextFrame& frame, const platform::StrokedStyle& style,
                                   std::string_view text)
{
    plotshow::testing::fill_screen(0);
    draw(platform::state(), frame, style, text);
    return plotshow::testing::screen_copy();
}

// Draws 1500 random combinations with both functions and stops at the first pixel that differs,
// reporting the parameters needed to set that case up again.
TEST(StrokedSameness, EveryFontSizeAndDirectionDrawsTheSamePixelsAsBefore)
{
    const GraphicsSession session;
    // The fixed seed makes each run go through the same sequence of cases, so a failure can be
    // repeated.
    std::mt19937_64 random(4);
    const int width = plotshow::testing::screen_width();
    const int height = plotshow::testing::screen_height();
    // Holds the bytes 1 to 255 in order, so index i holds byte i + 1; zero is left out.
    std::string every_byte;
    for (int c = 1; c < 256; ++c)
        every_byte += static_cast<char>(c);
    for (int i = 0; i < 1500; ++i) {
        platform::TextStyle style;
        // Multipliers may be 0, but divisors start at 1 so that no scale divides by zero.
        style.font = std::uniform_int_distribution<int>(1, 10)(random);
        style.size = std::uniform_int_distribution<int>(0, 10)(random);
        style.user_mult_x = std::uniform_int_distribution<int>(0, 40)(random);
        style.user_div_x = std::uniform_int_distribution<int>(1, 40)(random);
        style.user_mult_y = std::uniform_int_distribution<int>(0, 40)(random);
        style.user_div_y = std::uniform_int_distribution<int>(1, 40)(random);
        // Now and then user factors too large to keep as they are.
        if (std::uniform_int_distribution<int>(0, 7)(random) == 0) {
            // From 4194305 up. Both x factors are large, which keeps their ratio between about
            // 1/512 and 512, while y is divided by at most 40 and so grows at least about 104857
            // times.
            std::uniform_int_distribution<int> large((1 << 22) + 1, INT_MAX);
            style.user_mult_x = large(random);
            style.user_div_x = large(random);
            style.user_mult_y = large(random);
            style.user_div_y = std::uniform_int_distribution<int>(1, 40)(random);
        }
        const platform::StrokedStyle stroked = platform::stroked_style(style);
        // A clip of the whole screen, a part of it, or one pixel.
        std::uniform_int_distribution<int> across(0, width - 1);
        std::uniform_int_distribution<int> down(0, height - 1);
        platform::ClipRect clip{0, 0, width - 1, height - 1};
        // Kinds 0 and 3 both keep the whole screen, so about half the cases have no narrower clip.
        const int kind = std::uniform_int_distribution<int>(0, 3)(random);
        if (kind == 1) {
            // The corners are drawn independently and may come out reversed; the swaps below
            // restore x0 <= x1 and y0 <= y1.
            clip = {across(random), down(random), across(random), down(random)};
            if (clip.x0 > clip.x1)
                std::swap(clip.x0, clip.x1);
            if (clip.y0 > clip.y1)
                std::swap(clip.y0, clip.y1);
        } else if (kind == 2) {
            clip = {across(random), down(random), 0, 0};
            clip.x1 = clip.x0;
            clip.y1 = clip.y0;
        }
        const bool vertical = std::uniform_int_distribution<int>(0, 1)(random) == 1;
        // Starts reach well outside the screen, so texts enter it from beyond an edge or miss it
        // altogether.
        const long long x = std::uniform_int_distribution<long long>(-300, width + 20)(random);
        const long long y = std::uniform_int_distribution<long long>(-300, height + 300)(random);
        const platform::TextFrame frame{x, y,
                                        vertical ? platform::TextDirection::vertical
                                                 : platform::TextDirection::horizontal,
                                        clip, 14};
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, every_byte.size() - 1)(random);
        const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 24)(random);
        // substr stops at the end of the string: from 250 with length 24 gives only the last 5
        // bytes.
        const std::string text = every_byte.substr(from, length);
        const auto now = drawn_by(platform::draw_stroked_text, frame, stroked, text);
        const auto before = drawn_by(former::draw_stroked_text, frame, stroked, text);
        // Both copies come from the same screen and have equal length, which this form of mismatch
        // relies on.
        const auto differs = std::mismatch(now.begin(), now.end(), before.begin());
        if (differs.first != now.end()) {
            // Rows follow each other without gaps, so on a screen 640 wide offset 1290 is pixel
            // (10, 2).
            const auto at = differs.first - now.begin();
            FAIL() << "font " << style.font << " size " << style.size << " user " << style.user_mult_x << "/"
                   << style.user_div_x << " x " << style.user_mult_y << "/" << style.user_div_y
                   << (vertical ? " vertical" : " horizontal") << " at (" << x << ", " << y << ") clip "
                   << clip.x0 << "," << clip.y0 << "," << clip.x1 << "," << clip.y1 << ": pixel ("
                   << at % width << ", " << at / width << ") is " << int{*differs.first} << ", was "
                   << int{*differs.second};
        }
    }
}

} // namespace

namespace {

// Glyphs drawn again in the style of the last text come from the pixels
// kept the first time: texts that repeat glyphs at every pen phase, in
// styles that alternate (so kept glyphs are forgotten and kept anew),
// each drawn twice, inside the clip, across its edge and turned.
TEST(StrokedSameness, GlyphsDrawnAgainDrawTheSamePixelsAsBefore)
{
    const GraphicsSession session;
    const int width = plotshow::testing::screen_width();
    const int height = plotshow::testing::screen_height();
    struct Case {
        int font;
        int size;
        int mult;
        int div;
    };
    // The first style returns as the third after another has come between, so it must draw
    // correctly again after a change. The two cases of size 0 carry user factors other than 1.
    const Case cases[] = {{2, 3, 1, 1}, {1, 1, 1, 1}, {2, 3, 1, 1}, {3, 0, 3, 7}, {4, 2, 1, 1}, {2, 0, 5, 16}};
    const std::string texts[] = {"10000.00 7000.00 4000.00", "Sales in $", "Jan Feb Mar Apr May", "WWWiiiMMM"};
    std::mt19937_64 random(9);
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            platform::TextStyle style;
            style.font = c.font;
            style.size = c.size;
            style.user_mult_x = c.mult;
            style.user_div_x = c.div;
            // The y factors are the x factors turned over: 3/7 along x goes with 7/3 along y, so
            // the two axes never share a scale by accident in those cases.
            style.user_mult_y = c.div;
            style.user_div_y = c.mult;
            const platform::StrokedStyle stroked = platform::stroked_style(style);
            for (const std::string& text : texts)
                for (int at = 0; at < 6; ++at) {
                    // Positions 2 and 5 are vertical, the other four horizontal.
                    const bool vertical = at % 3 == 2;
                    // Position 4 moves the clip's left edge to a third of the width, 213 of 640,
                    // while x starts anywhere from 0 to 320, so a text starting left of 213 is
                    // cut.
                    const platform::ClipRect clip{at == 4 ? width / 3 : 0, 0, width - 1, height - 1};
                    const long long x = std::uniform_int_distribution<long long>(0, width / 2)(random);
                    const long long y = std::uniform_int_distribution<long long>(vertical ? height / 2 : 0,
                                                                                 vertical ? height - 1 : height / 2)(random);
                    const platform::TextFrame frame{
                        x, y, vertical ? platform::TextDirection::vertical : platform::TextDirection::horizontal, clip,
                        9};
                    const auto before = drawn_by(former::draw_stroked_text, frame, stroked, text);
                    // The reference is drawn once and the current code twice in the same place.
                    // drawn_by clears the screen each time, so the second pass cannot pass on
                    // pixels left by the first.
                    for (int time = 0; time < 2; ++time) {
                        const auto now = drawn_by(platform::draw_stroked_text, frame, stroked, text);
                        ASSERT_TRUE(now == before) << "font " << c.font << " size " << c.size << " \"" << text
                                                   << "\" at (" << x << ", " << y << ")"
                                                   << (vertical ? " vertical" : "") << ", drawing " << time + 1;
                    }
                }
        }
}

} // namespace

namespace {

// The screen, indexed or RGB, after drawing on a background of noise.
std::vector<std::uint32_t> drawn_on_noise(void (*draw)(platform::GraphicsState&, const platform::TextFrame&,
                                                       const platform::StrokedStyle&, std::string_view),
                                          const platform::TextFrame& frame, const platform::StrokedStyle& style,
                                          std::string_view text)
{
    platform::GraphicsState& s = platform::state();
    // Seeded anew on each call, so every drawing starts from identical noise and a difference can
    // only come from the drawing itself.
    std::mt19937 noise(5);
    // The lambda is generic because the screen's pixels may be colour numbers or RGB; the cast
    // cuts each random number to the pixel type in use.
    platform::with_screen(s, [&](auto& screen) {
        for (auto& pixel : screen.pixels)
            pixel = static_cast<platform::pixel_of<decltype(screen)>>(noise());
    });
    draw(s, frame, style, text);
    std::vector<std::uint32_t> pixels;
    // Both kinds of pixel are widened to 32 bits, so one comparison serves indexed and RGB
    // screens.
    platform::with_screen(s, [&](auto& screen) { pixels.assign(screen.pixels.begin(), screen.pixels.end()); });
    return pixels;
}

// Kept glyphs written many pixels at a time leave every other pixel as it
// was, also in the screen's last rows and columns, where a group of pixels
// would reach past the end of the screen's memory, and on RGB screens.
TEST(StrokedSameness, GlyphsDrawnAgainOnNoiseAndAtTheScreensEndKeepTheirNeighbours)
{
    const GraphicsSession session;
    platform::GraphicsState& s = platform::state();
    const int width = plotshow::testing::screen_width();
    const int height = plotshow::testing::screen_height();
    struct Case {
        int font;
        int size;
        bool rgb;
    };
    const Case cases[] = {{2, 3, false}, {1, 1, false}, {3, 6, false}, {2, 3, true}, {4, 2, true}};
    std::mt19937_64 random(11);
    for (const Case& c : cases) {
        // Selects which screen is drawn on. The RGB screen gets the session's size before anything
        // is drawn, so the same positions and clip fit both kinds.
        s.rgb_pixels = c.rgb;
        if (c.rgb)
            s.rgb_screen.resize(width, height);
        platform::TextStyle style;
        style.font = c.font;
        style.size = c.size;
        const platform::StrokedStyle stroked = platform::stroked_style(style);
        // Measured along and across the text, not in screen x and y; the vertical cases below use
        // the two the other way round.
        const long long along = platform::stroked_text_width(stroked, "8|_W.");
        const long long across = platform::stroked_text_height(stroked);
        const platform::ClipRect clip{0, 0, width - 1, height - 1};
        for (int at = 0; at < 12; ++at) {
            const bool vertical = at % 2 == 1;
            // Ends of the text near the bottom right corner, inside the
            // screen or just across its edge.
            std::uniform_int_distribution<long long> slack(-4, 10);
            // A text 100 long on a screen 640 wide starts at 544 with slack -4 and reaches 4
            // pixels past the edge; with slack 10 it starts at 530 and ends 10 short of it.
            const long long x = vertical ? width - across - slack(random) : width - along - slack(random);
            // For vertical text the remainder lies between -2 and 2, so on 480 rows y runs from
            // 477 to 481, on both sides of the last row.
            const long long y = vertical ? height - 1 + slack(random) % 3 : height - across - slack(random);
            const platform::TextFrame frame{
                x, y, vertical ? platform::TextDirection::vertical : platform::TextDirection::horizontal, clip,
                c.rgb ? 0x00A1B2C3 : 9};
            const auto before = drawn_on_noise(former::draw_stroked_text, frame, stroked, "8|_W.");
            for (int time = 0; time < 2; ++time) {
                const auto now = drawn_on_noise(platform::draw_stroked_text, frame, stroked, "8|_W.");
                ASSERT_TRUE(now == before) << "font " << c.font << " size " << c.size << (c.rgb ? " RGB" : "")
                                           << " at (" << x << ", " << y << ")" << (vertical ? " vertical" : "")
                                           << ", drawing " << time + 1;
            }
        }
    }
    // The last cases are RGB and the flag lives in the shared state, so it is set back to indexed
    // pixels for whatever draws next.
    s.rgb_pixels = false;
}

} // namespace
