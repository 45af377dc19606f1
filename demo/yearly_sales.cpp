// The yearly sales screen: the four stores' sales in four periods as
// vertical stacked bars (left half) and horizontal stacked bars (right
// half), each with a legend drawn straight through the graphics interface
// at a place taken from the window queries.
#include <chart.h>
#include <graphics.h>

#include <cstdint>

#include "chart_codes.h"
#include "sales_data.h"
#include "screens.h"

namespace plotshow::demo {
namespace {

constexpr std::int16_t vertical_window = 4;   // left half
constexpr std::int16_t horizontal_window = 5; // right half

constexpr double half_bar = 0.25;
constexpr std::int16_t bar_depth = 15;

// What differs between the two charts up to their labels.
struct StackedChart {
    std::int16_t window;
    double x_left, y_top, x_right, y_bottom; // world edges of the plot area
    double x_step, y_step;                   // tick steps
    const char* title;
};

// The styles and the rows of segment values, one per period. Store i + 1
// has the light fill i + 9 with the darker outline i + 1, thick slashes.
struct StackedData {
    BarStyle styles[store_count];
    const double* rows[period_count];
};

StackedData stacked_sales()
{
    StackedData d{};
    for (int i = 0; i < store_count; ++i)
        d.styles[i] = BarStyle{static_cast<std::int16_t>(LIGHTBLUE + i), static_cast<std::int16_t>(BLUE + i),
                               SLASH_FILL};
    for (int i = 0; i < period_count; ++i)
        d.rows[i] = sales_rows[i];
    return d;
}

// Window, axes, double yellow border and title. The margins leave room
// below the plot area for the legend: its right edge moves 6 pixels left,
// its bottom edge 60 up.
void draw_stacked_frame(const StackedChart& c)
{
    select_window(c.window);
    set_plot_margins(c.window, 0, 0, -6, -60);
    clear_window();
    clear_plot_area();
    set_axis_ranges(c.x_left, c.y_top, c.x_right, c.y_bottom);
    set_x_ticks(c.x_step, outer_ticks);
    set_y_ticks(c.y_step, outer_ticks);
    draw_x_axis();
    draw_y_axis();
    set_border_style(c.window, double_border);
    set_frame_color(c.window, YELLOW);
    draw_border();
    draw_title(c.title);
}

// One swatch and name per store, from 30 pixels right of the current
// window's left edge and 60 rows above its bottom, 15 rows apart. The
// swatch is outlined in its own fill colour.
void draw_store_legend()
{
    const std::uint16_t x0 = static_cast<std::uint16_t>(get_window_left() + 30);
    std::uint16_t y = static_cast<std::uint16_t>(get_window_bottom() - 60);
    for (int i = 0; i < store_count; ++i) {
        setfillstyle(SLASH_FILL, LIGHTBLUE + i);
        setcolor(LIGHTBLUE + i);
        bar3d(x0, y, x0 + 8, y + 8, 0, 0);
        draw_text(static_cast<std::int16_t>(x0 + 20), static_cast<std::int16_t>(y), DEFAULT_FONT, WHITE, 1,
                  store_labels[i]);
        y = static_cast<std::uint16_t>(y + 15);
    }
}

// Periods across (0 to 5), sales up (0 to 30000).
void draw_vertical_stacks()
{
    draw_stacked_frame({vertical_window, 0.0, 30000.0, 5.0, 0.0, 1.0, 5000.0, "Yearly Sales"});
    label_y_axis(numbers, every_third_tick, nullptr);
    label_x_axis(caller_texts, every_tick, month_labels);
    const StackedData d = stacked_sales();
    plot_stacked_bars(sales_x, d.rows, period_count, store_count, half_bar, bar_depth, d.styles);
    draw_store_legend();
}

// Sales across (0 to 30000), periods up (0 to 5).
void draw_horizontal_stacks()
{
    draw_stacked_frame({horizontal_window, 0.0, 5.0, 30000.0, 0.0, 5000.0, 1.0, "Yearly Sales - Hist"});
    label_x_axis(numbers, every_third_tick, nullptr);
    label_y_axis(caller_texts, every_tick, month_labels);
    const StackedData d = stacked_sales();
    plot_stacked_hbars(sales_x, d.rows, period_count, store_count, half_bar, bar_depth, d.styles);
    draw_store_legend();
}

} // namespace

void show_yearly_sales()
{
    cleardevice();
    draw_vertical_stacks();
    draw_horizontal_stacks();
}

} // namespace plotshow::demo
