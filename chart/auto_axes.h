// The rules of automatic linear axes: from the data's smallest and largest
// values, the plot area's length in pixels and a way to measure a label,
// a range of whole tick steps of 1, 2 or 5 times a power of ten, with
// ticks far enough apart that neighbouring labels never meet.
#pragma once

#include <chart.h>

#include <cstdint>
#include <span>

namespace plotshow::chart {

// A label's extent along the axis, in pixels, for the tick at value when
// the step is step: its width on an x axis, its height on a y axis.
class LabelMeasure {
public:
    template <typename F>
    LabelMeasure(const F& f)
        : object_(&f), call_([](const void* o, double v, double s) { return (*static_cast<const F*>(o))(v, s); })
    {
    }
    int operator()(double value, double step) const { return call_(object_, value, step); }

private:
    const void* object_;
    int (*call_)(const void*, double, double);
};

struct AxisSpacing {
    int pixels;      // the axis's length: plot width or height
    int min_spacing; // ticks are never closer than this, pixels
    int label_gap;   // empty pixels at least between neighbouring labels
};

// Preferred tick distances: a useful count of ticks for the plot area,
// at most about one every 40 columns or 25 rows.
inline constexpr AxisSpacing x_spacing(int pixels) { return {pixels, 40, 8}; }
inline constexpr AxisSpacing y_spacing(int pixels) { return {pixels, 25, 4}; }

// The smallest and largest of values, refusing none or a value that is
// not finite.
ChartResult data_extent(std::span<const double> values, double& smallest, double& largest);

// Plans the axis for data from smallest to largest (finite, smallest <=
// largest). The smallest step that keeps the ticks min_spacing apart and
// every label label_gap clear of its neighbours wins. The high end is the
// last value of the tick walk from low by step when rounding carries that
// a hair past the whole number of steps, so the walk reaches it.
ChartResult plan_linear_axis(double smallest, double largest, ChartRangeMode mode, const AxisSpacing& spacing,
                             const LabelMeasure& measure, AxisPlan& plan);

} // namespace plotshow::chart
