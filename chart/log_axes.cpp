// Log axes: the decades around the data, the step between labelled
// decades, and the minor ticks and labels at 2 and 5 where they fit.
#include "log_axes.h"

#include <graphics.h>

#include <algorithm>
#include <exception>

#include "failed_calls.h"
#include "pixels.h"
#include "value_formats.h"
#include "window.h"

namespace plotshow::chart {

namespace {

// The exponent of a power of ten that the logarithm nearly is, or the
// one below (low end) or above (high end).
double whole_decade(double logarithm, bool up)
{
    // The logarithm of an exact power of ten can land a rounding error off its whole number.
    // Snapping first keeps 2.9999999999999996 at 3, where floor would give 2 and add an empty
    // decade. The tolerance grows with the exponent and is never below 1e-12.
    const double nearest = std::nearbyint(logarithm);
    if (std::fabs(logarithm - nearest) <= 1e-12 * std::max(1.0, std::fabs(nearest)))
        return nearest;
    return up ? std::ceil(logarithm) : std::floor(logarithm);
}

} // namespace

// Gives the data's range as whole exponents: values from 30 to 4500 have logarithms 1.48 and 3.65,
// so low becomes 1 and high 4. Both outputs are written after the loop has accepted the whole
// input, so a refusal leaves them alone.
ChartResult log_extent(std::span<const double> values, double& low, double& high)
{
    if (values.empty())
        return CHART_NO_DATA;
    double smallest = values[0];
    double largest = values[0];
    for (const double v : values) {
        if (!std::isfinite(v))
            return CHART_NOT_FINITE;
        if (!(v > 0.0))
            return CHART_NOT_POSITIVE;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    low = whole_decade(std::log10(smallest), false);
    high = whole_decade(std::log10(largest), true);
    // Data made up of one power of ten, such as 100 alone, gives 2 for both ends. Another decade
    // is added because plan_log_axis refuses a range without width.
    if (high == low)
        high = low + 1.0;
    return CHART_OK;
}

// Here low and high are exponents. Steps are tried in rising order, 1, 2, 5, 10, 20 and so on, and
// the first whose labels fit wins, so the axis gets the densest labelling that has room. The plan
// is written on success alone.
ChartResult plan_log_axis(double low, double high, const AxisSpacing& spacing, const LabelMeasure& measure,
                          AxisPlan& plan)
{
    // Written as a negated comparison so that a NaN at either end is refused too.
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high))
        return CHART_NO_ROOM;
    // The top decade's label must be a double: data beyond 1e308 rounds
    // up to 1e309, which is not.
    if (!std::isfinite(std::pow(10.0, high)))
        return CHART_OUT_OF_RANGE;
    if (spacing.pixels < 2)
        return CHART_NO_ROOM;
    // Decades count at most about 650 (from 1e-324 to 1e308), so a step
    // of 1000 decades always holds the range in one or two intervals.
    for (double power = 1.0; power <= 1000.0; power *= 10.0)
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * power;
            // Both ends move outward to multiples of the step: 1 to 4 with step 2 becomes 0 to 4,
            // and with step 5 becomes 0 to 5. As high exceeds low, last minus first is at least
            // one step and the division below is never by zero.
            const double first = std::floor(low / step) * step;
            const double last = std::ceil(high / step) * step;
            const double distance = spacing.pixels * step / (last - first);
            if (distance < spacing.min_spacing)
                continue;
            // Minus one marks that no label has been measured yet, so the first decade has no
            // neighbour to clear.
            int previous = -1;
            int largest = 0;
            bool fit = true;
            TickWalk(first, last, step).for_each([&](double decade) {
                // A return leaves just this call of the lambda, not the walk, so the flag makes
                // the remaining decades pass without being measured.
                if (!fit)
                    return;
                const int extent = measure(std::pow(10.0, decade), std::pow(10.0, decade));
                if (extent < 0)
                    fit = false;
                largest = std::max(largest, extent);
                // Labels are centred on their ticks, so half of each neighbour reaches into the
                // space between them: extents of 20 and 30 pixels need 25 plus the gap.
                if (previous >= 0 && (previous + extent) / 2.0 + spacing.label_gap > distance)
                    fit = false;
                previous = extent;
            });
            if (!fit)
                continue;
            plan.low = first;
            plan.high = last;
            plan.step = step;
            // The count includes both ends: 0 to 4 with step 2 gives 4 / 2 + 1 = 3 ticks.
            plan.ticks = static_cast<std::uint16_t>((last - first) / step + 1.0);
            plan.label_extent = static_cast<std::uint16_t>(std::min(largest, 65535));
            return CHART_OK;
        }
    return CHART_NO_ROOM;
}

// Within a decade the gaps 1 to 2 and 5 to 10 are the narrowest, each log10(2), about 0.301 of its
// length. With 300 pixels over 3 decades that is about 30 pixels, which is held against the
// minimum. Steps above 1 skip decades and get no minor ticks. The span is tested before it
// divides.
bool minor_ticks_fit(double pixels, double span, double step)
{
    return step == 1.0 && span > 0.0 && pixels / span * std::log10(2.0) >= min_minor_tick_spacing;
}

} // namespace plotshow::chart

using namespace plotshow::chart;

// ---- Setting up a log axis ------------------------------------------------

namespace {

enum class Axis { x, y };

const ValueFormat& axis_format(Axis axis)
{
    const ChartState& c = chart_state();
    return axis == Axis::x ? c.formats[c.current_window].x : c.formats[c.current_window].y;
}

// The label of a tick at value, written in the format, or false when the
// format refuses it. Automatic decimals follow the value itself, so 0.02
// reads "0.02".
bool log_label(const ValueFormat& format, double value, char (&text)[value_text_capacity])
{
    std::size_t length = 0;
    return format_value_text(value, format, value, text, length) == CHART_OK;
}

// Returns -1 for a label that cannot be written, which both fit tests treat as not fitting. Width
// counts along x and height along y. The label font must be set beforehand, because the graphics
// library measures in the text style in force.
int label_extent(Axis axis, const ValueFormat& format, double value)
{
    char text[value_text_capacity];
    if (!log_label(format, value, text))
        return -1;
    return axis == Axis::x ? textwidth(text) : textheight(text);
}

// Measures the data, plans the axis, then applies the plan. Each refusal returns before the first
// setter runs, so the window keeps its old range, ticks and crossing.
ChartResult auto_log_axis(Axis axis, const double* values, std::uint16_t n_values)
{
    double low = 0.0;
    double high = 0.0;
    // The null test comes before the span is built. A count of zero goes through and is refused by
    // log_extent as empty.
    const ChartResult extent = values != nullptr ? log_extent({values, n_values}, low, high) : CHART_NO_DATA;
    if (extent != CHART_OK)
        return extent;
    const ChartWindow& w = current();
    const ValueFormat& format = axis_format(axis);
    settextstyle(w.label_font, HORIZ_DIR, w.label_size);
    // plan_log_axis passes the same number twice, so the second argument can be dropped.
    const auto measure = [&](double value, double) { return label_extent(axis, format, value); };
    const AxisSpacing spacing = axis == Axis::x ? x_spacing(w.plot_width) : y_spacing(w.plot_height);
    AxisPlan plan{};
    const ChartResult r = plan_log_axis(low, high, spacing, LabelMeasure(measure), plan);
    if (r != CHART_OK)
        return r;
    // The setters take both axes at once, so the other axis's current values are handed back
    // unchanged. World units are now exponents, so data must pass through log10_values before
    // plotting. The crossing at plan.low puts the other axis at the low end of this one.
    if (axis == Axis::x) {
        set_axis_ranges(plan.low, w.y_top, plan.high, w.y_bottom);
        set_x_ticks(plan.step, w.x_tick_style);
        set_axis_cross(plan.low, w.x_axis_y);
    } else {
        // The high exponent goes to the top edge, so larger values stand higher although pixel
        // rows count downward.
        set_axis_ranges(w.x_left, plan.high, w.x_right, plan.low);
        set_y_ticks(plan.step, w.y_tick_style);
        set_axis_cross(w.y_axis_x, plan.low);
    }
    return CHART_OK;
}

} // namespace

extern "C" std::int16_t log10_values(const double* values, std::uint16_t n_values, double* out)
try {
    if (values == nullptr || out == nullptr || n_values == 0)
        return CHART_NO_DATA;
    for (std::uint16_t i = 0; i < n_values; ++i) {
        if (!std::isfinite(values[i]))
            return CHART_NOT_FINITE;
        if (!(values[i] > 0.0))
            return CHART_NOT_POSITIVE;
    }
    // Writing waits until the first loop has accepted the whole array, so a refusal leaves out
    // untouched. Each element is read before its own slot is written, so out may be the same array
    // as values.
    for (std::uint16_t i = 0; i < n_values; ++i)
        out[i] = std::log10(values[i]);
    return CHART_OK;
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}

extern "C" std::int16_t auto_log_x_axis(const double* values, std::uint16_t n_values)
try {
    return static_cast<std::int16_t>(auto_log_axis(Axis::x, values, n_values));
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}

extern "C" std::int16_t auto_log_y_axis(const double* values, std::uint16_t n_values)
try {
    return static_cast<std::int16_t>(auto_log_axis(Axis::y, values, n_values));
} catch (const std::exception&) {
    return plotshow::platform::failed_call<std::int16_t>(CHART_NO_MEMORY);
}

// ---- Drawing a log axis ---------------------------------------------------

namespace {

// As the linear axes: style 2 puts the 3-pixel ticks on the outer side.
int tick_reach(std::int16_t style) { return style == 2 ? 3 : -3; }

} // namespace

extern "C" void draw_log_x_axis(void)
try {
    const ChartWindow& w = current();
    const int axis_y = map_y(w, w.x_axis_y);
    setcolor(w.axis_color);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    line(screen_pixel(w.plot_left), axis_y, screen_pixel(w.plot_right), axis_y);
    if (w.x_tick_style == 0)
        return;
    // Rows grow downward, so style 2 points the ticks below the line: an axis at row 200 gets
    // ticks to row 203, other non-zero styles to row 197.
    const int tick_end = pixel_add(axis_y, tick_reach(w.x_tick_style));
    const bool minor = minor_ticks_fit(w.plot_width, w.x_span, w.x_tick_step);
    for_each_log_tick(w.x_left, w.x_right, w.x_tick_step, minor, [&](double world, double) {
        const int px = map_x(w, world);
        moveto(px, axis_y);
        lineto(px, tick_end);
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void draw_log_y_axis(void)
try {
    const ChartWindow& w = current();
    const int axis_x = map_x(w, w.y_axis_x);
    setcolor(w.axis_color);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    line(axis_x, screen_pixel(w.plot_top), axis_x, screen_pixel(w.plot_bottom));
    if (w.y_tick_style == 0)
        return;
    // The sign is turned round because the outer side of a vertical axis is the left: from column
    // 50, style 2 reaches column 47 and other non-zero styles column 53.
    const int tick_end = pixel_add(axis_x, -tick_reach(w.y_tick_style));
    const bool minor = minor_ticks_fit(w.plot_height, w.y_span, w.y_tick_step);
    for_each_log_tick(w.y_top, w.y_bottom, w.y_tick_step, minor, [&](double world, double) {
        const int py = map_y(w, world);
        moveto(axis_x, py);
        lineto(tick_end, py);
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// ---- Labelling a log axis -------------------------------------------------

namespace {

// Labels at the decades, and at 2 and 5 as well when every one of those
// labels stands clear of its neighbours.
void label_log_axis(Axis axis)
{
    // Works in two passes over the same ticks: the first measures to decide whether 2 and 5 are
    // labelled, the second draws. The decision holds for the whole axis, so one crowded pair drops
    // all the minor labels.
    const ChartWindow& w = current();
    if ((axis == Axis::x ? w.x_tick_style : w.y_tick_style) == 0)
        return;
    const ValueFormat& format = axis_format(axis);
    const double first = axis == Axis::x ? w.x_left : w.y_top;
    const double second = axis == Axis::x ? w.x_right : w.y_bottom;
    const double step = axis == Axis::x ? w.x_tick_step : w.y_tick_step;
    const AxisSpacing spacing = axis == Axis::x ? x_spacing(w.plot_width) : y_spacing(w.plot_height);
    const double span = axis == Axis::x ? w.x_span : w.y_span;
    settextstyle(w.label_font, HORIZ_DIR, w.label_size);
    setcolor(w.label_color);
    const auto position = [&](double world) { return axis == Axis::x ? map_x(w, world) : map_y(w, world); };
    bool minor = minor_ticks_fit(spacing.pixels, span, step);
    if (minor) {
        bool have_previous = false;
        int previous_position = 0;
        int previous_extent = 0;
        for_each_log_tick(first, second, step, true, [&](double world, double value) {
            if (!minor)
                return;
            const int extent = label_extent(axis, format, value);
            const int at = position(world);
            // Real pixel positions are compared because log ticks are unevenly spaced, and the
            // absolute value serves both directions of travel. Decades alone are not tested here;
            // their spacing rests on the tick step.
            if (extent < 0 || (have_previous && (previous_extent + extent) / 2.0 + spacing.label_gap >
                                                    std::abs(at - previous_position)))
                minor = false;
            have_previous = true;
            previous_position = at;
            previous_extent = extent;
        });
    }
    if (axis == Axis::x)
        settextjustify(CENTER_TEXT, TOP_TEXT);
    else
        settextjustify(RIGHT_TEXT, CENTER_TEXT);
    const int row = pixel_add(w.plot_bottom, 5);
    const int column = pixel_add(w.plot_left, -5);
    for_each_log_tick(first, second, step, minor, [&](double world, double value) {
        char text[value_text_capacity];
        // A label the format refuses leaves its tick without text, and the walk goes on.
        if (!log_label(format, value, text))
            return;
        if (axis == Axis::x)
            outtextxy(position(world), row, text);
        else
            outtextxy(column, position(world), text);
    });
}

} // namespace

extern "C" void label_log_x_axis(void) { label_log_axis(Axis::x); }
extern "C" void label_log_y_axis(void) { label_log_axis(Axis::y); }
