#include "lines.h"

#include <algorithm>

#include "exact_division.h"
#include "rgb_colours.h"
#include "spans.h"

namespace plotshow::platform {
namespace {

// A line seen along its major axis, on which it advances one pixel per
// step, and its minor axis. Pixel i (0 at the first end) lies at
//   major = major_start + major_step * i
//   minor = minor_start + minor_step * floor((2 * i * minor_length + bias) / denominator)
// which is i * minor_length / major_length rounded to the nearest whole
// pixel, a tie going to the smaller minor coordinate whichever way the
// line runs, so a line and its reverse cover the same pixels.
struct Walk {
    long long major_start = 0;
    long long minor_start = 0;
    long long major_step = 1;
    long long minor_step = 1;
    long long major_length = 0;
    long long minor_length = 0;
    long long bias = 0;
    long long denominator = 1;

    Walk(long long a1, long long b1, long long a2, long long b2)
        : major_start(a1), minor_start(b1), major_step(a2 >= a1 ? 1 : -1), minor_step(b2 >= b1 ? 1 : -1),
          major_length(a2 >= a1 ? a2 - a1 : a1 - a2), minor_length(b2 >= b1 ? b2 - b1 : b1 - b2)
    {
        if (major_length > 0) {
            denominator = 2 * major_length;
            bias = minor_step > 0 ? major_length - 1 : major_length;
        }
    }

    // The steps [first, last] whose pixel lies inside [major_min,
    // major_max] x [minor_min, minor_max]; false when there are none.
    // Solved in closed form, so a line far longer than the clip costs no
    // more than one inside it.
    bool steps_inside(long long major_min, long long major_max, long long minor_min, long long minor_max,
                      long long& first, long long& last) const
    {
        wide lo = 0;
        wide hi = major_length;
        if (major_step > 0) {
            lo = std::max<wide>(lo, major_min - major_start);
            hi = std::min<wide>(hi, major_max - major_start);
        } else {
            lo = std::max<wide>(lo, major_start - major_max);
            hi = std::min<wide>(hi, major_start - major_min);
        }
        // The minor offsets allowed, counted along minor_step.
        const wide offset_min = minor_step > 0 ? minor_min - minor_start : minor_start - minor_max;
        const wide offset_max = minor_step > 0 ? minor_max - minor_start : minor_start - minor_min;
        if (minor_length == 0) {
            if (offset_min > 0 || offset_max < 0)
                return false;
        } else {
            const wide rise = wide(2) * minor_length;
            lo = std::max(lo, ceil_div(wide(denominator) * offset_min - bias, rise));
            hi = std::min(hi, floor_div(wide(denominator) * (offset_max + 1) - bias - 1, rise));
        }
        if (lo > hi)
            return false;
        first = static_cast<long long>(lo);
        last = static_cast<long long>(hi);
        return true;
    }
};

bool pattern_draws(std::uint16_t pattern, long long step)
{
    return ((pattern >> (15 - (step & 15))) & 1u) != 0;
}

// Walks steps [first, last], drawing each step the pattern allows as a
// cross-section of pen.thickness pixels across the minor axis. The major
// coordinate is inside the clip already, and so is the minor one of a thin
// line; only a thick line's cross-section (whose middle may lie one pixel
// outside) needs a check. The walk moves an offset into the framebuffer,
// so a step costs no row lookup. Exclusive-or lines combine the colour
// with each pixel instead of storing it; a line covers no pixel twice, so
// each changes once.
template <bool XMajor, bool ExclusiveOr, typename Pixel>
void walk_steps(BasicFramebuffer<Pixel>& screen, const Walk& w, long long first, long long last, long long minor_min,
                long long minor_max, const LinePen& pen)
{
    long long remainder = w.bias;
    long long minor = w.minor_start;
    if (first > 0) {
        const wide numerator = wide(2) * first * w.minor_length + w.bias;
        remainder = static_cast<long long>(numerator % w.denominator);
        minor += w.minor_step * static_cast<long long>(numerator / w.denominator);
    }
    // Everything the loop reads is a local: a byte store through the
    // framebuffer pointer could otherwise alias the walk and the pen, and
    // make the compiler load them again at every pixel.
    const long long major = w.major_start + w.major_step * first;
    const long long rise = 2 * w.minor_length;
    const long long denominator = w.denominator;
    const std::uint16_t pattern = pen.pattern;
    const auto color = static_cast<Pixel>(pen.color);
    Pixel* const pixels = screen.pixels.data();
    const long long stride = screen.width;
    // Framebuffer offsets of one step along each axis.
    const long long major_offset = XMajor ? w.major_step : w.major_step * stride;
    const long long minor_offset = XMajor ? w.minor_step * stride : w.minor_step;
    long long at = XMajor ? minor * stride + major : major * stride + minor;
    const long long minor_step = w.minor_step;
    // One step along the major axis, and one across when the error term
    // passes the denominator.
    const auto advance = [&] {
        at += major_offset;
        remainder += rise;
        if (remainder >= denominator) {
            remainder -= denominator;
            at += minor_offset;
            minor += minor_step;
        }
    };
    const auto put = [&](long long offset) {
        if constexpr (ExclusiveOr)
            pixels[offset] = exclusive_or_pixel(pixels[offset], static_cast<Pixel>(color));
        else
            pixels[offset] = color;
    };
    if (pen.thickness <= 1) {
        // A solid line, the usual one, needs no pattern test per pixel.
        if (pattern == 0xFFFF) {
            for (long long i = first; i <= last; ++i, advance())
                put(at);
        } else {
            for (long long i = first; i <= last; ++i, advance())
                if (pattern_draws(pattern, i))
                    put(at);
        }
        return;
    }
    // One pixel either side across the minor axis, each kept to the clip.
    const long long across = XMajor ? stride : 1;
    for (long long i = first; i <= last; ++i, advance())
        if (pattern_draws(pattern, i))
            for (long long m = -1; m <= 1; ++m)
                if (minor + m >= minor_min && minor + m <= minor_max)
                    put(at + m * across);
}

// Rows y0 to y1, columns x0 to x1 (inclusive, any values) exclusive-ored
// with a colour, cut to the clip: the solid horizontal and vertical
// exclusive-or lines.
template <typename Pixel>
void xor_rect(BasicFramebuffer<Pixel>& screen, const ClipRect& clip, long long y0, long long y1, long long x0,
              long long x1, int color)
{
    if (y0 > y1)
        std::swap(y0, y1);
    if (x0 > x1)
        std::swap(x0, x1);
    y0 = std::max<long long>(y0, clip.y0);
    y1 = std::min<long long>(y1, clip.y1);
    x0 = std::max<long long>(x0, clip.x0);
    x1 = std::min<long long>(x1, clip.x1);
    const auto value = static_cast<Pixel>(color);
    for (long long y = y0; y <= y1; ++y) {
        Pixel* row = screen.row(static_cast<int>(y));
        for (long long x = x0; x <= x1; ++x)
            row[x] = exclusive_or_pixel(row[x], value);
    }
}

// draw_screen_line for a non-empty clip and clamped ends, but for the solid
// horizontal and vertical lines stored in the colour: kept out of line, so
// that those, most of the lines drawn, take no stack frame of its size.
[[gnu::noinline]] void draw_walked_line(GraphicsState& s, const ClipRect& clip, long long x1, long long y1,
                                        long long x2, long long y2, const LinePen& pen)
{
    const long long half = pen.thickness > 1 ? 1 : 0;
    const bool x_major = (x2 >= x1 ? x2 - x1 : x1 - x2) >= (y2 >= y1 ? y2 - y1 : y1 - y2);

    // Solid horizontal and vertical lines are rectangles of spans.
    if (pen.pattern == 0xFFFF && (x_major ? y1 == y2 : x1 == x2)) {
        const long long top = x_major ? y1 - half : y1;
        const long long bottom = x_major ? y1 + half : y2;
        const long long left = x_major ? x1 : x1 - half;
        const long long right = x_major ? x2 : x1 + half;
        if (pen.exclusive_or)
            with_screen(s, [&](auto& screen) { xor_rect(screen, clip, top, bottom, left, right, pen.color); });
        else
            solid_rect(s, clip, top, bottom, left, right, pen.color);
        return;
    }

    // A line whose ends are inside the clip lies inside it all along, as
    // the clip is convex: every step is drawn, with no clipping sums.
    const bool ends_inside = x1 >= clip.x0 && x1 <= clip.x1 && x2 >= clip.x0 && x2 <= clip.x1 && y1 >= clip.y0 &&
                             y1 <= clip.y1 && y2 >= clip.y0 && y2 <= clip.y1;
    long long first = 0;
    long long last = 0;
    if (x_major) {
        const Walk w(x1, y1, x2, y2);
        last = w.major_length;
        if (ends_inside || w.steps_inside(clip.x0, clip.x1, clip.y0 - half, clip.y1 + half, first, last)) {
            with_screen(s, [&](auto& screen) {
                if (pen.exclusive_or)
                    walk_steps<true, true>(screen, w, first, last, clip.y0, clip.y1, pen);
                else
                    walk_steps<true, false>(screen, w, first, last, clip.y0, clip.y1, pen);
            });
        }
    } else {
        const Walk w(y1, x1, y2, x2);
        last = w.major_length;
        if (ends_inside || w.steps_inside(clip.y0, clip.y1, clip.x0 - half, clip.x1 + half, first, last)) {
            with_screen(s, [&](auto& screen) {
                if (pen.exclusive_or)
                    walk_steps<false, true>(screen, w, first, last, clip.x0, clip.x1, pen);
                else
                    walk_steps<false, false>(screen, w, first, last, clip.x0, clip.x1, pen);
            });
        }
    }
}

} // namespace

LinePen current_pen(const GraphicsState& s) { return LinePen{s.color, s.line.pattern, s.line.thickness}; }

void draw_screen_line(GraphicsState& s, const ClipRect& clip, long long x1, long long y1, long long x2, long long y2,
                      const LinePen& pen)
{
    if (clip.x0 > clip.x1 || clip.y0 > clip.y1)
        return;
    x1 = clamp_coordinate(x1);
    y1 = clamp_coordinate(y1);
    x2 = clamp_coordinate(x2);
    y2 = clamp_coordinate(y2);
    // A solid horizontal line (or a single point) is a row, a vertical one
    // a column, 3 pixels across when thick.
    if (pen.pattern == 0xFFFF && !pen.exclusive_or && (y1 == y2 || x1 == x2)) {
        const long long half = pen.thickness > 1 ? 1 : 0;
        if (y1 == y2)
            solid_rect(s, clip, y1 - half, y1 + half, x1, x2, pen.color);
        else
            solid_rect(s, clip, y1, y2, x1 - half, x1 + half, pen.color);
        return;
    }
    draw_walked_line(s, clip, x1, y1, x2, y2, pen);
}

void draw_line(GraphicsState& s, long long x1, long long y1, long long x2, long long y2, const LinePen& pen)
{
    const long long left = s.viewport.left;
    const long long top = s.viewport.top;
    draw_screen_line(s, clip_rect_of(s), clamp_coordinate(x1) + left, clamp_coordinate(y1) + top,
                     clamp_coordinate(x2) + left, clamp_coordinate(y2) + top, pen);
}

void draw_line(GraphicsState& s, long long x1, long long y1, long long x2, long long y2)
{
    draw_line(s, x1, y1, x2, y2, current_pen(s));
}

void draw_rectangle(GraphicsState& s, long long left, long long top, long long right, long long bottom,
                    const LinePen& pen)
{
    // Clockwise, each edge starting where the last one ended.
    draw_line(s, left, top, right, top, pen);
    draw_line(s, right, top, right, bottom, pen);
    draw_line(s, right, bottom, left, bottom, pen);
    draw_line(s, left, bottom, left, top, pen);
}

void draw_rectangle(GraphicsState& s, long long left, long long top, long long right, long long bottom)
{
    draw_rectangle(s, left, top, right, bottom, current_pen(s));
}

void draw_polyline(GraphicsState& s, int count, const int* points, const LinePen& pen)
{
    if (points == nullptr || count < 2)
        return;
    for (int i = 0; i + 1 < count; ++i) {
        const int* p = points + 2 * static_cast<std::size_t>(i);
        draw_line(s, p[0], p[1], p[2], p[3], pen);
    }
}

void draw_polyline(GraphicsState& s, int count, const int* points)
{
    draw_polyline(s, count, points, current_pen(s));
}

} // namespace plotshow::platform
