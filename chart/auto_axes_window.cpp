// Automatic axes applied to the current window: the plans measured in its
// label style and label formats, and the range, tick step and crossing
// they set through the ordinary setters.
#include <graphics.h>

#include <cstdint>
#include <exception>

#include "auto_axes.h"
#include "failed_calls.h"
#include "value_formats.h"
#include "window.h"

using namespace plotshow::chart;

namespace {

enum class Axis { x, y };

const LabelFormats& current_formats()
{
    const ChartState& c = chart_state();
    return c.formats[c.current_window];
}

// The label's width (x) or height (y) in the window's label style, which
// the caller has put in force; -1 when the format refuses the value.
int label_extent(Axis axis, const ValueFormat& format, double value, double step)
{
    char text[value_text_capacity];
    std::size_t length = 0;
    if (format_value_text(value, format, step, text, length) != CHART_OK)
        return -1;
    return axis == Axis::x ? textwidth(text) : textheight(text);
}

ChartResult plan_axis(Axis axis, const double* values, std::uint16_t n_values, std::int16_t mode, AxisPlan& plan)
{
    if (mode != CHART_RANGE_FIT && mode != CHART_RANGE_WITH_ZERO)
        mode = CHART_RANGE_FIT;
    double smallest = 0.0;
    double largest = 0.0;
    const ChartResult extent =
        values != nullptr ? data_extent({values, n_values}, smallest, largest) : CHART_NO_DATA;
    if (extent != CHART_OK)
        return extent;
    const ChartWindow& w = current();
    const ValueFormat& format = axis == Axis::x ? current_formats().x : current_formats().y;
    char probe[value_text_capacity];
    std::size_t length = 0;
    if (format_value_text(0.0, format, 0.0, probe, length) == CHART_BAD_FORMAT)
        return CHART_BAD_FORMAT;
    settextstyle(w.label_font, HORIZ_DIR, w.label_size);
    const auto measure = [&](double value, double step) { return label_extent(axis, format, value, step); };
    const AxisSpacing spacing = axis == Axis::x ? x_spacing(w.plot_width) : y_spacing(w.plot_height);
    return plan_linear_axis(smallest, largest, static_cast<ChartRangeMode>(mode), spacing, LabelMeasure(measure), plan);
}

} // namespace

extern "C" std::int16_t plan_x_axis(const double* values, std::uint16_t n_values, std::int16_t mode, AxisPlan* plan)
try {
    AxisPlan result{};
    const ChartResult r = plan_axis(Axis::x, values, n_values, mode, result);
    if (r == CHART_OK && plan != nullptr)
        *plan = result;
    return static_cast<std::int16_t>(r);
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}

extern "C" std::int16_t plan_y_axis(const double* values, std::uint16_t n_values, std::int16_t mode, AxisPlan* plan)
try {
    AxisPlan result{};
    const ChartResult r = plan_axis(Axis::y, values, n_values, mode, result);
    if (r == CHART_OK && plan != nullptr)
        *plan = result;
    return static_cast<std::int16_t>(r);
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}

// The y axis stands at the low end, on the plot area's left edge.
extern "C" std::int16_t auto_x_axis(const double* values, std::uint16_t n_values, std::int16_t mode)
try {
    AxisPlan plan{};
    const ChartResult r = plan_axis(Axis::x, values, n_values, mode, plan);
    if (r != CHART_OK)
        return static_cast<std::int16_t>(r);
    const ChartWindow& w = current();
    set_axis_ranges(plan.low, w.y_top, plan.high, w.y_bottom);
    set_x_ticks(plan.step, w.x_tick_style);
    set_axis_cross(plan.low, w.x_axis_y);
    return CHART_OK;
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}

// Larger values higher up; the x axis stands at the low end, just under
// the plot area as on the ordinary charts.
extern "C" std::int16_t auto_y_axis(const double* values, std::uint16_t n_values, std::int16_t mode)
try {
    AxisPlan plan{};
    const ChartResult r = plan_axis(Axis::y, values, n_values, mode, plan);
    if (r != CHART_OK)
        return static_cast<std::int16_t>(r);
    const ChartWindow& w = current();
    set_axis_ranges(w.x_left, plan.high, w.x_right, plan.low);
    set_y_ticks(plan.step, w.y_tick_style);
    set_axis_cross(w.y_axis_x, plan.low);
    return CHART_OK;
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}
