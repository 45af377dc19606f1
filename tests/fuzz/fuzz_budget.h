// The work one fuzz input may cause. The fuzzer stops any input that runs
// for more than a second, and the cost of some calls grows with their
// arguments (a flood fill with the screen, a plot with its point count,
// labels with the tick count times the label length), so a short input
// could otherwise ask for minutes of honest work. Each call estimates its
// work in microseconds of the instrumented build and is skipped when the
// input has no budget left for it; the estimates are measured, not exact.
#pragma once

#include <cstring>

namespace plotshow::fuzz {

// About a third of the fuzzer's time limit, so slow machines keep a margin.
inline constexpr long long work_budget_per_input = 350000;

// Estimated microseconds of a few kinds of work on the fuzzing build. Each
// is at least four times what tests/fuzz/run-fuzzers --costs measures for
// it with the calls traced into memory (an input may turn tracing on, and
// a traced tick costs four times an untraced one), so that a machine busy
// with other builds, on which the same work runs up to four times slower,
// still stays inside the fuzzer's limit.
namespace work {
inline constexpr long long call = 300;           // any call: at most a shape covering the screen
inline constexpr long long flood_fill = 16000;   // a flood fill of a whole 640 x 480 screen
inline constexpr long long filled_item = 300;    // a bar, segment or slice covering its plot area
inline constexpr long long polygon_point = 900;  // a polygon point whose edges cross every row
inline constexpr long long line = 30;            // a patterned line from corner to corner
inline constexpr long long glyph = 60;           // one stroked or bitmap glyph, at the largest size
inline constexpr long long marker = 60;          // one marker of the costliest kind
inline constexpr long long curve_point = 25;     // one point of the smooth curve
inline constexpr long long spline_point = 3;     // one point of spline_fit
inline constexpr long long tick = 8;             // one tick mark
inline constexpr long long snapshot = 10000;     // a 640 x 480 PNG written and read back
inline constexpr long long walk_values_per_us = 128; // tick walk values counted per microsecond
} // namespace work

class WorkBudget {
public:
    void reset() { left_ = work_budget_per_input; }
    // True, and the work taken from the budget, when it fits.
    bool afford(long long estimate)
    {
        if (estimate < 0)
            estimate = 0;
        if (estimate > left_)
            return false;
        left_ -= estimate;
        return true;
    }

private:
    long long left_ = work_budget_per_input;
};

// The budget of the input being run.
inline WorkBudget& budget()
{
    static WorkBudget the_budget;
    return the_budget;
}

inline long long text_work(const char* text)
{
    return text == nullptr ? 0 : static_cast<long long>(std::strlen(text)) * work::glyph;
}

} // namespace plotshow::fuzz
