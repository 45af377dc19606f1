// The tick walk: the world values of one axis at which ticks, grid lines
// and value labels are placed.
#pragma once

#include <chart.h>

#include <cstddef>
#include <cstdint>

namespace plotshow::chart {

// No walk yields more values than this: sixteen times as many as the
// columns of the widest 16-bit screen, so an axis that honestly ends never
// meets it. A walk with more values is refused like one that cannot end,
// rather than cut, so no axis is left with ticks on only part of it.
inline constexpr std::size_t max_tick_positions = 1048576;

// From the smaller range end upward by stride while not beyond the larger
// end (a value equal to it included). The values are accumulated by
// repeated addition, never recomputed from the start, so rounding builds
// up along the walk exactly as it would in a plain loop.
//
// A walk that could never end yields nothing: a stride that is not
// positive or not a number, a range end that is not finite, or a stride
// too small to move the value before it passes the larger end. So does a
// walk of more than max_tick_positions values.
class TickWalk {
public:
    TickWalk(double first_end, double second_end, double stride);

    // Calls visit(value) for each value of the walk, in order.
    template <typename Visit>
    void for_each(Visit visit) const
    {
        double value = start_;
        for (std::size_t i = 0; i < count_; ++i) {
            visit(value);
            value += stride_;
        }
    }

    std::size_t size() const { return count_; }

private:
    double start_ = 0.0;
    double stride_ = 0.0;
    std::size_t count_ = 0;
};

// The walks of a window's axes with the stride tick step times every: 1
// for the ticks, the caller's count for grid lines and labels.
TickWalk x_tick_walk(const ChartWindow& w, std::uint16_t every);
TickWalk y_tick_walk(const ChartWindow& w, std::uint16_t every);

} // namespace plotshow::chart
