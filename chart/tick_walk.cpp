// Counting the values of a tick walk, and refusing walks that cannot end
// or would run beyond the limit.
#include "tick_walk.h"

#include <cmath>

namespace plotshow::chart {
namespace {

// The number of values of the walk, or 0 when it could never end or has
// more than max_tick_positions values. The
// values are walked once here exactly as for_each walks them, so the count
// matches what for_each yields.
std::size_t count_values(double start, double stop, double stride)
{
    if (!std::isfinite(start) || !std::isfinite(stop) || !(stride > 0.0))
        return 0;
    // A stride that no longer moves the larger end cannot carry a value
    // past it; without this a huge range would only end at the cap.
    if (stop + stride == stop)
        return 0;
    // No step of the walk moves a value by twice the stride or more (a sum
    // rounds by at most half a unit in the last place, and a stride below
    // that half never moves the value), so a range of more than four
    // limits' worth of strides holds more than a limit of values: refused
    // without walking it. The ends are divided one by one so that a range
    // wider than the largest double still measures right.
    if (stop / stride - start / stride > 4.0 * static_cast<double>(max_tick_positions))
        return 0;
    std::size_t count = 0;
    double value = start;
    while (value <= stop) {
        if (count == max_tick_positions)
            return 0;
        const double next = value + stride;
        if (next == value)
            return 0;
        value = next;
        ++count;
    }
    return count;
}

} // namespace

TickWalk::TickWalk(double first_end, double second_end, double stride)
    : start_(first_end > second_end ? second_end : first_end), stride_(stride)
{
    const double stop = first_end > second_end ? first_end : second_end;
    count_ = count_values(start_, stop, stride_);
}

TickWalk x_tick_walk(const ChartWindow& w, std::uint16_t every)
{
    return TickWalk(w.x_left, w.x_right, w.x_tick_step * static_cast<double>(every));
}

TickWalk y_tick_walk(const ChartWindow& w, std::uint16_t every)
{
    return TickWalk(w.y_top, w.y_bottom, w.y_tick_step * static_cast<double>(every));
}

} // namespace plotshow::chart
