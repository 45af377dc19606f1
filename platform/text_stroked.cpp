#include "text_stroked.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>

#include "lines.h"
#include "pixel_lanes.h"
#include "spans.h"
#include "stroked_glyph_cache.h"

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

// Terms beyond scale_term_limit brought within it. A common factor changes
// no rounded position, so they are reduced by it before halving.
[[gnu::noinline]] StrokeScale reduced_terms(long long num, long long den)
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
    return {num, den};
}

// Every text asks for its scales, nearly always with small terms, which
// are kept as they are.
inline StrokeScale make_scale(long long num, long long den)
{
    if (num > scale_term_limit || den > scale_term_limit) [[unlikely]] {
        const StrokeScale reduced = reduced_terms(num, den);
        num = reduced.num;
        den = reduced.den;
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

// ---- Drawing -------------------------------------------------------------

namespace {

// A glyph spans at most 256 font units along each axis.
using ScaledUnits = std::array<long long, 256>;

// scale.apply(first + i) for i = 0 .. count - 1, stepped as a quotient and
// a remainder instead of divided out at every point: one division for the
// start of a run, and the step worked out once for the whole text.
class ScaleSteps {
public:
    explicit ScaleSteps(const StrokeScale& scale)
        : scale_(scale), divisor_(2 * scale.den), quotient_step_(2 * scale.num / divisor_),
          remainder_step_(2 * scale.num % divisor_)
    {
    }

    void run(long long first, int count, ScaledUnits& out) const
    {
        const long long start = 2 * first * scale_.num + scale_.den;
        long long quotient = start / divisor_;
        long long remainder = start % divisor_;
        if (remainder < 0) {
            remainder += divisor_;
            --quotient;
        }
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(i)] = quotient;
            quotient += quotient_step_;
            remainder += remainder_step_;
            if (remainder >= divisor_) {
                remainder -= divisor_;
                ++quotient;
            }
        }
    }

private:
    StrokeScale scale_;
    long long divisor_;
    long long quotient_step_;
    long long remainder_step_;
};

// One solid one-pixel stroke whose two ends lie inside the clip: the
// pixels draw_screen_line walks (each step along the longer axis, the
// shorter one rounded, a tie to the smaller coordinate), written straight
// into the framebuffer.
// The pixels of the short strokes, |dx| and |dy| at most short_reach, as
// offsets from the first end, worked out once by the same walk; most
// strokes of text at the usual sizes are that short.
constexpr long long short_reach = 3;

struct ShortStroke {
    std::array<int, short_reach + 1> x{};
    std::array<int, short_reach + 1> y{};
};

using ShortStrokes = std::array<std::array<ShortStroke, 2 * short_reach + 1>, 2 * short_reach + 1>;

constexpr ShortStrokes make_short_strokes()
{
    ShortStrokes table{};
    for (long long dx = -short_reach; dx <= short_reach; ++dx)
        for (long long dy = -short_reach; dy <= short_reach; ++dy) {
            ShortStroke& stroke =
                table[static_cast<std::size_t>(dx + short_reach)][static_cast<std::size_t>(dy + short_reach)];
            const long long adx = dx >= 0 ? dx : -dx;
            const long long ady = dy >= 0 ? dy : -dy;
            const bool x_major = adx >= ady;
            const long long major_length = x_major ? adx : ady;
            const long long minor_length = x_major ? ady : adx;
            const long long major_step = (x_major ? dx : dy) >= 0 ? 1 : -1;
            const long long minor_step = (x_major ? dy : dx) >= 0 ? 1 : -1;
            // Step i lies i * minor / major across, rounded, a tie going to
            // the smaller coordinate.
            const long long bias = minor_step > 0 ? major_length - 1 : major_length;
            for (long long i = 0; i <= major_length; ++i) {
                const long long across =
                    major_length == 0 ? 0 : minor_step * ((2 * i * minor_length + bias) / (2 * major_length));
                const long long along = major_step * i;
                stroke.x[static_cast<std::size_t>(i)] = static_cast<int>(x_major ? along : across);
                stroke.y[static_cast<std::size_t>(i)] = static_cast<int>(x_major ? across : along);
            }
            // The unused places repeat the last pixel, so that every short
            // stroke is four stores with no loop; a pixel written twice in
            // one colour is the same pixel.
            for (long long i = major_length + 1; i <= short_reach; ++i) {
                stroke.x[static_cast<std::size_t>(i)] = stroke.x[static_cast<std::size_t>(major_length)];
                stroke.y[static_cast<std::size_t>(i)] = stroke.y[static_cast<std::size_t>(major_length)];
            }
        }
    return table;
}

constexpr ShortStrokes short_strokes = make_short_strokes();

// Calls put(offset) with the framebuffer offset of every pixel of the
// stroke, for a screen whose rows are stride pixels long.
template <typename Put>
void stroke_inside(long long stride, long long x1, long long y1, long long x2, long long y2, Put put)
{
    if (x2 - x1 >= -short_reach && x2 - x1 <= short_reach && y2 - y1 >= -short_reach && y2 - y1 <= short_reach) {
        const ShortStroke& stroke = short_strokes[static_cast<std::size_t>(x2 - x1 + short_reach)]
                                                 [static_cast<std::size_t>(y2 - y1 + short_reach)];
        const long long first = y1 * stride + x1;
        static_assert(short_reach == 3);
        // All offsets are read before the first store, which the compiler
        // must otherwise assume could change the table.
        const long long at0 = stroke.y[0] * stride + stroke.x[0];
        const long long at1 = stroke.y[1] * stride + stroke.x[1];
        const long long at2 = stroke.y[2] * stride + stroke.x[2];
        const long long at3 = stroke.y[3] * stride + stroke.x[3];
        put(first + at0);
        put(first + at1);
        put(first + at2);
        put(first + at3);
        return;
    }
    const long long dx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const long long dy = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool x_major = dx >= dy;
    const long long major_length = x_major ? dx : dy;
    const long long rise = 2 * (x_major ? dy : dx);
    const long long x_step = x2 >= x1 ? 1 : -1;
    const long long y_step = y2 >= y1 ? stride : -stride;
    const long long major_offset = x_major ? x_step : y_step;
    const long long minor_offset = x_major ? y_step : x_step;
    const bool minor_up = x_major ? y2 >= y1 : x2 >= x1;
    const long long denominator = 2 * major_length;
    long long remainder = minor_up ? major_length - 1 : major_length;
    long long at = y1 * stride + x1;
    for (long long i = 0; i <= major_length; ++i) {
        put(at);
        at += major_offset;
        remainder += rise;
        if (remainder >= denominator) {
            remainder -= denominator;
            at += minor_offset;
        }
    }
}

// The strokes of one glyph, with its scaled positions in xs and ys.
struct PlacedGlyph {
    const std::int8_t* pairs;
    std::size_t point_count;
    int min_x;
    int min_y;
    const ScaledUnits& xs;
    const ScaledUnits& ys;
};

// Calls line(x1, y1, x2, y2) for each stroke segment and dot(x, y) for
// each stroke of one point, in screen pixels.
template <typename Line, typename Dot>
void for_each_stroke(const TextFrame& frame, const PlacedGlyph& g, Line line, Dot dot)
{
    long long last_x = 0;
    long long last_y = 0;
    int stroke_length = 0;
    const std::int8_t* const end = g.pairs + 2 * g.point_count;
    for (const std::int8_t* pair = g.pairs; pair != end; pair += 2) {
        if (pair[0] == pen_up) {
            // A stroke of one point is a dot.
            if (stroke_length == 1)
                dot(last_x, last_y);
            stroke_length = 0;
            continue;
        }
        const long long u = g.xs[static_cast<std::size_t>(pair[0] - g.min_x)];
        const long long v = g.ys[static_cast<std::size_t>(pair[1] - g.min_y)];
        const long long x = frame.screen_x(u, v);
        const long long y = frame.screen_y(u, v);
        if (stroke_length > 0)
            line(last_x, last_y, x, y);
        last_x = x;
        last_y = y;
        ++stroke_length;
    }
    if (stroke_length == 1)
        dot(last_x, last_y);
}

} // namespace

namespace {

// The cache of the session, made ready for this style, or null when
// glyphs of the style are not kept.
StrokedGlyphCache* glyph_cache_for(GraphicsState& s, const TextFrame& frame, const StrokedStyle& style)
{
    const StrokedGlyphCache::Style key{style.face, style.x.num,     style.x.den,
                                       style.y.num, style.y.den,     frame.direction,
                                       s.rgb_pixels ? s.rgb_screen.width : s.screen.width};
    if (!StrokedGlyphCache::keeps(key))
        return nullptr;
    if (!s.glyph_cache)
        s.glyph_cache = std::make_unique<StrokedGlyphCache>();
    s.glyph_cache->use(key);
    return s.glyph_cache.get();
}

// Writes a kept glyph's pixels, base being the offset of its (q, 0): on a
// screen of one byte a pixel a lane of eight at a time where the lanes
// stay inside the screen's memory (pixels around the glyph in a lane are
// written back as they were), otherwise one pixel at a time.
template <typename Pixel>
void draw_kept(BasicFramebuffer<Pixel>& screen, const StrokedGlyphCache& cache, const StrokedGlyphCache::Glyph& g,
               long long base, int color)
{
    Pixel* const pixels = screen.pixels.data();
    if constexpr (sizeof(Pixel) == 1) {
        if (g.lane_count > 0 && base + g.lanes_end <= static_cast<long long>(screen.pixels.size())) {
            // Everything the loop reads is in locals: its stores, of bytes,
            // could otherwise change anything in memory.
            const std::uint64_t colour = color_lane(static_cast<std::uint8_t>(color));
            std::uint8_t* const first = pixels + (base + g.lanes_start);
            const StrokedGlyphCache::Lane* lane = cache.lanes() + g.first_lane;
            const StrokedGlyphCache::Lane* const end = lane + g.lane_count;
            for (; lane != end; ++lane) {
                std::uint8_t* const at = first + lane->offset;
                const std::uint64_t mask = lane->mask;
                std::uint64_t eight;
                std::memcpy(&eight, at, 8);
                eight = (eight & ~mask) | (colour & mask);
                std::memcpy(at, &eight, 8);
            }
            return;
        }
    }
    const auto c = static_cast<Pixel>(color);
    const std::int32_t* const offsets = cache.offsets() + g.first;
    for (std::uint32_t i = 0; i < g.count; ++i)
        pixels[base + offsets[i]] = c;
}

// What the drawing of one text shares between its glyphs.
template <typename Pixel>
struct TextPlace {
    GraphicsState& s;
    BasicFramebuffer<Pixel>& screen;
    const TextFrame& frame;
    const StrokedStyle& style;
    GlyphWindow window;
    StrokedGlyphCache* cache; // null when glyphs of the style are not kept

    // The offset of glyph space (q, 0) in the framebuffer, only asked for
    // glyphs inside the clip, which keeps it near the screen.
    long long base(long long q) const
    {
        return frame.screen_y(q, 0) * screen.width + frame.screen_x(q, 0);
    }
};

// Draws a glyph from its strokes at pen (q and phase being the pen scaled,
// as kept glyphs are found) and keeps it when it lies inside the clip.
// Returns false when the text has run past the clip.
template <typename Pixel>
bool draw_strokes(const TextPlace<Pixel>& place, std::size_t index, long long pen, long long q, long long phase)
{
    const StrokedStyle& style = place.style;
    const StrokedFace& face = *style.face;
    const StrokedGlyph& glyph = face.glyphs[index];
    const TextFrame& frame = place.frame;
    const GlyphWindow& window = place.window;
    StrokedGlyphCache* const cache = place.cache;
    const long long stride = place.screen.width;
    // Columns from the face's leftmost reach, which decides when the
    // text has run past the clip, to the glyph's right edge.
    ScaledUnits xs;
    const std::size_t x_first = static_cast<std::size_t>(glyph.min_x - face.min_x);
    const std::size_t x_last = static_cast<std::size_t>(glyph.max_x - face.min_x);
    ScaleSteps(style.x).run(pen + face.min_x, static_cast<int>(x_last) + 1, xs);
    if (xs[0] > window.u1)
        return false;
    ScaledUnits ys;
    const std::size_t y_last = static_cast<std::size_t>(glyph.max_y - glyph.min_y);
    ScaleSteps(style.y).run(glyph.min_y, static_cast<int>(y_last) + 1, ys);
    const long long u0 = xs[x_first];
    const long long u1 = xs[x_last];
    const long long v0 = ys[0];
    const long long v1 = ys[y_last];
    if (u1 < window.u0 || u0 > window.u1 || v1 < window.v0 || v0 > window.v1)
        return true;
    const PlacedGlyph placed{face.points + 2 * std::size_t{glyph.first_point}, glyph.point_count, face.min_x,
                             glyph.min_y, xs, ys};
    // The glyph's box on the screen: when it lies inside the clip, so does
    // every stroke, and the strokes are written directly.
    if (u0 < window.u0 || u1 > window.u1 || v0 < window.v0 || v1 > window.v1) {
        // Strokes are solid and one pixel wide whatever the line style.
        const LinePen stroke_pen{frame.color, 0xFFFF, 1};
        for_each_stroke(
            frame, placed,
            [&](long long x1, long long y1, long long x2, long long y2) {
                draw_screen_line(place.s, frame.clip, x1, y1, x2, y2, stroke_pen);
            },
            [&](long long x, long long y) { plot_pixel(place.s, frame.clip, x, y, frame.color); });
        return true;
    }
    const auto reach = [&](long long v) {
        return v >= -StrokedGlyphCache::max_reach && v <= StrokedGlyphCache::max_reach;
    };
    if (cache != nullptr && reach(xs[0] - q) && reach(u1 - q) && reach(v0) && reach(v1)) {
        // Kept from now on, and drawn from what was kept.
        const long long at_q = place.base(q);
        cache->start();
        for_each_stroke(
            frame, placed,
            [&](long long x1, long long y1, long long x2, long long y2) {
                stroke_inside(stride, x1, y1, x2, y2, [&](long long at) { cache->add(at - at_q); });
            },
            [&](long long x, long long y) { cache->add(y * stride + x - at_q); });
        const StrokedGlyphCache::Glyph& kept =
            cache->finish(index, phase, static_cast<int>(xs[0] - q), static_cast<int>(u0 - q),
                          static_cast<int>(u1 - q), static_cast<int>(v0), static_cast<int>(v1));
        draw_kept(place.screen, *cache, kept, at_q, frame.color);
        return true;
    }
    Pixel* const pixels = place.screen.pixels.data();
    const auto color = static_cast<Pixel>(frame.color);
    for_each_stroke(
        frame, placed,
        [&](long long x1, long long y1, long long x2, long long y2) {
            stroke_inside(stride, x1, y1, x2, y2, [&](long long at) { pixels[at] = color; });
        },
        [&](long long x, long long y) { pixels[y * stride + x] = color; });
    return true;
}

template <typename Pixel>
void draw_stroked_on(GraphicsState& s, BasicFramebuffer<Pixel>& screen, const TextFrame& frame,
                     const StrokedStyle& style, std::string_view text, StrokedGlyphCache* cache_to_use)
{
    const StrokedFace& face = *style.face;
    const TextPlace<Pixel> place{s, screen, frame, style, frame.visible(), cache_to_use};
    const GlyphWindow window = place.window;
    StrokedGlyphCache* const cache = place.cache;
    // The pen scaled, pen times the x scale's numerator, as a quotient q
    // and a remainder, the phase, of its denominator, stepped glyph by
    // glyph where glyphs are kept: every scaled column of a glyph is q
    // plus a value that depends on the phase alone.
    long long pen = 0;
    long long q = 0;
    long long phase = 0;
    const long long x_den = style.x.den;
    for (const char c : text) {
        if (pen > pen_limit)
            break;
        const std::size_t index = glyph_index(static_cast<unsigned char>(c));
        const StrokedGlyph& glyph = face.glyphs[index];
        const long long glyph_pen = pen;
        const long long glyph_q = q;
        const long long glyph_phase = phase;
        pen += glyph.advance;
        if (cache != nullptr) {
            const StrokedGlyphCache::Step& step = cache->step(index);
            q += step.q;
            phase += step.phase;
            if (phase >= x_den) {
                phase -= x_den;
                ++q;
            }
        }
        if (glyph.point_count == 0) {
            if (style.x.apply(glyph_pen + face.min_x) > window.u1)
                break;
            continue;
        }
        if (cache != nullptr) {
            const StrokedGlyphCache::Glyph& kept = cache->find(index, glyph_phase);
            if (kept.kept) {
                if (glyph_q + kept.reach_left > window.u1)
                    break;
                // The glyph-space window is the clip, turned as the text is.
                if (glyph_q + kept.left >= window.u0 && glyph_q + kept.right <= window.u1 &&
                    kept.top >= window.v0 && kept.bottom <= window.v1) {
                    draw_kept(screen, *cache, kept, place.base(glyph_q), frame.color);
                    continue;
                }
            }
        }
        if (!draw_strokes(place, index, glyph_pen, glyph_q, glyph_phase))
            break;
    }
}

} // namespace

void draw_stroked_text(GraphicsState& s, const TextFrame& frame, const StrokedStyle& style, std::string_view text)
{
    with_screen(s, [&](auto& screen) {
        // Glyphs are kept as they are first drawn. Should keeping them find
        // no memory, the cache goes and the whole text is drawn again
        // without it: text only paints its colour, so the pixels come out
        // the same.
        try {
            draw_stroked_on(s, screen, frame, style, text, glyph_cache_for(s, frame, style));
        } catch (const std::bad_alloc&) {
            s.glyph_cache.reset();
            draw_stroked_on(s, screen, frame, style, text, nullptr);
        }
    });
}

} // namespace plotshow::platform
