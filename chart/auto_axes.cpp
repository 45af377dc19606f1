// Candidate steps are tried from small to large; for each the range is
// widened to whole steps and the ticks and labels measured, and the first
// that fits is the plan.
#include "auto_axes.h"

#include <algorithm>
#include <cmath>

#include "tick_walk.h"

namespace plotshow::chart {

namespace {

constexpr double step_mantissas[] = {1.0, 2.0, 5.0};
// Below this power of ten a step's labels could not be written in any
// plot area (they would need hundreds of decimals), and its multiples
// would fall among the subnormal numbers.
constexpr int lowest_power = -300;
constexpr int highest_power = 308;
// Ticks are counted in 16 bits, and no plot area holds more.
constexpr double max_ticks = 65535.0;

// m times 10^power, as near the true value as one rounding allows for
// the powers whose ten-power is exact.
double step_value(double mantissa, int power)
{
    return power >= 0 ? mantissa * std::pow(10.0, power) : mantissa / std::pow(10.0, -power);
}

// value / step rounded to the whole number of steps it nearly is, or
// taken down (low end) or up (high end) to one.
double whole_steps(double value, double step, bool up)
{
    const double q = value / step;
    const double nearest = std::nearbyint(q);
    if (std::fabs(q - nearest) <= 1e-9 * std::max(1.0, std::fabs(nearest)))
        return nearest;
    return up ? std::ceil(q) : std::floor(q);
}

// A plan for one candidate step: CHART_OUT_OF_RANGE when an end widened
// to whole steps is not finite, CHART_NO_ROOM when the step cannot hold
// the data in 16-bit tick counts or its walk would not reach every tick.
ChartResult widen(double smallest, double largest, double step, AxisPlan& plan)
{
    const double low_steps = whole_steps(smallest, step, false);
    const double high_steps = whole_steps(largest, step, true);
    const double intervals = high_steps - low_steps;
    if (!(intervals >= 1.0) || intervals + 1.0 > max_ticks)
        return CHART_NO_ROOM;
    // Rounding of the products may leave an end a hair inside the data:
    // the data's own value then stands for that end.
    double low = std::min(low_steps * step, smallest);
    double high = std::max(high_steps * step, largest);
    if (!std::isfinite(low) || !std::isfinite(high))
        return CHART_OUT_OF_RANGE;
    const auto count = static_cast<std::uint16_t>(intervals + 1.0);
    double last = low;
    for (std::uint16_t i = 1; i < count; ++i)
        last += step;
    if (last > high)
        high = last;
    if (!std::isfinite(high) || TickWalk(low, high, step).size() != count)
        return CHART_NO_ROOM;
    plan.low = low;
    plan.high = high;
    plan.step = step;
    plan.ticks = count;
    return CHART_OK;
}

// Whether every label of the plan stands label_gap clear of the next, and
// the ticks are min_spacing apart; the largest extent is kept.
bool labels_fit(AxisPlan& plan, const AxisSpacing& spacing, const LabelMeasure& measure)
{
    const double distance = static_cast<double>(spacing.pixels) * plan.step / (plan.high - plan.low);
    if (!(distance >= spacing.min_spacing))
        return false;
    int largest = 0;
    int previous = -1;
    bool fit = true;
    // Once two labels meet the rest are not measured: long labels fail at
    // the second, so only a step that nearly fits is measured in full.
    TickWalk(plan.low, plan.high, plan.step).for_each([&](double value) {
        if (!fit)
            return;
        const int extent = measure(value, plan.step);
        if (extent < 0) {
            fit = false;
            return;
        }
        largest = std::max(largest, extent);
        // Labels are centred on their ticks: half of each meets in between.
        if (previous >= 0 && (previous + extent) / 2.0 + spacing.label_gap > distance)
            fit = false;
        previous = extent;
    });
    plan.label_extent = static_cast<std::uint16_t>(std::min(largest, 65535));
    return fit;
}

} // namespace

ChartResult data_extent(std::span<const double> values, double& smallest, double& largest)
{
    if (values.empty())
        return CHART_NO_DATA;
    smallest = values[0];
    largest = values[0];
    for (const double v : values) {
        if (!std::isfinite(v))
            return CHART_NOT_FINITE;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    return CHART_OK;
}

ChartResult plan_linear_axis(double smallest, double largest, ChartRangeMode mode, const AxisSpacing& spacing,
                             const LabelMeasure& measure, AxisPlan& plan)
{
    if (!std::isfinite(smallest) || !std::isfinite(largest) || smallest > largest)
        return CHART_NOT_FINITE;
    if (mode == CHART_RANGE_WITH_ZERO) {
        smallest = std::min(smallest, 0.0);
        largest = std::max(largest, 0.0);
    }
    if (smallest == largest) {
        // One value: a range a tenth of its size either side, or 0 to 1
        // around zero (and around values too small for a tenth to move).
        const double tenth = std::fabs(smallest) / 10.0;
        if (smallest == 0.0 || smallest - tenth == smallest) {
            largest = smallest + 1.0;
            if (mode != CHART_RANGE_WITH_ZERO || smallest != 0.0)
                smallest -= 1.0;
        } else {
            smallest -= tenth;
            largest += tenth;
        }
        if (!std::isfinite(smallest) || !std::isfinite(largest))
            return CHART_OUT_OF_RANGE;
    }
    if (spacing.pixels < 2)
        return CHART_NO_ROOM;
    // Halves, so that a span wider than the largest double still measures.
    const double half_span = largest / 2.0 - smallest / 2.0;
    const double most_intervals = std::max(1.0, std::floor(spacing.pixels / static_cast<double>(spacing.min_spacing)));
    const double rough = 2.0 * (half_span / most_intervals);
    if (!(rough > 0.0))
        return CHART_NO_ROOM;
    int power = static_cast<int>(std::clamp(std::floor(std::log10(rough)) - 1.0, double{lowest_power}, double{highest_power}));
    bool beyond_range = false;
    // Steps past the span itself only repeat the same two or three ticks
    // further out; a few powers beyond it are enough to stop.
    for (; power <= highest_power; ++power) {
        for (const double mantissa : step_mantissas) {
            const double step = step_value(mantissa, power);
            if (!std::isfinite(step))
                break;
            if (step > 40.0 * half_span)
                return beyond_range ? CHART_OUT_OF_RANGE : CHART_NO_ROOM;
            AxisPlan candidate{};
            const ChartResult widened = widen(smallest, largest, step, candidate);
            if (widened != CHART_OK) {
                beyond_range = beyond_range || widened == CHART_OUT_OF_RANGE;
                continue;
            }
            if (labels_fit(candidate, spacing, measure)) {
                plan = candidate;
                return CHART_OK;
            }
        }
    }
    return beyond_range ? CHART_OUT_OF_RANGE : CHART_NO_ROOM;
}

} // namespace plotshow::chart
