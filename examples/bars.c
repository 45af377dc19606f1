/* bars.c: the same half year of orders, in thousands, as flat bars (top half of the
 * screen) and as 3-D bars (bottom half).
 *
 * Build:  cc -std=c11 bars.c $(pkg-config --cflags --libs plotshow) -o bars
 * Run:    ./bars                      (a window, or screen-1.png when headless)
 *         GRAPHICS_DEVICE=png ./bars  (always screen-1.png in the current folder)
 */
#include <chart.h>
#include <graphics.h>

#include <stdio.h>

enum { month_count = 6 };

static const double months[month_count] = {1, 2, 3, 4, 5, 6};
static const double orders[month_count] = {4.2, 5.15, 3.9, 6.8, 7.45, 8.9};

/* One text per x tick, 0 to 7: the two range ends stay blank. */
static const char *const month_names[] = {" ", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", " "};

/* The furniture both charts share, drawn in the order a chart is built:
 * backgrounds, ranges and ticks, axes and grid, border and title, labels
 * and axis titles. The data comes last, from the caller. */
static void draw_chart_frame(int16_t window, const char *title)
{
    set_window_color(window, BLUE);
    set_plot_color(window, WHITE);
    set_axis_color(window, LIGHTGRAY);
    set_label_color(window, WHITE);
    set_axis_title_style(window, SMALL_FONT, YELLOW, 4);
    set_frame_color(window, YELLOW);
    set_border_style(window, 2);

    select_window(window);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, 10.0, 7.0, 0.0); /* x 0..7 left to right, y 10 at the top */
    set_x_ticks(1.0, 2);
    set_y_ticks(1.0, 2);
    draw_x_axis();
    draw_y_axis();
    draw_y_grid(2);
    draw_border();
    draw_title(title);
    label_y_axis(0, 2, NULL);
    label_x_axis(1, 1, month_names);
    title_x_axis("Month", 12);
    title_y_axis("Orders", 36);
}

int main(void)
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    if (result != grOk) {
        fprintf(stderr, "bars: cannot open graphics: %s\n", grapherrormsg(result));
        return 1;
    }
    chart_init(); /* also arranges for graphics to close at exit */

    draw_chart_frame(2, "Orders per month, in thousands");
    plot_bars(months, orders, month_count, 0.3, LIGHTRED, RED, SOLID_FILL);

    draw_chart_frame(3, "The same orders as 3-D bars");
    plot_bars_3d(months, orders, month_count, 0.3, LIGHTCYAN, BLUE, 14, SLASH_FILL);

    getch();
    return 0;
}
