/* automatic_axes.c: four charts whose ranges, tick steps and label formats
 * the library chooses from the data: sales as bars in dollars (zero
 * included), a margin that crosses zero in per cent, visitors on a log
 * axis with SI letters, and orders against their value in millions.
 *
 * Build:  cc -std=c11 automatic_axes.c $(pkg-config --cflags --libs plotshow) -o automatic_axes
 * Run:    GRAPHICS_DEVICE=png ./automatic_axes  (screen-1.png in the current folder)
 */
#include <chart.h>
#include <graphics.h>

#include <stdio.h>
#include <string.h>

enum { month_count = 6, order_count = 8 };

static const double months[month_count] = {1, 2, 3, 4, 5, 6};
static const double sales[month_count] = {12500, 18200, 9400, 23750, 31000, 27400};
static const double margin[month_count] = {-4.2, -1.5, 2.8, 6.1, 3.3, 9.7};
static const double visitors[month_count] = {120, 950, 8400, 61000, 530000, 2400000};
static const double order_values[order_count] = {1.2e6, 2.9e6, 3.4e6, 4.1e6, 5.6e6, 6.2e6, 7.5e6, 8.7e6};
static const double order_counts[order_count] = {14, 22, 19, 31, 27, 38, 35, 44};
static const char *const month_names[] = {" ", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", " "};

/* A format with automatic decimals and the given extras. */
static ValueFormat format_of(int16_t thousands, int16_t si, const char *prefix, const char *suffix)
{
    ValueFormat f;
    default_value_format(&f);
    f.thousands = thousands;
    f.si_suffix = si;
    strncpy(f.prefix, prefix, sizeof f.prefix - 1);
    strncpy(f.suffix, suffix, sizeof f.suffix - 1);
    return f;
}

/* Colours and backgrounds of one chart window, then the window selected
 * and filled. */
static void open_chart(int16_t window)
{
    set_window_color(window, BLUE);
    set_plot_color(window, WHITE);
    set_axis_color(window, LIGHTGRAY);
    set_label_color(window, WHITE);
    set_axis_title_style(window, SMALL_FONT, YELLOW, 4);
    set_frame_color(window, YELLOW);
    select_window(window);
    clear_window();
    clear_plot_area();
}

/* Axes, grid, border, title and labels of a linear chart whose ranges are
 * already set. */
static void linear_furniture(const char *title, const char *x_title)
{
    draw_y_grid(1);
    draw_x_axis();
    draw_y_axis();
    draw_border();
    draw_title(title);
    label_y_axis_formatted(1);
    label_x_axis_formatted(1);
    title_x_axis(x_title, 12);
}

/* Reports a refused axis; the chart is then drawn with the window's
 * previous settings. */
static void check(int16_t result, const char *what)
{
    if (result != CHART_OK)
        fprintf(stderr, "automatic_axes: %s refused (%d)\n", what, result);
}

int main(void)
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    if (result != grOk) {
        fprintf(stderr, "automatic_axes: cannot open graphics: %s\n", grapherrormsg(result));
        return 1;
    }
    chart_init();
    ValueFormat dollars = format_of(1, 0, "$", "");
    ValueFormat percent = format_of(0, 0, "", "%");
    ValueFormat si = format_of(0, 1, "", "");
    ValueFormat si_dollars = format_of(0, 1, "$", "");

    /* Bars start at zero; the months keep their names. */
    open_chart(6);
    set_axis_ranges(0.0, 1.0, 7.0, 0.0);
    set_x_ticks(1.0, 2);
    set_y_label_format(&dollars);
    check(auto_y_axis(sales, month_count, CHART_RANGE_WITH_ZERO), "sales axis");
    draw_y_grid(1);
    draw_x_axis();
    draw_y_axis();
    draw_border();
    draw_title("Sales per month");
    label_y_axis_formatted(1);
    label_x_axis(1, 1, month_names);
    plot_bars(months, sales, month_count, 0.3, LIGHTRED, RED, SOLID_FILL);

    /* A margin on both sides of zero. */
    open_chart(7);
    set_y_label_format(&percent);
    check(auto_x_axis(months, month_count, CHART_RANGE_FIT), "month axis");
    check(auto_y_axis(margin, month_count, CHART_RANGE_FIT), "margin axis");
    linear_furniture("Margin", "Month");
    plot_line(months, margin, month_count, GREEN, 0xFFFF);
    plot_markers(months, margin, month_count, RED, 2);

    /* Visitors over four orders of magnitude, on a log axis. */
    open_chart(8);
    set_y_label_format(&si);
    check(auto_x_axis(months, month_count, CHART_RANGE_FIT), "month axis");
    check(auto_log_y_axis(visitors, month_count), "visitors axis");
    draw_y_grid(1);
    draw_x_axis();
    draw_log_y_axis();
    draw_border();
    draw_title("Visitors (log scale)");
    label_log_y_axis();
    label_x_axis_formatted(1);
    title_x_axis("Month", 12);
    {
        double logs[month_count];
        check(log10_values(visitors, month_count, logs), "visitors");
        plot_line(months, logs, month_count, MAGENTA, 0xFFFF);
        plot_markers(months, logs, month_count, BLUE, 4);
    }

    /* Orders against their value, in millions of dollars. The last x label
     * is centred on the plot area's right edge: the edge moves in to leave
     * it room inside the window. */
    set_plot_margins(9, 0, 0, -12, 0);
    open_chart(9);
    set_x_label_format(&si_dollars);
    check(auto_x_axis(order_values, order_count, CHART_RANGE_FIT), "value axis");
    check(auto_y_axis(order_counts, order_count, CHART_RANGE_WITH_ZERO), "count axis");
    linear_furniture("Orders by value", "Value");
    plot_markers(order_values, order_counts, order_count, RED, 6);

    getch();
    return 0;
}
