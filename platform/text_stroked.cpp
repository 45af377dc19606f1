#include "text_stroked.h"

#include <algorithm>
#include <numeric>

#include "lines.h"
#include "spans.h"

namespace plotshow::platform {
namespace {

// The user size is relative to size 4, the size at which the font's
// factors multx / divx and multy / divy are 1.
constexpr long long user_size_base = 4;

// Bounds that keep units x num inside 64 bits: a pen position beyond
// pen_limit font units is never drawn or measured further, and scales are
// brought to at most 24-bit terms and at most max_pixels_per_unit (a
// capital of 21000 pixels, far beyond any screen).
constexpr long long pen_limit = 1LL << 36;
constexpr long long scale_term_limit = 1LL << 24;
constexpr long long max_pixels_per_unit = 1000;

long long floor_divide(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

StrokeScale make_scale(long long num, long long den)
{
    const long long g = std::gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    while (num > scale_term_limit || den > scale_term_limit) {
        num >>= 1;
        den >>= 1;
    }
    den = std::max(den, 1LL);
    num = std::min(num, max_pixels_per_unit * den);
    return {num, den};
}

StrokeScale axis_scale(int size, int mult, int div, long long units_per_pixel)
{
    if (size > 0)
        return make_scale(size, units_per_pixel);
    return make_scale(user_size_base * std::max(mult, 0), units_per_pixel * std::max(div, 1));
}

} // namespace

long long StrokeScale::apply(long long units) const { return floor_divide(2 * units * num + den, 2 * den); }

StrokedStyle stroked_style(const TextStyle& text)
{
    const int index = std::clamp(text.font, 1, stroked_font_count) - 1;
    const StrokedFace& face = stroked_fonts[static_cast<std::size_t>(index)];
    const long long upp = face.units_per_pixel_at_size_1;
    return {&face, axis_scale(text.size, text.user_mult_x, text.user_div_x, upp),
            axis_scale(text.size, text.user_mult_y, text.user_div_y, upp)};
}

int stroked_text_height(const StrokedStyle& style)
{
    return static_cast<int>(style.y.apply(stroked_cap_height) + 1);
}

long long stroked_text_width(const StrokedStyle& style, std::string_view text)
{
    long long pen = 0;
    for (const char c : text) {
        pen += style.face->glyphs[glyph_index(static_cast<unsigned char>(c))].advance;
        if (pen > pen_limit)
            break;
    }
    return style.x.apply(std::min(pen, pen_limit));
}

void draw_stroked_text(GraphicsState& s, const TextFrame& frame, const StrokedStyle& style, std::string_view text)
{
    const StrokedFace& face = *style.face;
    const GlyphWindow window = frame.visible();
    // Strokes are solid and one pixel wide whatever the line style.
    const LinePen stroke_pen{frame.color, 0xFFFF, 1};
    long long pen = 0;
    for (const char c : text) {
        if (pen > pen_limit || style.x.apply(pen + face.min_x) > window.u1)
            break;
        const StrokedGlyph& glyph = face.glyphs[glyph_index(static_cast<unsigned char>(c))];
        const bool visible = glyph.point_count > 0 && style.x.apply(pen + glyph.max_x) >= window.u0 &&
                             style.x.apply(pen + glyph.min_x) <= window.u1 &&
                             style.y.apply(glyph.max_y) >= window.v0 && style.y.apply(glyph.min_y) <= window.v1;
        if (visible) {
            const std::int8_t* pairs = face.points + 2 * std::size_t{glyph.first_point};
            long long last_x = 0;
            long long last_y = 0;
            int stroke_length = 0;
            for (std::size_t k = 0; k <= glyph.point_count; ++k) {
                const std::int8_t* pair = pairs + 2 * k;
                if (k == glyph.point_count || pair[0] == pen_up) {
                    // A stroke of one point is a dot.
                    if (stroke_length == 1)
                        plot_pixel(s, frame.clip, last_x, last_y, frame.color);
                    stroke_length = 0;
                    continue;
                }
                const long long u = style.x.apply(pen + pair[0]);
                const long long v = style.y.apply(pair[1]);
                const long long x = frame.screen_x(u, v);
                const long long y = frame.screen_y(u, v);
                if (stroke_length > 0)
                    draw_screen_line(s, frame.clip, last_x, last_y, x, y, stroke_pen);
                last_x = x;
                last_y = y;
                ++stroke_length;
            }
        }
        pen += glyph.advance;
    }
}

} // namespace plotshow::platform
