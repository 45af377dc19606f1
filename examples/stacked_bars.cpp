// stacked_bars.cpp: five years of revenue, one stacked bar per year with a
// segment per region, and a legend that names the regions. The plot area
// is narrowed to leave room for the legend on the right.
//
// Build:  c++ -std=c++20 stacked_bars.cpp $(pkg-config --cflags --libs plotshow) -o stacked_bars
// Run:    ./stacked_bars                      (a window, or screen-1.png when headless)
//         GRAPHICS_DEVICE=png ./stacked_bars  (always screen-1.png in the current folder)
#include <chart.h>
#include <graphics.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::int16_t whole_screen = 0;
constexpr std::size_t year_count = 5;
constexpr std::size_t region_count = 4;

constexpr std::array<double, year_count> years{1, 2, 3, 4, 5};

// Revenue in millions, one row per year, regions from the base upward.
constexpr std::array<std::array<double, region_count>, year_count> revenue{{
    {6.5, 4.0, 3.5, 2.0},
    {7.0, 4.5, 4.5, 3.0},
    {8.0, 5.5, 4.0, 4.5},
    {8.5, 6.0, 5.5, 6.0},
    {9.5, 7.0, 6.0, 8.0},
}};

constexpr std::array<const char*, region_count> region_names{"North", "South", "East", "West"};

// One text per x tick, 0 to 6: the two range ends stay blank.
constexpr std::array<const char*, year_count + 2> year_names{" ", "2020", "2021", "2022", "2023", "2024", " "};

// Segment j of every bar: light fill, darker outline for its 3-D edges.
constexpr std::array<BarStyle, region_count> region_styles{{
    {LIGHTBLUE, BLUE, SOLID_FILL},
    {LIGHTGREEN, GREEN, SOLID_FILL},
    {YELLOW, BROWN, SOLID_FILL},
    {LIGHTRED, RED, SOLID_FILL},
}};

void draw_chart()
{
    set_window_color(whole_screen, DARKGRAY);
    set_plot_color(whole_screen, BLACK);
    set_axis_color(whole_screen, LIGHTGRAY);
    set_label_color(whole_screen, WHITE);
    set_axis_title_style(whole_screen, DEFAULT_FONT, WHITE, 1);
    set_title_font(whole_screen, DEFAULT_FONT, 2);
    set_frame_color(whole_screen, LIGHTCYAN);
    set_title_color(whole_screen, BLACK);
    // Title bar of the larger font, and a column on the right for the legend.
    set_plot_margins(whole_screen, 0, 12, -120, 0);

    select_window(whole_screen);
    clear_window();
    clear_plot_area();
    set_axis_ranges(0.0, 40.0, 6.0, 0.0);
    set_x_ticks(1.0, 2);
    set_y_ticks(5.0, 2);
    draw_x_axis();
    draw_y_axis();
    draw_y_grid(1);
    draw_border();
    draw_title("Revenue by region");
    label_y_axis(0, 1, nullptr);
    label_x_axis(1, 1, year_names.data());
    title_x_axis("Year", 14);
    title_y_axis("Millions", 40);
}

void draw_stacks()
{
    std::array<const double*, year_count> rows{};
    for (std::size_t i = 0; i < year_count; ++i)
        rows[i] = revenue[i].data();
    plot_stacked_bars(years.data(), rows.data(), year_count, region_count, 0.3, 12, region_styles.data());
}

// Swatches and names in the column right of the plot area, top segment
// first so the legend reads in the order the stack shows.
void draw_legend()
{
    const int x = get_plot_right() + 24;
    int y = get_plot_top() + 20;
    for (std::size_t k = region_count; k-- > 0;) {
        const BarStyle& s = region_styles[k];
        setfillstyle(s.pattern, s.fill_color);
        setcolor(s.outline_color);
        bar3d(x, y, x + 14, y + 14, 4, 1);
        draw_text(static_cast<std::int16_t>(x + 28), static_cast<std::int16_t>(y + 3), DEFAULT_FONT, WHITE, 1,
                  region_names[k]);
        y += 26;
    }
}

} // namespace

int main()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (const int result = graphresult(); result != grOk) {
        std::fprintf(stderr, "stacked_bars: cannot open graphics: %s\n", grapherrormsg(result));
        return 1;
    }
    chart_init(); // also arranges for graphics to close at exit

    draw_chart();
    draw_stacks();
    draw_legend();

    getch();
    return 0;
}
