/* pie.c: a budget as a pie chart with one slice pulled out, and the
 * slices' shares written beside the pie.
 *
 * Build:  cc -std=c11 pie.c $(pkg-config --cflags --libs plotshow) -o pie
 * Run:    ./pie                      (a window, or screen-1.png when headless)
 *         GRAPHICS_DEVICE=png ./pie  (always screen-1.png in the current folder)
 */
#include <chart.h>
#include <graphics.h>

#include <stdio.h>

enum { slice_count = 5 };

static const double budget[slice_count] = {42.0, 23.0, 15.0, 12.0, 8.0};
static const char *const names[slice_count] = {"Staff", "Premises", "Travel", "Equipment", "Other"};
static const int16_t fills[slice_count] = {LIGHTBLUE, LIGHTGREEN, YELLOW, LIGHTRED, LIGHTMAGENTA};

int main(void)
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    if (result != grOk) {
        fprintf(stderr, "pie: cannot open graphics: %s\n", grapherrormsg(result));
        return 1;
    }
    chart_init(); /* also arranges for graphics to close at exit */

    /* Window 0 covers the screen; its plot area is shrunk to a square-ish
     * field on the left, leaving a column for the key on the right. */
    const int16_t w = 0;
    set_window_color(w, LIGHTGRAY);
    set_plot_color(w, LIGHTGRAY);
    set_frame_color(w, BLUE);
    set_title_color(w, WHITE);
    set_title_font(w, DEFAULT_FONT, 2);
    set_label_color(w, BLACK);
    set_label_font(w, SANS_SERIF_FONT, 1);
    set_plot_margins(w, -40, 12, -180, 0);
    select_window(w);
    clear_window();
    clear_plot_area();
    draw_border();
    draw_title("Where the budget goes");

    /* World units: x 0..10 across the plot area, y 0..10 up it. */
    set_axis_ranges(0.0, 10.0, 10.0, 0.0);

    static PieSlice slices[slice_count];
    for (int i = 0; i < slice_count; ++i) {
        slices[i].fill_color = fills[i];
        slices[i].outline_color = BLACK;
        slices[i].pattern = SOLID_FILL;
        slices[i].exploded = 0;
        slices[i].label = names[i];
    }
    slices[1].exploded = 1; /* pull out "Premises" */

    PieSpec pie;
    make_pie(5.0, 5.0, 3.2, 0.5, &pie); /* centre, radius and pull-out in world units */
    pie.n_slices = slice_count;
    pie.slices = slices;
    plot_pie(pie, budget);

    /* The key: a swatch and the share of each slice. */
    const int x = get_plot_right() + 30;
    int y = get_plot_top() + 60;
    for (int i = 0; i < slice_count; ++i) {
        char line[32];
        snprintf(line, sizeof line, "%-10s %3.0f%%", names[i], budget[i]);
        setfillstyle(SOLID_FILL, fills[i]);
        setcolor(BLACK);
        bar3d(x, y, x + 12, y + 12, 0, 0);
        draw_text((int16_t)(x + 22), (int16_t)(y + 2), DEFAULT_FONT, BLACK, 1, line);
        y += 24;
    }

    getch();
    return 0;
}
