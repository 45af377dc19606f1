// Span flood fill. Each run of fillable pixels in a row is found once,
// marked in a visited map, filled at once with the fill style and put on
// a stack; popping it looks for runs in the rows above and below. The
// visited map, not the colour, says what is done, since a patterned fill
// leaves colour 0 (perhaps the region's own colour) on its clear bits.
//
// Runs in one row are separated by border pixels, so no more than
// height * ceil(width / 2) of them exist in the clip: the stack is
// reserved at that size and never grows, and both buffers are taken once
// per call. Every pixel is tested a few times at most, so time is linear
// in the region and the clip.
#include "flood.h"

#include <graphics.h>

#include <new>
#include <vector>

#include "spans.h"

namespace plotshow::platform {
namespace {

struct Run {
    int y;
    int first;
    int last;
};

class FloodFill {
public:
    FloodFill(GraphicsState& s, const ClipRect& clip, int border)
        : s_(s), clip_(clip), border_(border), width_(clip.x1 - clip.x0 + 1),
          visited_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(clip.y1 - clip.y0 + 1), 0)
    {
        const auto rows = static_cast<std::size_t>(clip.y1 - clip.y0 + 1);
        stack_.reserve(rows * static_cast<std::size_t>((width_ + 1) / 2));
    }

    void run(int x, int y)
    {
        if (!fillable(x, y))
            return;
        take_run(x, y);
        while (!stack_.empty()) {
            const Run r = stack_.back();
            stack_.pop_back();
            if (r.y > clip_.y0)
                take_runs_along(r.y - 1, r.first, r.last);
            if (r.y < clip_.y1)
                take_runs_along(r.y + 1, r.first, r.last);
        }
    }

private:
    std::uint8_t& visited(int x, int y)
    {
        return visited_[static_cast<std::size_t>(y - clip_.y0) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x - clip_.x0)];
    }

    bool fillable(int x, int y) { return visited(x, y) == 0 && s_.screen.row(y)[x] != border_; }

    // Widens the fillable pixel (x, y) to its whole run, fills it and
    // stacks it; returns the run's last column.
    int take_run(int x, int y)
    {
        int first = x;
        while (first > clip_.x0 && fillable(first - 1, y))
            --first;
        int last = x;
        while (last < clip_.x1 && fillable(last + 1, y))
            ++last;
        for (int i = first; i <= last; ++i)
            visited(i, y) = 1;
        fill_span(s_, clip_, y, first, last);
        stack_.push_back({y, first, last});
        return last;
    }

    // Takes every run of row y that touches columns first..last.
    void take_runs_along(int y, int first, int last)
    {
        for (int x = first; x <= last; ++x)
            if (fillable(x, y))
                x = take_run(x, y);
    }

    GraphicsState& s_;
    ClipRect clip_;
    int border_;
    int width_;
    std::vector<std::uint8_t> visited_;
    std::vector<Run> stack_;
};

} // namespace

void flood_fill(GraphicsState& s, long long x, long long y, int border)
{
    const ClipRect clip = s.clip_rect();
    const long long sx = x + s.viewport.left;
    const long long sy = y + s.viewport.top;
    if (sx < clip.x0 || sx > clip.x1 || sy < clip.y0 || sy > clip.y1)
        return;
    if (s.screen.row(static_cast<int>(sy))[sx] == border)
        return;
    try {
        FloodFill fill(s, clip, border);
        fill.run(static_cast<int>(sx), static_cast<int>(sy));
    } catch (const std::bad_alloc&) {
        s.result = grNoFloodMem;
    }
}

} // namespace plotshow::platform
