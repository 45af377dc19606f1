/* smooth_curve.c: a year of monthly mean temperatures as smooth curves
 * through the measured points, with the x axis crossing at 0 degrees so
 * that frost shows below it.
 *
 * Build:  cc -std=c11 smooth_curve.c $(pkg-config --cflags --libs plotshow) -o smooth_curve
 * Run:    ./smooth_curve                      (a window, or screen-1.png when headless)
 *         GRAPHICS_DEVICE=png ./smooth_curve  (always screen-1.png in the current folder)
 */
#include <chart.h>
#include <graphics.h>

#include <stdio.h>

enum { month_count = 12 };

enum { filled_circle = 2, filled_triangle = 4 };

static const double months[month_count] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
static const double inland[month_count] = {-6.5, -4.0, 1.5, 7.0, 12.5, 16.5, 19.0, 18.0, 13.0, 7.0, 1.0, -4.0};
static const double coast[month_count] = {2.0, 2.5, 4.5, 7.5, 11.0, 14.0, 16.5, 16.5, 14.0, 10.5, 6.5, 3.5};

/* One text per x tick, 0 to 13: the two range ends stay blank. */
static const char *const month_names[month_count + 2] = {" ", "J", "F", "M", "A", "M", "J",
                                                         "J", "A", "S", "O", "N", "D", " "};

static void draw_key(int x, int y, int16_t color, uint16_t marker_kind, const char *name)
{
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(color);
    line(x, y, x + 24, y);
    if (marker_kind == filled_circle)
        marker_circle((int16_t)(x + 12), (int16_t)y, color, 1);
    else
        marker_triangle((int16_t)(x + 12), (int16_t)y, color, 1);
    draw_text((int16_t)(x + 34), (int16_t)(y - 4), DEFAULT_FONT, BLACK, 1, name);
}

int main(void)
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    if (result != grOk) {
        fprintf(stderr, "smooth_curve: cannot open graphics: %s\n", grapherrormsg(result));
        return 1;
    }
    chart_init(); /* also arranges for graphics to close at exit */

    const int16_t w = 0;
    set_window_color(w, WHITE);
    set_plot_color(w, WHITE);
    set_axis_color(w, DARKGRAY);
    set_label_color(w, BLACK);
    set_axis_title_style(w, DEFAULT_FONT, BLACK, 1);
    set_frame_color(w, RED);
    set_title_color(w, WHITE);

    select_window(w);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, 25.0, 13.0, -10.0); /* y from 25 at the top to -10 at the bottom */
    set_axis_cross(0.0, 0.0);                /* x axis at 0 degrees, y axis at the left edge */
    set_x_ticks(1.0, 2);
    set_y_ticks(5.0, 1);                     /* ticks inside the plot area */
    draw_y_grid(1);
    draw_x_axis();
    draw_y_axis();
    draw_border();
    draw_title("Monthly mean temperature");
    label_y_axis(0, 1, NULL);
    label_x_axis(1, 1, month_names);
    title_x_axis("Month", 12);
    title_y_axis("Celsius", 40);

    plot_smooth_line(months, coast, month_count, BLUE);
    plot_markers(months, coast, month_count, BLUE, filled_circle);
    plot_smooth_line(months, inland, month_count, RED);
    plot_markers(months, inland, month_count, RED, filled_triangle);

    draw_key(get_plot_left() + 20, get_plot_top() + 16, RED, filled_triangle, "Inland");
    draw_key(get_plot_left() + 20, get_plot_top() + 34, BLUE, filled_circle, "Coast");

    getch();
    return 0;
}
