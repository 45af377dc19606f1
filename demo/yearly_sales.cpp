// The yearly sales screen: the four stores' sales in four periods as
// vertical stacked bars (left half) and horizontal stacked bars (right
// half), each with a legend drawn straight through the graphics interface
// at a place taken from the window queries.
#include <chart.h>
#include <graphics.h>

#include <cstdint>

#include "sales_data.h"
#include "screens.h"

namespace plotshow::demo {
namespace {

constexpr std::int16_t vertical_window = 4;   // left half
constexpr std::int16_t horizontal_window = 5; // right half

constexpr std::int16_t outer_ticks = 2;
constexpr std::int16_t double_border = 2;
constexpr std::uint16_t every_tick = 1;
constexpr std::uint16_t every_third_tick = 3;
constexpr std::int16_t caller_texts = 1;
constexpr std::int16_t numbers = 0;
constexpr double half_bar = 0.25;
constexpr std::int16_t bar_depth = 15;

// Room below each plot area for the legend: the right edge moves 6 pixels
// left, the bottom edge 60 up.
void make_room_for_legend(std::int16_t window)
{
    set_plot_margins(window, 0, 0, -6, -60);
}

// Store i + 1: light fill i + 9 with the darker outline i + 1, thick
// slashes.
void fill_store_styles(BarStyle (&styles)[store_count])
{
    for (int i = 0; i < store_count; ++i)
        styles[i] = BarStyle{static_cast<std::int16_t>(LIGHTBLUE + i), static_cast<std::int16_t>(BLUE + i),
                             SLASH_FILL};
}

void fill_period_rows(const double* (&rows)[period_count])
{
    for (int i = 0; i < period_count; ++i)
        rows[i] = sales_rows[i];
}

void framed_title(std::int16_t window, const char* title)
{
    set_border_style(window, double_border);
    set_frame_color(window, YELLOW);
    draw_border();
    draw_title(title);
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

void draw_vertical_stacks()
{
    select_window(vertical_window);
    make_room_for_legend(vertical_window);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, 30000.0, 5.0, 0.0);
    set_x_ticks(1.0, outer_ticks);
    set_y_ticks(5000.0, outer_ticks);
    draw_x_axis();
    draw_y_axis();
    framed_title(vertical_window, "Yearly Sales");
    label_y_axis(numbers, every_third_tick, nullptr);
    label_x_axis(caller_texts, every_tick, month_labels);

    BarStyle styles[store_count];
    const double* rows[period_count];
    fill_store_styles(styles);
    fill_period_rows(rows);
    plot_stacked_bars(sales_x, rows, period_count, store_count, half_bar, bar_depth, styles);
    draw_store_legend();
}

void draw_horizontal_stacks()
{
    select_window(horizontal_window);
    make_room_for_legend(horizontal_window);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, 5.0, 30000.0, 0.0);
    set_x_ticks(5000.0, outer_ticks);
    set_y_ticks(1.0, outer_ticks);
    draw_x_axis();
    draw_y_axis();
    framed_title(horizontal_window, "Yearly Sales - Hist");
    label_x_axis(numbers, every_third_tick, nullptr);
    label_y_axis(caller_texts, every_tick, month_labels);

    BarStyle styles[store_count];
    const double* rows[period_count];
    fill_store_styles(styles);
    fill_period_rows(rows);
    plot_stacked_hbars(sales_x, rows, period_count, store_count, half_bar, bar_depth, styles);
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
