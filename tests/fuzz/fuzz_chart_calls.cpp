// Every function of chart.h with arguments read from the fuzz input.
// Series, slice, style and segment arrays hold exactly the count handed
// with them, and a label text table holds one entry per label the tick
// walk will draw, so any read past them is the library's fault. Window
// indexes, marker kinds, colours, fonts, sizes, counts and every double
// may be anything. Calls whose work grows with their arguments (points,
// bars, slices, segments, ticks, labels) take it from the input's work
// budget first and are skipped when it does not reach.
#include <chart.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "fuzz_budget.h"
#include "fuzz_calls.h"
#include "memory.h"
#include "tick_walk.h"
#include "value_formats.h"
#include "window.h"

namespace plotshow::fuzz {
namespace {

using std::int16_t;
using std::uint16_t;

// Bars times segments of one stack, so its arrays stay small.
constexpr std::size_t max_segments = 65536;

// A window index: mostly 0 to 11, so both valid and just-too-large ones
// are common, sometimes any 16-bit value.
int16_t window_index(FuzzInput& in)
{
    // 200 of the 256 selector values take the short path, which costs one byte of input: selector
    // 37 gives window 1. The other 56 read a further 16-bit value.
    const std::uint8_t selector = in.byte();
    return selector < 200 ? static_cast<int16_t>(selector % 12) : in.any_int16();
}

// A colour, pattern, font, size or style number: mostly the small numbers
// the interface knows (and one either side), sometimes anything.
int16_t style_number(FuzzInput& in)
{
    // The remainder runs from 0 to 13, so the short path gives -1 to 12: selector 0 gives -1, 13
    // gives 12 and 14 starts again at -1.
    const std::uint8_t selector = in.byte();
    return selector < 192 ? static_cast<int16_t>(selector % 14 - 1) : in.any_int16();
}

// A series of n (x, y) points.
struct Series {
    std::vector<double> xs;
    std::vector<double> ys;
    // Both vectors hold exactly n entries. The plot calls get bare pointers and this count, so
    // changing one without the other would make the harness itself cause a read past the end.
    uint16_t n = 0;
};

Series read_series(FuzzInput& in, uint16_t n)
{
    Series s;
    s.n = n;
    // All x values are read before the first y value, so the two coordinates of a point do not lie
    // side by side in the input.
    s.xs = in.doubles(n);
    s.ys = in.doubles(n);
    return s;
}

std::vector<BarStyle> read_styles(FuzzInput& in, std::size_t n)
{
    std::vector<BarStyle> styles(n);
    // One to four styles are read from the input and dealt out in turn, so a long array costs few
    // input bytes. With 3 kinds and n = 5 the entries are styles 0, 1, 2, 0, 1. The pool is read
    // even when n is 0.
    const std::size_t kinds = 1 + in.byte() % 4;
    std::vector<BarStyle> pool(kinds);
    for (BarStyle& b : pool) {
        b.fill_color = style_number(in);
        b.outline_color = style_number(in);
        b.pattern = style_number(in);
    }
    for (std::size_t i = 0; i < n; ++i)
        styles[i] = pool[i % kinds];
    return styles;
}

// n_bars arrays of n_segments values each, and the pointers to them.
struct Segments {
    std::vector<std::vector<double>> values;
    // The pointers lead into the buffers owned by values. Moving the struct keeps them good, since
    // the inner buffers stay where they are, but in a copy they would still point into the
    // original.
    std::vector<const double*> rows;
};

Segments read_segments(FuzzInput& in, uint16_t n_bars, uint16_t n_segments)
{
    Segments s;
    for (uint16_t i = 0; i < n_bars; ++i)
        s.values.push_back(in.doubles(n_segments));
    // With n_segments 0 each row is an empty vector: there is still one pointer per bar, but
    // nothing behind it may be read.
    for (const auto& row : s.values)
        s.rows.push_back(row.data());
    return s;
}

// Both counts of a stack, their product kept within limit.
std::pair<uint16_t, uint16_t> stack_counts(FuzzInput& in, std::size_t limit)
{
    const uint16_t n_bars = static_cast<uint16_t>(std::min<std::size_t>(in.count(), limit));
    // Dividing the limit by the first count bounds the product: 300 bars leave room for 65536 /
    // 300 = 218 segments, 65400 values in all. No bars would mean a division by zero, so the
    // segments are then bounded by the limit alone.
    const std::size_t room = n_bars == 0 ? limit : limit / n_bars;
    const uint16_t n_segments = static_cast<uint16_t>(std::min<std::size_t>(in.count(), room));
    return {n_bars, n_segments};
}

void stacked_bars(FuzzInput& in, bool horizontal)
{
    // Every argument is read before the budget is asked, so a skipped call uses up the same input
    // bytes as one that runs and the calls after it read the same arguments.
    const auto [n_bars, n_segments] = stack_counts(in, max_segments);
    const std::vector<double> positions = in.doubles(n_bars);
    const Segments segments = read_segments(in, n_bars, n_segments);
    // There is one style per segment position, not per bar: the same table serves each bar of the
    // stack.
    const std::vector<BarStyle> styles = read_styles(in, n_segments);
    const double half = in.any_double();
    const int16_t depth = in.any_int16();
    // Each horizontal segment is flood-filled as well.
    const long long per_segment = horizontal ? work::filled_item + work::flood_fill : work::filled_item;
    // A horizontal segment is priced at 300 + 16000 = 16300 microseconds, so a fresh budget of
    // 350000 pays for 21 of them, against 1166 vertical ones. If either count is 0 the estimate is
    // 0, which always fits, so empty stacks do reach the library.
    if (!budget().afford(static_cast<long long>(n_bars) * n_segments * per_segment))
        return;
    if (horizontal)
        plot_stacked_hbars(positions.data(), segments.rows.data(), n_bars, n_segments, half, depth, styles.data());
    else
        plot_stacked_bars(positions.data(), segments.rows.data(), n_bars, n_segments, half, depth, styles.data());
}

// A label table with one entry for each label of the walk, a few texts
// (some null) repeated; or, now and then, no table at all. longest is the
// length of the longest text.
std::vector<const char*> read_label_texts(FuzzInput& in, std::size_t labels, long long& longest)
{
    std::vector<const char*> texts;
    longest = 0;
    // The empty vector tells the caller to pass a null table. longest stays 0 in that case.
    if (in.byte() < 16)
        return texts;
    std::vector<const char*> pool(1 + in.byte() % 6);
    for (const char*& t : pool) {
        t = in.text();
        // Dividing by the glyph price turns the work back into a length, with null counted as 0: a
        // five-letter text gives 300 / 60 = 5.
        longest = std::max(longest, text_work(t) / work::glyph);
    }
    // The table gets an entry even when the walk has no labels, because an empty vector would be
    // taken for the case without a table.
    texts.resize(std::max<std::size_t>(labels, 1));
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = pool[i % pool.size()];
    return texts;
}

// The work of counting a window's tick walk, as the chart counts it before
// drawing and the harness once more to price the call: the values the
// count steps through, up to one past the limit, at the measured rate. A
// walk refused before it is stepped through costs nothing here.
long long walk_counting_work(const ChartWindow& w, bool x_axis, uint16_t every)
{
    const double first = x_axis ? w.x_left : w.y_top;
    const double second = x_axis ? w.x_right : w.y_bottom;
    // A zero step or a zero every makes the stride 0. The divisions below then give infinity or
    // NaN, which the finiteness test turns into a cost of 0.
    const double stride = (x_axis ? w.x_tick_step : w.y_tick_step) * static_cast<double>(every);
    const double low = std::min(first, second);
    const double high = std::max(first, second);
    // Each end is divided before the subtraction, so a huge range does not overflow: for ends of
    // -1e308 and 1e308 with stride 1e307 this gives 20, while high - low would already be
    // infinite. A negative stride over a real range gives a negative count and is priced at 0.
    const double strides = high / stride - low / stride;
    const auto limit = static_cast<double>(chart::max_tick_positions);
    if (!std::isfinite(strides) || !(strides >= 0.0) || strides > 4.0 * limit)
        return 0;
    const double counted = std::min(strides + 1.0, limit + 1.0);
    // The added 1 rounds the division up, so a short walk is never free, and the factor 2 stands
    // for the two countings. A range of 0 to 100 with stride 2 has 50 strides and 51 values: 51 /
    // 128 is 0, so the result is 2 microseconds.
    return 2 * (static_cast<long long>(counted) / work::walk_values_per_us + 1);
}

// The longest number label of a walk between two range ends.
long long number_label_length(double first_end, double second_end)
{
    // The largest double has 309 digits before the point. With the sign and two decimals that
    // makes 313 characters, so the buffer holds any finite value whole.
    char label[400];
    // The end farther from zero has the most digits, whatever its sign: for -12345.678 and 20 the
    // text is "-12345.68", 9 characters. Shorter numbers are padded to 8.
    const double larger = std::fabs(first_end) > std::fabs(second_end) ? first_end : second_end;
    return std::max(std::snprintf(label, sizeof label, "%+8.2f", larger), 0);
}

void axis_labels(FuzzInput& in, bool x_axis)
{
    const int16_t use_texts = in.byte() < 64 ? 0 : in.any_int16();
    const uint16_t every = in.any_uint16();
    const ChartWindow& w = chart::current();
    // The budget is asked twice. Counting the walk can itself be long, so it is paid for before
    // the walk is made below; only then is the number of labels known and the drawing priced. The
    // first payment is not given back if the second is refused.
    if (!budget().afford(walk_counting_work(w, x_axis, every)))
        return;
    const std::size_t labels = (x_axis ? chart::x_tick_walk(w, every) : chart::y_tick_walk(w, every)).size();
    long long longest = 0;
    const std::vector<const char*> texts = read_label_texts(in, labels, longest);
    const char* const* table = texts.empty() ? nullptr : texts.data();
    // When numbers are asked for, the length of the texts no longer matters and the price comes
    // from the range ends. The table is still handed over.
    if (use_texts == 0)
        longest = x_axis ? number_label_length(w.x_left, w.x_right) : number_label_length(w.y_top, w.y_bottom);
    // For example, 51 labels of at most 8 characters cost 51 * 8 * 60 = 24480 microseconds.
    if (!budget().afford(static_cast<long long>(labels) * longest * work::glyph))
        return;
    if (x_axis)
        label_x_axis(use_texts, every, table);
    else
        label_y_axis(use_texts, every, table);
}

// A pie geometry from make_pie or straight from the input, with its slices.
struct Pie {
    // Its slices pointer leads into the vector below. Returning the struct by move keeps that
    // buffer in place; a copy's pie_spec would point at the slices of the original.
    PieSpec pie_spec{};
    std::vector<PieSlice> slices;
    std::vector<double> values;
};

Pie read_pie(FuzzInput& in)
{
    Pie p;
    std::array<double, 4> geometry{};
    for (double& g : geometry)
        g = in.any_double();
    // Either way the geometry may be any four doubles. The slice count and pointer are filled in
    // at the end, after make_pie has had its turn with the spec.
    if (in.flag())
        make_pie(geometry[0], geometry[1], geometry[2], geometry[3], &p.pie_spec);
    else
        p.pie_spec = PieSpec{geometry[0], geometry[1], geometry[2], geometry[3], 0, nullptr};
    const uint16_t n = in.count();
    p.slices.resize(n);
    const std::size_t kinds = 1 + in.byte() % 4;
    // The test against n matters for small pies: with kinds 4 and n 2, only two slices exist to be
    // written.
    for (std::size_t i = 0; i < kinds && i < n; ++i) {
        PieSlice& s = p.slices[i];
        s.fill_color = style_number(in);
        s.outline_color = style_number(in);
        s.pattern = style_number(in);
        s.exploded = in.any_int16();
        s.label = in.text();
    }
    // The rest repeat the first few in turn, so with 3 kinds slice 7 equals slice 1. Labels are
    // copied as pointers, so repeated slices share one text.
    for (std::size_t i = kinds; i < n; ++i)
        p.slices[i] = p.slices[i % kinds];
    p.values = in.doubles(n);
    p.pie_spec.n_slices = n;
    p.pie_spec.slices = p.slices.data();
    return p;
}

void pie(FuzzInput& in, bool storage_fails)
{
    const Pie p = read_pie(in);
    long long work_needed = 0;
    // An unlabelled slice costs 330 microseconds and one with a ten-letter label 930, so a fresh
    // budget covers at most 1060 slices.
    for (const PieSlice& slice : p.slices)
        work_needed += work::filled_item + work::line + text_work(slice.label);
    if (!budget().afford(work_needed))
        return;
    // The failure is armed only after the budget check. Armed earlier, it would stay set when the
    // call is skipped and hit some later call instead.
    if (storage_fails)
        chart::fail_allocation_after(0);
    plot_pie(p.pie_spec, p.values.data());
    chart::allow_all_allocations();
}

// place_slice works on the slice that plot_pie is at, which may be any
// 16-bit position, so its slice table covers every position.
void slice_placement(FuzzInput& in)
{
    // The table is static so that its 65536 entries are allocated once and not on each call. It
    // therefore keeps the last call's values, and the loop below clears them so that the result
    // depends on the current input alone.
    static std::vector<PieSlice> every_position(65536);
    for (PieSlice& s : every_position)
        s.exploded = 0;
    // The right side of an assignment is evaluated first since C++17, so the input supplies the
    // exploded value before the position. Any 16-bit position is a valid index into the table.
    every_position[in.any_uint16()].exploded = in.any_int16();
    PieSpec pie_spec{};
    pie_spec.center_x = in.any_double();
    pie_spec.center_y = in.any_double();
    pie_spec.radius = in.any_double();
    pie_spec.explode = in.any_double();
    pie_spec.n_slices = in.any_uint16();
    pie_spec.slices = every_position.data();
    PiePlacement entry{};
    place_slice(&entry, pie_spec, in.any_double());
}

// The smooth line takes five arrays and the spline three more; the line
// may lose any of its own five, but a failure inside the spline ends the
// program by design, so the harness never lets one happen there.
void smooth_line(FuzzInput& in, bool storage_fails)
{
    const Series s = read_series(in, in.count());
    const int16_t color = style_number(in);
    // At 25 microseconds a point, a fresh budget reaches 14000 points; a longer series is skipped
    // whole, not shortened.
    if (!budget().afford(s.n * work::curve_point))
        return;
    // The remainder is 0 to 4, one value for each of the line's own five arrays. The setting is
    // undone after the plot, since it would otherwise carry over into later calls.
    if (storage_fails)
        chart::fail_allocation_after(static_cast<int>(in.byte() % 5));
    plot_smooth_line(s.xs.data(), s.ys.data(), s.n, color);
    chart::allow_all_allocations();
}

void spline(FuzzInput& in)
{
    const uint16_t n = in.count();
    const std::vector<double> values = in.doubles(n);
    const std::vector<double> knots = in.doubles(n);
    // spline_fit gets room for four samples per knot, 400 for n = 100. The knots come straight
    // from the input, so they may be unsorted, repeated or not finite.
    std::vector<double> samples(4 * static_cast<std::size_t>(n));
    // Even the largest count, 65535, costs 196605 microseconds and fits a fresh budget. It is
    // skipped only when earlier calls have used up too much.
    if (!budget().afford(n * work::spline_point))
        return;
    spline_fit(values.data(), knots.data(), n, samples.data());
}

// The setter is a template argument, so each instance is an ordinary function of the one type that
// Call::run can point to; a setter passed at run time would need state that a plain pointer cannot
// carry.
template <void (*Setter)(int16_t, int16_t)>
void one_setting(FuzzInput& in)
{
    // The window is read into a local first because C++ leaves the order of evaluating arguments
    // open. Two reads inside one call could swap between compilers, and a saved input would then
    // mean something else. The other calls here likewise leave at most one read in an argument
    // list.
    const int16_t window = window_index(in);
    Setter(window, style_number(in));
}

template <void (*Setter)(int16_t, int16_t, int16_t)>
void font_setting(FuzzInput& in)
{
    const int16_t window = window_index(in);
    const int16_t font = style_number(in);
    Setter(window, font, style_number(in));
}

template <void (*Marker)(int16_t, int16_t, int16_t, int16_t)>
void marker(FuzzInput& in)
{
    const int16_t x = in.any_int16();
    const int16_t y = in.any_int16();
    const int16_t color = style_number(in);
    Marker(x, y, color, in.any_int16());
}

template <void (*Ticks)(double, int16_t)>
void ticks(FuzzInput& in)
{
    // The step may be zero, negative or not finite. It matters again later, when
    // walk_counting_work prices a walk from the steps stored in the window.
    const double step = in.any_double();
    Ticks(step, style_number(in));
}

// The three arguments must name the same axis: Walk and x_axis only set the price, so a mismatch
// would compile and charge for the other axis's ticks.
template <void (*Grid)(uint16_t), chart::TickWalk (*Walk)(const ChartWindow&, uint16_t), bool x_axis>
void grid(FuzzInput& in)
{
    const uint16_t every = in.any_uint16();
    if (!budget().afford(walk_counting_work(chart::current(), x_axis, every)))
        return;
    // Each tick counts as one line across the plot: 51 grid lines cost 51 * 30 = 1530
    // microseconds, on top of the counting paid for above.
    if (budget().afford(static_cast<long long>(Walk(chart::current(), every).size()) * work::line))
        Grid(every);
}

template <void (*Axis)(), chart::TickWalk (*Walk)(const ChartWindow&, uint16_t), bool x_axis>
void axis(FuzzInput&)
{
    // An axis is priced for every tick, so the walk is counted with every = 1. Nothing is read
    // from the input here; the amount of work comes from the ranges and steps set by earlier
    // calls.
    if (!budget().afford(walk_counting_work(chart::current(), x_axis, 1)))
        return;
    if (budget().afford(static_cast<long long>(Walk(chart::current(), 1).size()) * work::tick))
        Axis();
}

template <uint16_t (*Query)()>
void query(FuzzInput&)
{
    static_cast<void>(Query());
}

void text_at_pixel(FuzzInput& in)
{
    const int16_t x = in.any_int16();
    const int16_t y = in.any_int16();
    const int16_t font = style_number(in);
    const int16_t color = style_number(in);
    const int16_t size = style_number(in);
    const char* text = in.text();
    // The size does not enter the price, because the glyph estimate is for the largest size. A
    // null text costs nothing and is passed on to the library.
    if (budget().afford(text_work(text)))
        draw_text(x, y, font, color, size, text);
}

void text_at_world(FuzzInput& in)
{
    const double x = in.any_double();
    const double y = in.any_double();
    const int16_t font = style_number(in);
    const int16_t color = style_number(in);
    const int16_t size = style_number(in);
    const char* text = in.text();
    if (budget().afford(text_work(text)))
        draw_text_at(x, y, font, color, size, text);
}

void bars(FuzzInput& in, bool three_d)
{
    const Series s = read_series(in, in.count());
    const double half = in.any_double();
    const int16_t fill = style_number(in);
    const int16_t outline = style_number(in);
    // The depth and the pattern are read for flat bars too, though those use no depth, so both
    // kinds take their arguments from the input in the same layout.
    const int16_t depth = in.any_int16();
    const int16_t pattern = style_number(in);
    // Each bar is charged its filled area and four lines, 300 + 4 * 30 = 420 microseconds, so a
    // fresh budget covers 833 bars.
    if (!budget().afford(s.n * (work::filled_item + 4 * work::line)))
        return;
    if (three_d)
        plot_bars_3d(s.xs.data(), s.ys.data(), s.n, half, fill, outline, depth, pattern);
    else
        plot_bars(s.xs.data(), s.ys.data(), s.n, half, fill, outline, pattern);
}

// ---- Automatic axes, formats and log axes

// A format from the input: decimals anything (mostly automatic or a few),
// flags, and prefix and suffix bytes that need not be terminated.
ValueFormat read_format(FuzzInput& in)
{
    ValueFormat f{};
    const std::uint8_t selector = in.byte();
    // The short path gives -2 to 21 decimals: selector 0 gives -2 and selector 23 gives 21.
    f.decimals = selector < 200 ? static_cast<int16_t>(selector % 24 - 2) : in.any_int16();
    f.thousands = static_cast<int16_t>(in.flag() ? 1 : 0);
    f.si_suffix = static_cast<int16_t>(in.flag() ? 1 : 0);
    const bool terminated = in.byte() < 224;
    for (char& c : f.prefix)
        c = static_cast<char>(in.byte());
    for (char& c : f.suffix)
        c = static_cast<char>(in.byte());
    // One format in eight keeps its arrays filled to the last byte. In the others the terminator
    // may fall on the first byte, giving an empty text, and the random bytes behind it remain.
    if (terminated) {
        f.prefix[in.below(8)] = '\0';
        f.suffix[in.below(8)] = '\0';
    }
    return f;
}

// The longest label of a format among a few values: every label an axis
// writes is at most a little longer than the largest value's.
long long formatted_length(const ValueFormat& f, std::initializer_list<double> values)
{
    long long longest = 0;
    for (const double v : values) {
        char text[chart::value_text_capacity];
        std::size_t length = 0;
        static_cast<void>(chart::format_value_text(v, f, 0.0, text, length));
        longest = std::max(longest, static_cast<long long>(length));
    }
    return longest + 24; // decimals from a step, beyond the shortest form
}

// Planning measures a handful of failing candidates' first labels and at
// most one plot area's width of text in full; giant (wrapped) plot areas
// are skipped.
long long plan_work(const ChartWindow& w, bool x_axis)
{
    const long long pixels = x_axis ? w.plot_width : w.plot_height;
    // A plot area 400 pixels wide costs 1200 + 60 * (100 + 2560) = 160800 microseconds, so one
    // input can afford two such plans but not a third. Above 13015 pixels even a fresh budget does
    // not reach.
    return work::call * 4 + work::glyph * (pixels / 4 + 64 * 40);
}

template <std::int16_t (*Plan)(const double*, uint16_t, std::int16_t, AxisPlan*), bool x_axis>
void plan_axis(FuzzInput& in)
{
    const uint16_t n = in.count();
    const std::vector<double> values = in.doubles(n);
    // The first byte only chooses the path; on the common one a second byte gives mode 0, 1 or 2.
    const int16_t mode = in.byte() < 200 ? static_cast<int16_t>(in.byte() % 3) : in.any_int16();
    AxisPlan plan{};
    if (budget().afford(n + plan_work(chart::current(), x_axis)))
        static_cast<void>(Plan(values.empty() ? nullptr : values.data(), n, mode, in.flag() ? &plan : nullptr));
}

template <std::int16_t (*Auto)(const double*, uint16_t, std::int16_t), bool x_axis>
void auto_axis(FuzzInput& in)
{
    const uint16_t n = in.count();
    const std::vector<double> values = in.doubles(n);
    const int16_t mode = in.byte() < 200 ? static_cast<int16_t>(in.byte() % 3) : in.any_int16();
    // The price is the same as for planning alone: one microsecond per value plus the measuring of
    // labels.
    if (budget().afford(n + plan_work(chart::current(), x_axis)))
        static_cast<void>(Auto(values.empty() ? nullptr : values.data(), n, mode));
}

template <std::int16_t (*Auto)(const double*, uint16_t), bool x_axis>
void auto_log_axis(FuzzInput& in)
{
    const uint16_t n = in.count();
    const std::vector<double> values = in.doubles(n);
    // There is no mode to read here. The values are not filtered to suit a logarithm, so zero,
    // negative and non-finite ones reach the library.
    if (budget().afford(n + plan_work(chart::current(), x_axis)))
        static_cast<void>(Auto(values.empty() ? nullptr : values.data(), n));
}

void formatted_labels(FuzzInput& in, bool x_axis)
{
    const uint16_t every = in.any_uint16();
    const ChartWindow& w = chart::current();
    if (!budget().afford(walk_counting_work(w, x_axis, every)))
        return;
    const std::size_t labels = (x_axis ? chart::x_tick_walk(w, every) : chart::y_tick_walk(w, every)).size();
    const chart::ChartState& c = chart::chart_state();
    // This refers to the live format of the current window, as left by earlier calls, so the price
    // follows whatever prefix, suffix and decimals are in force now.
    const ValueFormat& f = x_axis ? c.formats[c.current_window].x : c.formats[c.current_window].y;
    const long long longest =
        x_axis ? formatted_length(f, {w.x_left, w.x_right}) : formatted_length(f, {w.y_top, w.y_bottom});
    if (!budget().afford(static_cast<long long>(labels) * longest * work::glyph))
        return;
    if (x_axis)
        label_x_axis_formatted(every);
    else
        label_y_axis_formatted(every);
}

// A log axis walks its decades and draws up to three ticks or labels in
// each; labels are first measured, then drawn.
template <void (*Draw)(), bool x_axis, bool labels>
void log_axis(FuzzInput&)
{
    const ChartWindow& w = chart::current();
    if (!budget().afford(walk_counting_work(w, x_axis, 1)))
        return;
    const auto decades = static_cast<long long>((x_axis ? chart::x_tick_walk(w, 1) : chart::y_tick_walk(w, 1)).size());
    long long each = work::tick;
    if (labels) {
        const chart::ChartState& c = chart::chart_state();
        const ValueFormat& f = x_axis ? c.formats[c.current_window].x : c.formats[c.current_window].y;
        const double first = x_axis ? w.x_left : w.y_top;
        const double second = x_axis ? w.x_right : w.y_bottom;
        // The ends of a log axis are exponents, so they are turned back into values before being
        // measured: a range of 0 to 3 is priced by the texts of 5 and 5000. If the longer has 4
        // characters, the length is 4 + 24 = 28 and each label costs 2 * 60 * 28 = 3360
        // microseconds.
        each = 2 * work::glyph * formatted_length(f, {5.0 * std::pow(10.0, first), 5.0 * std::pow(10.0, second)});
    }
    // With 4 decades, ticks cost 3 * 4 * 8 = 96 microseconds, and labels at 3360 each cost 40320.
    if (budget().afford(3 * decades * each))
        Draw();
}

void format_into_buffer(FuzzInput& in)
{
    const double value = in.any_double();
    const ValueFormat f = read_format(in);
    const uint16_t capacity = static_cast<uint16_t>(in.below(1100));
    // The buffer is exactly as large as the capacity passed on, so one byte too many falls outside
    // the allocation. Capacity 0 goes with a null pointer.
    std::vector<char> out(capacity);
    static_cast<void>(format_value(value, in.flag() ? &f : nullptr, out.empty() ? nullptr : out.data(), capacity));
}

template <void (*Set)(const ValueFormat*)>
void label_format(FuzzInput& in)
{
    const ValueFormat f = read_format(in);
    // One call in sixteen passes null. The format is a local that ends with this function, so a
    // pointer to it kept by the setter would dangle.
    Set(in.byte() < 16 ? nullptr : &f);
}

void log_values(FuzzInput& in)
{
    const uint16_t n = in.count();
    const std::vector<double> values = in.doubles(n);
    std::vector<double> out(n);
    if (budget().afford(n))
        static_cast<void>(log10_values(values.empty() ? nullptr : values.data(), n, out.empty() ? nullptr : out.data()));
}

// This short name hides the namespace of the same name in plain use, but a name before :: is
// looked up among namespaces and types only, so chart::x_tick_walk in the table below still finds
// the namespace.
constexpr CallKind chart = CallKind::chart;

// The array's size is deduced from its entries, so adding a call needs no count to be changed. The
// lambdas must stay without captures, or they would not convert to the plain function pointer in
// Call.
constexpr std::array chart_call_table{
    // ---- Windows and layout
    Call{"chart_init", [](FuzzInput&) { chart_init(); }, chart},
    Call{"chart_shutdown", [](FuzzInput&) { chart_shutdown(); }, chart},
    Call{"set_window_rect",
         [](FuzzInput& in) {
             std::array<int16_t, 4> r{};
             for (int16_t& v : r)
                 v = in.any_int16();
             set_window_rect(r[0], r[1], r[2], r[3], window_index(in));
         },
         chart},
    Call{"select_window", [](FuzzInput& in) { select_window(window_index(in)); }, chart},
    // ---- Per-window settings
    Call{"set_frame_color", one_setting<set_frame_color>, chart},
    Call{"set_border_style", one_setting<set_border_style>, chart},
    Call{"set_title_color", one_setting<set_title_color>, chart},
    Call{"set_title_font", font_setting<set_title_font>, chart},
    Call{"set_window_color", one_setting<set_window_color>, chart},
    Call{"set_window_pattern", one_setting<set_window_pattern>, chart},
    Call{"set_axis_color", one_setting<set_axis_color>, chart},
    Call{"set_label_color", one_setting<set_label_color>, chart},
    Call{"set_label_font", font_setting<set_label_font>, chart},
    Call{"set_plot_color", one_setting<set_plot_color>, chart},
    Call{"set_plot_pattern", one_setting<set_plot_pattern>, chart},
    Call{"set_axis_title_style",
         [](FuzzInput& in) {
             const int16_t window = window_index(in);
             const int16_t font = style_number(in);
             const int16_t color = style_number(in);
             set_axis_title_style(window, font, color, style_number(in));
         },
         chart},
    Call{"set_plot_margins",
         [](FuzzInput& in) {
             // Here the window comes first in the input, while set_window_rect reads it after its
             // four numbers. Changing either order would change what existing inputs do.
             const int16_t window = window_index(in);
             std::array<int16_t, 4> d{};
             for (int16_t& v : d)
                 v = in.any_int16();
             set_plot_margins(window, d[0], d[1], d[2], d[3]);
         },
         chart},
    // ---- Current-window settings
    Call{"set_x_ticks", ticks<set_x_ticks>, chart},
    Call{"set_y_ticks", ticks<set_y_ticks>, chart},
    Call{"set_axis_cross",
         [](FuzzInput& in) {
             const double x = in.any_double();
             set_axis_cross(x, in.any_double());
         },
         chart},
    Call{"set_axis_ranges",
         [](FuzzInput& in) {
             // The four ends are passed on unordered and unchecked, so ranges may be reversed,
             // empty or not finite; the pricing of later axis and label calls has to cope with
             // that.
             std::array<double, 4> r{};
             for (double& v : r)
                 v = in.any_double();
             set_axis_ranges(r[0], r[1], r[2], r[3]);
         },
         chart},
    // ---- Queries
    Call{"get_window_left", query<get_window_left>, chart},
    Call{"get_window_top", query<get_window_top>, chart},
    Call{"get_window_right", query<get_window_right>, chart},
    Call{"get_window_bottom", query<get_window_bottom>, chart},
    Call{"get_plot_left", query<get_plot_left>, chart},
    Call{"get_plot_top", query<get_plot_top>, chart},
    Call{"get_plot_right", query<get_plot_right>, chart},
    Call{"get_plot_bottom", query<get_plot_bottom>, chart},
    Call{"world_to_screen_x", [](FuzzInput& in) { static_cast<void>(world_to_screen_x(in.any_double())); }, chart},
    Call{"world_to_screen_y", [](FuzzInput& in) { static_cast<void>(world_to_screen_y(in.any_double())); }, chart},
    // ---- Furniture
    Call{"clear_window", [](FuzzInput&) { clear_window(); }, chart},
    Call{"clear_plot_area", [](FuzzInput&) { clear_plot_area(); }, chart},
    Call{"draw_border", [](FuzzInput&) { draw_border(); }, chart},
    Call{"draw_title",
         [](FuzzInput& in) {
             const char* text = in.text();
             if (budget().afford(text_work(text)))
                 draw_title(text);
         },
         chart},
    Call{"draw_x_axis", axis<draw_x_axis, chart::x_tick_walk, true>, chart},
    Call{"draw_y_axis", axis<draw_y_axis, chart::y_tick_walk, false>, chart},
    Call{"draw_x_grid", grid<draw_x_grid, chart::x_tick_walk, true>, chart},
    Call{"draw_y_grid", grid<draw_y_grid, chart::y_tick_walk, false>, chart},
    Call{"label_x_axis", [](FuzzInput& in) { axis_labels(in, true); }, chart},
    Call{"label_y_axis", [](FuzzInput& in) { axis_labels(in, false); }, chart},
    Call{"title_x_axis",
         [](FuzzInput& in) {
             const char* text = in.text();
             // The offset is read before the budget is asked, so the bytes used do not depend on
             // whether the title is drawn.
             const int16_t offset = in.any_int16();
             if (budget().afford(text_work(text)))
                 title_x_axis(text, offset);
         },
         chart},
    Call{"title_y_axis",
         [](FuzzInput& in) {
             const char* text = in.text();
             const int16_t offset = in.any_int16();
             if (budget().afford(text_work(text)))
                 title_y_axis(text, offset);
         },
         chart},
    Call{"draw_text", text_at_pixel, chart},
    Call{"draw_text_at", text_at_world, chart},
    // ---- Data plots
    Call{"plot_line",
         [](FuzzInput& in) {
             const Series s = read_series(in, in.count());
             const int16_t color = style_number(in);
             const uint16_t pattern = in.any_uint16();
             // At 30 microseconds a point, the price of a patterned line from corner to corner, a
             // fresh budget allows 11666 points.
             if (budget().afford(s.n * work::line))
                 plot_line(s.xs.data(), s.ys.data(), s.n, color, pattern);
         },
         chart},
    Call{"plot_bars", [](FuzzInput& in) { bars(in, false); }, chart},
    Call{"plot_bars_3d", [](FuzzInput& in) { bars(in, true); }, chart},
    Call{"plot_stacked_bars", [](FuzzInput& in) { stacked_bars(in, false); }, chart},
    Call{"plot_stacked_hbars", [](FuzzInput& in) { stacked_bars(in, true); }, chart},
    Call{"marker_plus",
         [](FuzzInput& in) {
             const int16_t x = in.any_int16();
             const int16_t y = in.any_int16();
             marker_plus(x, y, style_number(in));
         },
         chart},
    Call{"marker_circle", marker<marker_circle>, chart},
    Call{"marker_triangle", marker<marker_triangle>, chart},
    Call{"marker_diamond", marker<marker_diamond>, chart},
    Call{"marker_square", marker<marker_square>, chart},
    Call{"plot_markers",
         [](FuzzInput& in) {
             const Series s = read_series(in, in.count());
             const int16_t color = style_number(in);
             const std::uint8_t selector = in.byte();
             // The short path gives kinds 0 to 10, two more than the 0 to 8 that the cost probe
             // measures; the rest may be any 16-bit number.
             const uint16_t kind = selector < 200 ? static_cast<uint16_t>(selector % 11) : in.any_uint16();
             if (budget().afford(s.n * work::marker))
                 plot_markers(s.xs.data(), s.ys.data(), s.n, color, kind);
         },
         chart},
    Call{"point_distance",
         [](FuzzInput& in) {
             std::array<double, 4> p{};
             for (double& v : p)
                 v = in.any_double();
             static_cast<void>(point_distance(p[0], p[1], p[2], p[3]));
         },
         chart},
    Call{"spline_fit", spline, chart},
    Call{"plot_smooth_line", [](FuzzInput& in) { smooth_line(in, false); }, chart},
    Call{"plot_smooth_line without memory", [](FuzzInput& in) { smooth_line(in, true); }, chart},
    Call{"make_pie",
         [](FuzzInput& in) {
             std::array<double, 4> g{};
             for (double& v : g)
                 v = in.any_double();
             PieSpec pie_spec{};
             make_pie(g[0], g[1], g[2], g[3], &pie_spec);
         },
         chart},
    Call{"place_slice", slice_placement, chart},
    Call{"plot_pie", [](FuzzInput& in) { pie(in, false); }, chart},
    Call{"plot_pie without memory", [](FuzzInput& in) { pie(in, true); }, chart},
    // ---- Automatic axes, value formats and log axes
    Call{"format_value", format_into_buffer, chart},
    Call{"set_x_label_format", label_format<set_x_label_format>, chart},
    Call{"set_y_label_format", label_format<set_y_label_format>, chart},
    Call{"plan_x_axis", plan_axis<plan_x_axis, true>, chart},
    Call{"plan_y_axis", plan_axis<plan_y_axis, false>, chart},
    Call{"auto_x_axis", auto_axis<auto_x_axis, true>, chart},
    Call{"auto_y_axis", auto_axis<auto_y_axis, false>, chart},
    Call{"label_x_axis_formatted", [](FuzzInput& in) { formatted_labels(in, true); }, chart},
    Call{"label_y_axis_formatted", [](FuzzInput& in) { formatted_labels(in, false); }, chart},
    Call{"log10_values", log_values, chart},
    Call{"auto_log_x_axis", auto_log_axis<auto_log_x_axis, true>, chart},
    Call{"auto_log_y_axis", auto_log_axis<auto_log_y_axis, false>, chart},
    Call{"draw_log_x_axis", log_axis<draw_log_x_axis, true, false>, chart},
    Call{"draw_log_y_axis", log_axis<draw_log_y_axis, false, false>, chart},
    Call{"label_log_x_axis", log_axis<label_log_x_axis, true, true>, chart},
    Call{"label_log_y_axis", log_axis<label_log_y_axis, false, true>, chart},
};

} // namespace

// The table has static storage, so the span stays valid for the whole run and callers need not
// copy the entries.
std::span<const Call> chart_calls() { return chart_call_table; }

} // namespace plotshow::fuzz
