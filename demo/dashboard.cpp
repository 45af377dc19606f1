// The sales dashboard: bars, pie, patterned line and smooth curve of the
// same four months, one chart per quarter of the screen, then the bars
// again in 3-D after a key.
#include <chart.h>
#include <graphics.h>

#include <cstdint>

#include "chart_codes.h"
#include "sales_data.h"
#include "screens.h"

namespace plotshow::demo {
namespace {

constexpr std::int16_t bars_window = 6; // top left
constexpr std::int16_t pie_window = 7;  // top right
constexpr std::int16_t line_window = 8; // bottom left
constexpr std::int16_t curve_window = 9; // bottom right

constexpr std::uint16_t every_other_pixel = 0xAAAA;
constexpr std::uint16_t filled_circle = 2;
constexpr std::uint16_t filled_diamond = 6;

const double* const month_sales = sales_rows[0];

// Filled by the pie chart below and kept for the rest of the run; one set
// per thread, so threads drawing dashboards in sessions of their own keep
// their slices apart.
thread_local PieSlice pie_slices[period_count];
thread_local PieSpec pie_spec;

// Ranges and ticks shared by the three month charts: months 0 to 5 across,
// sales 10000 at the top to 0 at the bottom, outer ticks every month and
// every 1000.
void set_month_sales_axes()
{
    set_axis_ranges(0.0, 10000.0, 5.0, 0.0);
    set_x_ticks(1.0, outer_ticks);
    set_y_ticks(1000.0, outer_ticks);
}

// Value labels at every third sales tick, month names under the months.
void label_month_sales_axes()
{
    label_y_axis(numbers, every_third_tick, nullptr);
    label_x_axis(caller_texts, every_tick, month_labels);
}

void title_month_sales_axes()
{
    title_x_axis("Months", 10);
    title_y_axis("Sales in $", 45);
}

void draw_bar_chart()
{
    select_window(bars_window);
    set_axis_color(bars_window, LIGHTGRAY);
    clear_window();
    clear_plot_area();
    set_month_sales_axes();
    set_axis_title_style(bars_window, DEFAULT_FONT, BLACK, 1);
    draw_x_axis();
    draw_y_axis();
    draw_y_grid(every_third_tick);
    draw_title("Sales");
    label_month_sales_axes();
    title_month_sales_axes();
    plot_bars(sales_x, month_sales, period_count, 0.25, RED, RED, SLASH_FILL);
}

void draw_pie_chart()
{
    select_window(pie_window);
    clear_window();
    set_plot_color(pie_window, BLACK);
    clear_plot_area();
    set_frame_color(pie_window, YELLOW);
    draw_title("Percentage");
    set_axis_ranges(0.0, 10.0, 10.0, 0.0);
    make_pie(5.0, 5.0, 3.0, 0.4, &pie_spec);
    // Colours the value labels of the line chart drawn next, not the pie's.
    set_label_color(line_window, YELLOW);
    for (int i = 0; i < period_count; ++i) {
        PieSlice& slice = pie_slices[i];
        slice.fill_color = static_cast<std::int16_t>(LIGHTBLUE + i);
        slice.outline_color = static_cast<std::int16_t>(LIGHTBLUE + i);
        slice.pattern = SLASH_FILL;
        slice.exploded = 0;
        slice.label = month_labels[i + 1];
    }
    pie_slices[2].exploded = 1;
    pie_spec.n_slices = period_count;
    pie_spec.slices = pie_slices;
    plot_pie(pie_spec, month_sales);
}

void draw_line_chart()
{
    select_window(line_window);
    clear_window();
    set_plot_color(line_window, DARKGRAY);
    set_plot_pattern(line_window, CLOSE_DOT_FILL);
    clear_plot_area();
    set_month_sales_axes();
    draw_x_axis();
    draw_y_axis();
    draw_y_grid(every_third_tick);
    draw_x_grid(every_tick);
    draw_border();
    draw_title("Sales");
    label_month_sales_axes();
    title_month_sales_axes();
    plot_line(sales_x, month_sales, period_count, YELLOW, every_other_pixel);
    plot_markers(sales_x, month_sales, period_count, GREEN, filled_diamond);
}

void draw_curve_chart()
{
    select_window(curve_window);
    clear_window();
    clear_plot_area();
    set_month_sales_axes();
    draw_x_axis();
    draw_y_axis();
    set_border_style(curve_window, double_border);
    set_frame_color(curve_window, YELLOW);
    draw_border();
    draw_title("Sales");
    label_month_sales_axes();
    title_month_sales_axes();
    plot_smooth_line(sales_x, month_sales, period_count, GREEN);
    plot_markers(sales_x, month_sales, period_count, LIGHTGREEN, filled_circle);
}

// Clearing the plot area covers the flat bars; what lies outside it (title,
// labels, outer ticks) stays.
void redraw_bars_in_3d()
{
    select_window(bars_window);
    clear_plot_area();
    plot_bars_3d(sales_x, month_sales, period_count, 0.25, RED, CYAN, 10, CLOSE_DOT_FILL);
}

} // namespace

void show_sales_dashboard()
{
    set_window_color(bars_window, RED);
    set_plot_color(bars_window, WHITE);
    set_window_color(pie_window, BLUE);
    set_plot_color(pie_window, WHITE);
    set_window_color(line_window, GREEN);
    set_plot_color(line_window, WHITE);
    set_window_color(curve_window, BROWN);
    set_plot_color(curve_window, WHITE);

    draw_bar_chart();
    draw_pie_chart();
    draw_line_chart();
    draw_curve_chart();

    getch();
    redraw_bars_in_3d();
}

} // namespace plotshow::demo
