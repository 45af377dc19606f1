/*
 * Combines an outline with the screen in two phases that share one scratch page kept in the
 * graphics state. First the page trades places with the screen, so ordinary pen code fills it;
 * then the two are traded back and the box around each edge is applied to the real screen. The
 * page has to be zero between outlines, and clearing each box as it is applied keeps it so.
 */
#include "write_modes.h"

#include <graphics.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "rgb_colours.h"
#include "spans.h"

namespace plotshow::platform {

bool size_marks(GraphicsState& s)
{
    Framebuffer& marks = s.outline_marks;
    if (marks.width == s.screen_width() && marks.height == s.screen_height())
        return true;
    try {
        marks.resize(s.screen_width(), s.screen_height());
    } catch (const std::bad_alloc&) {
        // An empty page won't match the screen's size, so a later call tries the allocation again.
        marks = Framebuffer{};
        return false;
    }
    return true;
}

bool start_marking(GraphicsState& s)
{
    if (!size_marks(s)) {
        s.result = grError;
        return false;
    }
    // The marks are colour numbers whatever the screen holds: while they
    // are drawn the pen paints them as an indexed screen.
    std::swap(s.screen, s.outline_marks);
    s.marking_rgb = s.rgb_pixels;
    s.rgb_pixels = false;
    return true;
}

// Must run before apply_marks, which reads the marks from outline_marks and writes to screen.
void stop_marking(GraphicsState& s)
{
    std::swap(s.screen, s.outline_marks);
    s.rgb_pixels = s.marking_rgb;
    s.marking_rgb = false;
}

namespace {

// In one-byte pixels, colour 5 turns a marked 3 into 3 ^ (0xFF & 5) = 6; an unmarked 3 stays 3.
template <typename Pixel>
void apply_marks_to(BasicFramebuffer<Pixel>& screen, Framebuffer& marks, long long top, long long bottom,
                    long long left, long long right, int color)
{
    const auto value = static_cast<Pixel>(color);
    const auto count = static_cast<std::size_t>(right - left + 1);
    for (long long y = top; y <= bottom; ++y) {
        Pixel* out = screen.row(static_cast<int>(y)) + left;
        std::uint8_t* mark = marks.row(static_cast<int>(y)) + left;
        // Marks are 0 or 0xFF: a set mark exclusive-ors the colour in (for
        // colour numbers a plain and).
        if constexpr (sizeof(Pixel) == 1)
            for (std::size_t i = 0; i < count; ++i)
                out[i] = static_cast<Pixel>(out[i] ^ (mark[i] & value));
        else
            for (std::size_t i = 0; i < count; ++i)
                if (mark[i] != 0)
                    out[i] = exclusive_or_pixel(out[i], value);
        std::memset(mark, 0, count);
    }
}

} // namespace

void apply_marks(GraphicsState& s, long long x1, long long y1, long long x2, long long y2, int color)
{
    x1 = clamp_coordinate(x1);
    y1 = clamp_coordinate(y1);
    x2 = clamp_coordinate(x2);
    y2 = clamp_coordinate(y2);
    const ClipRect clip = s.clip_rect();
    // Ends may come in either order: x 10 and 4 with viewport.left 100 give columns 103 to 111
    // before clipping.
    const long long left = std::max<long long>(std::min(x1, x2) + s.viewport.left - 1, clip.x0);
    const long long right = std::min<long long>(std::max(x1, x2) + s.viewport.left + 1, clip.x1);
    const long long top = std::max<long long>(std::min(y1, y2) + s.viewport.top - 1, clip.y0);
    const long long bottom = std::min<long long>(std::max(y1, y2) + s.viewport.top + 1, clip.y1);
    // An empty box must stop here, since a negative width would become a huge unsigned count.
    if (left > right || top > bottom)
        return;
    with_screen(s, [&](auto& screen) { apply_marks_to(screen, s.outline_marks, top, bottom, left, right, color); });
}

} // namespace plotshow::platform
