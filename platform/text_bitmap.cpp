/*
 * Paints 8 x 8 glyphs as square blocks by walking a pen along u, one fixed-width cell per decoded
 * byte. Cells outside the visible window are skipped, and a size 1 horizontal cell wholly inside
 * the clip is written straight to the framebuffer. Every other cell is broken into runs of set
 * bits, by row for horizontal text and by column for vertical, and each run becomes a clipped
 * rectangle. Measuring and drawing share the same block size and the same reading of the text, so
 * widths match what is painted.
 */
#include "text_bitmap.h"

#include <algorithm>

#include "font_data.h"
#include "pixel_lanes.h"
#include "spans.h"
#include "text_encoding.h"

namespace plotshow::platform {
namespace {

constexpr long long cell = 8;

// Fills the glyph-space rectangle u0..u1, v0..v1 (inclusive), one screen
// row at a time.
void fill_glyph_rect(GraphicsState& s, const TextFrame& frame, long long u0, long long u1, long long v0,
                     long long v1)
{
    // For vertical text a growing u moves up the screen, so ya can exceed yb and the rows are
    // sorted before use. xa never exceeds xb in either direction. Only the rows are clamped here;
    // the columns go to solid_span unclamped, along with the clip.
    const long long xa = frame.screen_x(u0, v0);
    const long long xb = frame.screen_x(u1, v1);
    const long long ya = frame.screen_y(u0, v0);
    const long long yb = frame.screen_y(u1, v1);
    const long long top = std::max(std::min(ya, yb), static_cast<long long>(frame.clip.y0));
    const long long bottom = std::min(std::max(ya, yb), static_cast<long long>(frame.clip.y1));
    for (long long y = top; y <= bottom; ++y)
        solid_span(s, frame.clip, y, xa, xb, frame.color);
}

// Calls run(first, last) for each run of set bits in an 8-bit line, bit 7
// being index 0.
template <class Run>
void for_each_run(unsigned bits, Run run)
{
    // For example 0x6C (01101100) gives run(1, 2) and run(4, 5), and 0 gives no call.
    int i = 0;
    while (i < 8) {
        if ((bits & (0x80u >> i)) == 0) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < 8 && (bits & (0x80u >> i)) != 0)
            ++i;
        run(first, i - 1);
    }
}

// Bits of glyph column c, row 0 as bit 7: vertical text is written along
// the glyph's columns so that its screen spans run across the rows.
unsigned column_bits(const BitmapGlyph& glyph, int c)
{
    // With bit 7 set in rows 0 and 2 only, column 0 gives 0x80 | 0x20 = 0xA0.
    unsigned bits = 0;
    for (std::size_t r = 0; r < 8; ++r)
        if ((glyph[r] & (0x80u >> c)) != 0)
            bits |= 0x80u >> r;
    return bits;
}

// Size 1 across the screen, with the glyph's whole 8 x 8 cell inside the
// clip: each glyph row is one 8-pixel lane, painted where its bits are set.
bool whole_cell_inside(const TextFrame& frame, long long pen)
{
    const long long x = frame.origin_x + pen;
    const long long y = frame.origin_y;
    // Clip edges are inclusive: with clip.x1 = 319 a cell at x = 312 fits and one at 313 does not.
    return frame.direction == TextDirection::horizontal && x >= frame.clip.x0 && x + cell - 1 <= frame.clip.x1 &&
           y >= frame.clip.y0 && y + cell - 1 <= frame.clip.y1;
}

template <typename Pixel>
void paint_cell_on(BasicFramebuffer<Pixel>& screen, const TextFrame& frame, long long pen, const BitmapGlyph& glyph)
{
    const auto stride = static_cast<std::size_t>(screen.width);
    // Nothing below is clipped, so this may run only after whole_cell_inside has accepted the same
    // frame and pen.
    Pixel* out = screen.row(static_cast<int>(frame.origin_y)) + (frame.origin_x + pen);
    if constexpr (sizeof(Pixel) == 1) {
        const std::uint64_t color = color_lane(static_cast<std::uint8_t>(frame.color));
        for (const std::uint8_t bits : glyph) {
            if (bits != 0)
                paint_lane(out, bits, color);
            out += stride;
        }
    } else {
        const auto color = static_cast<Pixel>(frame.color);
        for (const std::uint8_t bits : glyph) {
            for (unsigned i = 0; i < 8; ++i)
                if ((bits & (0x80u >> i)) != 0)
                    out[i] = color;
            out += stride;
        }
    }
}

void paint_cell(GraphicsState& s, const TextFrame& frame, long long pen, const BitmapGlyph& glyph)
{
    with_screen(s, [&](auto& screen) { paint_cell_on(screen, frame, pen, glyph); });
}

} // namespace

int bitmap_block(int size) { return std::clamp(size, 1, 10); }

int bitmap_text_height(int size) { return 8 * bitmap_block(size); }

long long bitmap_text_width(int size, std::string_view text, bool utf8)
{
    return cell * bitmap_block(size) * static_cast<long long>(font_glyph_count(text, utf8));
}

void draw_bitmap_text(GraphicsState& s, const TextFrame& frame, int size, std::string_view text)
{
    // The clamped size keeps n at least 1, so the pen always advances.
    const long long n = bitmap_block(size);
    const long long extent = cell * n;
    const GlyphWindow window = frame.visible();
    // All glyphs share one v range, so a single test drops the whole text.
    if (window.v1 < 0 || window.v0 > extent - 1)
        return;
    long long pen = 0;
    for_each_font_byte(text, s.text_utf8, [&](unsigned char byte) {
        // The pen only grows, so no later glyph can be visible and the walk ends.
        if (pen > window.u1)
            return false;
        // A glyph wholly before the window is not drawn but still moves the pen.
        if (pen + extent - 1 >= window.u0) {
            const BitmapGlyph& glyph = bitmap_font[byte];
            if (n == 1 && whole_cell_inside(frame, pen)) {
                paint_cell(s, frame, pen, glyph);
            } else if (frame.direction == TextDirection::horizontal) {
                // At size 3 and pen 16, run (1, 2) of row 0 covers u 19 to 24 and v 0 to 2.
                for (int r = 0; r < 8; ++r)
                    for_each_run(glyph[static_cast<std::size_t>(r)], [&](int first, int last) {
                        fill_glyph_rect(s, frame, pen + first * n, pen + (last + 1) * n - 1, r * n, (r + 1) * n - 1);
                    });
            } else {
                // Here the run indexes are glyph rows, so they scale into v, while the column sets
                // u.
                for (int col = 0; col < 8; ++col)
                    for_each_run(column_bits(glyph, col), [&](int first, int last) {
                        fill_glyph_rect(s, frame, pen + col * n, pen + (col + 1) * n - 1, first * n,
                                        (last + 1) * n - 1);
                    });
            }
        }
        pen += extent;
        return true;
    });
}

} // namespace plotshow::platform
