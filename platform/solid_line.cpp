#include "solid_line.h"

#include <algorithm>

#include "spans.h"

namespace plotshow::platform {
namespace {

// Walks major-axis steps first..last of a line whose pixel at step i lies
// i steps along the major axis and round(i * minor / major) steps along
// the minor one (halves rounded up), starting from the line's first end.
// plot(i, m) receives the step and its minor offset.
template <class Plot>
void walk_steps(long long major, long long minor, long long first, long long last, Plot plot)
{
    if (first > last)
        return;
    // Offset at step i is floor((2 i minor + major) / (2 major)); keep the
    // quotient and remainder and step them.
    const long long twice_major = 2 * major;
    const long long numerator = 2 * first * minor + major;
    long long offset = numerator / twice_major;
    long long remainder = numerator % twice_major;
    for (long long i = first; i <= last; ++i) {
        plot(i, offset);
        remainder += 2 * minor;
        if (remainder >= twice_major) {
            remainder -= twice_major;
            ++offset;
        }
    }
}

} // namespace

void draw_solid_line(GraphicsState& s, const ClipRect& clip, long long x0, long long y0, long long x1, long long y1,
                     int color)
{
    if (std::max(x0, x1) < clip.x0 || std::min(x0, x1) > clip.x1 || std::max(y0, y1) < clip.y0 ||
        std::min(y0, y1) > clip.y1)
        return;
    const long long dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const long long dy = y1 > y0 ? y1 - y0 : y0 - y1;
    if (dx >= solid_line_limit || dy >= solid_line_limit)
        return;
    const long long sx = x1 >= x0 ? 1 : -1;
    const long long sy = y1 >= y0 ? 1 : -1;
    if (dx == 0 && dy == 0) {
        plot_pixel(s, clip, x0, y0, color);
        return;
    }
    if (dx >= dy) {
        // Only the columns inside the clip are walked.
        const long long a = (clip.x0 - x0) * sx;
        const long long b = (clip.x1 - x0) * sx;
        const long long first = std::max(0LL, std::min(a, b));
        const long long last = std::min(dx, std::max(a, b));
        walk_steps(dx, dy, first, last,
                   [&](long long i, long long m) { plot_pixel(s, clip, x0 + sx * i, y0 + sy * m, color); });
    } else {
        const long long a = (clip.y0 - y0) * sy;
        const long long b = (clip.y1 - y0) * sy;
        const long long first = std::max(0LL, std::min(a, b));
        const long long last = std::min(dy, std::max(a, b));
        walk_steps(dy, dx, first, last,
                   [&](long long i, long long m) { plot_pixel(s, clip, x0 + sx * m, y0 + sy * i, color); });
    }
}

} // namespace plotshow::platform
