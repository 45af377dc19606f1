// line_markers.cpp: a year of weekly visitors against the target, as two
// line plots with point markers, a grid and a key.
//
// Build:  c++ -std=c++20 line_markers.cpp $(pkg-config --cflags --libs plotshow) -o line_markers
// Run:    ./line_markers                      (a window, or screen-1.png when headless)
//         GRAPHICS_DEVICE=png ./line_markers  (always screen-1.png in the current folder)
#include <chart.h>
#include <graphics.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::int16_t whole_screen = 0;
constexpr std::size_t month_count = 12;

// Marker kinds and line patterns of the two series.
constexpr std::uint16_t filled_square = 8;
constexpr std::uint16_t outline_circle = 1;
constexpr std::uint16_t solid_pattern = 0xFFFF;
constexpr std::uint16_t dashed_pattern = 0xF0F0;

constexpr std::array<double, month_count> months{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::array<double, month_count> visitors{310, 345, 420, 390, 480, 560, 640, 610, 520, 470, 430, 505};
constexpr std::array<double, month_count> target{350, 360, 380, 400, 420, 450, 480, 500, 500, 480, 460, 450};

// One text per x tick, 0 to 13: the two range ends stay blank.
constexpr std::array<const char*, month_count + 2> month_names{
    " ", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", " "};

void draw_chart()
{
    set_window_color(whole_screen, BLACK);
    set_plot_color(whole_screen, BLUE);
    set_axis_color(whole_screen, LIGHTBLUE);
    set_label_color(whole_screen, LIGHTGRAY);
    set_axis_title_style(whole_screen, SMALL_FONT, LIGHTGRAY, 4);
    set_frame_color(whole_screen, LIGHTBLUE);
    set_title_color(whole_screen, BLACK);
    set_border_style(whole_screen, 2);

    select_window(whole_screen);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, 700.0, 13.0, 200.0); // y from 700 at the top down to 200
    set_axis_cross(0.0, 200.0);               // x axis along the bottom edge
    set_x_ticks(1.0, 2);
    set_y_ticks(50.0, 2);
    draw_x_axis();
    draw_y_axis();
    draw_x_grid(1);
    draw_y_grid(2);
    draw_border();
    draw_title("Visitors per day, monthly average");
    label_y_axis(0, 2, nullptr);
    label_x_axis(1, 1, month_names.data());
    title_x_axis("Month", 12);
    title_y_axis("Visitors", 44);
}

// A key in the plot area's top-left corner, drawn with the same marker
// drawers the plot uses; they take screen pixels when the whole screen is
// the viewport, as it is between chart operations.
void draw_key()
{
    const int x = get_plot_left() + 16;
    const int y = get_plot_top() + 14;
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(LIGHTBLUE);
    bar3d(x - 8, y - 8, x + 150, y + 30, 0, 0);

    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(YELLOW);
    line(x, y, x + 30, y);
    marker_square(static_cast<std::int16_t>(x + 15), static_cast<std::int16_t>(y), YELLOW, 1);
    draw_text(static_cast<std::int16_t>(x + 42), static_cast<std::int16_t>(y - 4), DEFAULT_FONT, WHITE, 1, "Visitors");

    setlinestyle(USERBIT_LINE, dashed_pattern, NORM_WIDTH);
    setcolor(LIGHTGREEN);
    line(x, y + 20, x + 30, y + 20);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH); // the chart operations expect the solid style back
    marker_circle(static_cast<std::int16_t>(x + 15), static_cast<std::int16_t>(y + 20), LIGHTGREEN, 0);
    draw_text(static_cast<std::int16_t>(x + 42), static_cast<std::int16_t>(y + 16), DEFAULT_FONT, WHITE, 1, "Target");
}

} // namespace

int main()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (const int result = graphresult(); result != grOk) {
        std::fprintf(stderr, "line_markers: cannot open graphics: %s\n", grapherrormsg(result));
        return 1;
    }
    chart_init(); // also arranges for graphics to close at exit

    draw_chart();
    plot_line(months.data(), target.data(), month_count, LIGHTGREEN, dashed_pattern);
    plot_markers(months.data(), target.data(), month_count, LIGHTGREEN, outline_circle);
    plot_line(months.data(), visitors.data(), month_count, YELLOW, solid_pattern);
    plot_markers(months.data(), visitors.data(), month_count, YELLOW, filled_square);
    draw_key();

    getch();
    return 0;
}
