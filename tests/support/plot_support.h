// Helpers for the data plot tests: the trace of one call, the lines every
// plot ends with, and making the library's working memory run out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_session.h"
#include "memory.h"
#include "test_support.h"

namespace plotshow::testing {

// The worked examples' series: four months and their sales.
inline constexpr double example_months[] = {1, 2, 3, 4};
inline constexpr double example_sales[] = {2500, 1050.25, 5000, 7560};

// Graphics open, the windows set up and the worked examples' window
// selected (see select_example_window).
class ExampleWindowTest : public ::testing::Test {
protected:
    ExampleWindowTest() { select_example_window(); }
    ChartSession session;
};

// The trace lines of the graphics calls that call() makes.
template <typename Call>
std::vector<std::string> trace_of(Call call)
{
    TraceCapture capture;
    call();
    return capture.take();
}

// The lines with which a plot gives the whole 640 x 480 screen back.
inline const std::vector<std::string> full_screen_viewport = {"getmaxx() = 639", "getmaxy() = 479",
                                                              "setviewport(0,0,639,479,1)"};

// The viewport line of window 6's plot area (60, 20 to 311, 199).
inline const std::string example_plot_viewport = "setviewport(60,20,311,199,1)";

// A plot's lines on window 6: its plot-area viewport, body, the whole
// screen again.
inline std::vector<std::string> on_example_plot_area(std::vector<std::string> body)
{
    body.insert(body.begin(), example_plot_viewport);
    body.insert(body.end(), full_screen_viewport.begin(), full_screen_viewport.end());
    return body;
}

// Number of pixels outside the screen rectangle left, top to right, bottom
// (inclusive) whose colour is not c.
inline long pixels_outside_not(int left, int top, int right, int bottom, unsigned c)
{
    long n = 0;
    for (int y = 0; y < screen_height(); ++y)
        for (int x = 0; x < screen_width(); ++x)
            if ((x < left || x > right || y < top || y > bottom) && screen_pixel(x, y) != c)
                ++n;
    return n;
}

// Number of pixels inside the rectangle whose colour is not c.
inline long pixels_inside_not(int left, int top, int right, int bottom, unsigned c)
{
    long n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (screen_pixel(x, y) != c)
                ++n;
    return n;
}

// The trace lines that start with prefix, such as "lineto(".
inline std::vector<std::string> lines_starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

// While it lives, the library's next `successes` allocations succeed and
// every later one fails.
class AllocationsFailAfter {
public:
    explicit AllocationsFailAfter(int successes) { chart::fail_allocation_after(successes); }
    ~AllocationsFailAfter() { chart::allow_all_allocations(); }
    AllocationsFailAfter(const AllocationsFailAfter&) = delete;
    AllocationsFailAfter& operator=(const AllocationsFailAfter&) = delete;
};

} // namespace plotshow::testing
