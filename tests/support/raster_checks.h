// Checks that apply to every drawing primitive: which pixels a drawing
// lit, and the clipping property (clipped drawing is the unclipped drawing
// cut to the clip, and nothing outside the clip changes).
#pragma once

#include <graphics.h>

#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace plotshow::testing {

using Pixel = std::pair<int, int>; // screen x, y

// The screen pixels whose colour is not background.
inline std::set<Pixel> lit_pixels(int background = 0)
{
    std::set<Pixel> lit;
    for (int y = 0; y < screen_height(); ++y)
        for (int x = 0; x < screen_width(); ++x)
            if (screen_pixel(x, y) != static_cast<unsigned>(background))
                lit.insert({x, y});
    return lit;
}

// Runs draw twice on a screen filled with sentinel: once with the
// viewport's origin and clipping off, once clipped to the viewport
// (left, top, right, bottom). Inside the viewport both must agree; outside
// it the clipped run must have left the sentinel. Returns "" or the first
// differences. Leaves the full screen as viewport.
inline std::string clipping_fault(int left, int top, int right, int bottom, const std::function<void()>& draw,
                                  int sentinel = 9)
{
    const int max_x = screen_width() - 1;
    const int max_y = screen_height() - 1;
    fill_screen(sentinel);
    setviewport(left, top, max_x, max_y, 0);
    draw();
    const std::vector<std::uint8_t> unclipped = screen_copy();
    fill_screen(sentinel);
    setviewport(left, top, right, bottom, 1);
    draw();
    const std::vector<std::uint8_t> clipped = screen_copy();
    setviewport(0, 0, max_x, max_y, 1);

    std::ostringstream faults;
    int shown = 0;
    for (int y = 0; y <= max_y && shown < 5; ++y) {
        for (int x = 0; x <= max_x && shown < 5; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(max_x + 1) +
                                  static_cast<std::size_t>(x);
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            const int want = inside ? unclipped[i] : sentinel;
            if (clipped[i] != want) {
                faults << "(" << x << "," << y << ") " << (inside ? "inside" : "outside") << ": " << int(clipped[i])
                       << " instead of " << want << "\n";
                ++shown;
            }
        }
    }
    return faults.str();
}

} // namespace plotshow::testing
