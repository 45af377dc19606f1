// The rules of base-10 log axes. World values on such an axis are the
// logarithms of the data, so the ordinary mapping, tick walk and grid
// lines work on them unchanged: a decade is one world unit.
#pragma once

#include <chart.h>

#include <cmath>
#include <span>

#include "auto_axes.h"
#include "tick_walk.h"

namespace plotshow::chart {

// Minor ticks (at 2 and 5 of each decade) are drawn only when the closest
// two of them, a factor of 2 apart, stand this many pixels apart or more.
inline constexpr double min_minor_tick_spacing = 4.0;

// The whole decades around the data (low and high are powers of ten's
// exponents, high > low), refusing no values, a value that is not finite,
// and zero or a negative value.
ChartResult log_extent(std::span<const double> values, double& low, double& high);

// Plans a log axis over the decades low to high: a step of 1, 2 or 5
// times a power of ten decades, the smallest that keeps the decade labels
// apart. measure is asked for the label of 10^value.
ChartResult plan_log_axis(double low, double high, const AxisSpacing& spacing, const LabelMeasure& measure,
                          AxisPlan& plan);

// Whether an axis of pixels over span decades with this decade step has
// room for the ticks at 2 and 5.
bool minor_ticks_fit(double pixels, double span, double step);

// Calls visit(world, value) for each tick of a log axis from the smaller
// range end to the larger: at the walk's decades, and at 2 and 5 of each
// decade when with_minor, in increasing order.
template <typename Visit>
void for_each_log_tick(double first_end, double second_end, double step, bool with_minor, Visit visit)
{
    const double high = first_end > second_end ? first_end : second_end;
    TickWalk(first_end, second_end, step).for_each([&](double decade) {
        const double power = std::pow(10.0, decade);
        visit(decade, power);
        if (!with_minor)
            return;
        for (const double m : {2.0, 5.0}) {
            const double world = decade + std::log10(m);
            if (world <= high)
                visit(world, m * power);
        }
    });
}

} // namespace plotshow::chart
