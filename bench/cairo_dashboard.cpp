/*
 * Draws four sales charts, one to each 320 x 240 quarter, from fixed pixel positions, then paints
 * the first chart's plot area again with bars that have depth. Positions add up from the quarter's
 * corner, the plot area's offset and the point within it, and small helpers turn inclusive pixel
 * numbers into cairo's edge and centre coordinates. The helpers draw with whatever source, dash
 * and font size the context holds, so a chart sets these before it calls them, and later shapes
 * cover earlier ones. Antialiasing, line width and font face are set once around all the charts.
 */
#include "cairo_dashboard.h"

#include <array>
#include <cstdint>

namespace plotshow::bench {
namespace {

// ---- Colours and fill patterns -------------------------------------------

enum Colour : std::uint8_t {
    // The order matters: each value is an index into palette.
    black, blue, green, cyan, red, magenta, brown, light_gray,
    dark_gray, light_blue, light_green, light_cyan, light_red, light_magenta, yellow, white
};

// Entries are 0xRRGGBB, which is also how an RGB24 surface holds a pixel in a 32-bit word, so
// set_pattern can store them unchanged.
constexpr std::array<std::uint32_t, 16> palette{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// 8 x 8 patterns, one byte per row, top bit leftmost.
using Pattern = std::array<std::uint8_t, 8>;
constexpr Pattern slash{0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70};
constexpr Pattern close_dots{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

void set_colour(cairo_t* cr, Colour c)
{
    const std::uint32_t rgb = palette[c];
    // Cairo takes channels from 0 to 1: brown, 0xAA5500, becomes 170/255, 85/255 and 0.
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A repeating 8 x 8 source of the pattern's bits in colour over black,
// fixed to the screen like the interface's patterns.
void set_pattern(cairo_t* cr, const Pattern& pattern, Colour c)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, or
    // it may go on using what it held before.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < 8; ++y) {
        // The stride counts bytes, so the row's offset is added before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x)
            row[x] = (pattern[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? palette[c] : 0;
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    // Nearest sampling keeps every tile pixel either the colour or black, with no blending between
    // neighbours.
    cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, source);
    // The context holds a reference to the pattern, and the pattern one to the tile, so both live
    // on until another source replaces them.
    cairo_pattern_destroy(source);
    cairo_surface_destroy(tile);
}

// ---- Shapes in the interface's pixel terms -------------------------------

// The pixels x0..x1, y0..y1 inclusive.
void fill_box(cairo_t* cr, int x0, int y0, int x1, int y1)
{
    // Both ends are included, hence the + 1: columns 0 to 319 make a width of 320.
    cairo_rectangle(cr, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    cairo_fill(cr);
}

// A one-pixel line through the centres of both end pixels.
void line(cairo_t* cr, int x0, int y0, int x1, int y1)
{
    // Pixel n covers n to n + 1, so a stroke of width 1 along n + 0.5 fills just that row or
    // column. On whole numbers it would straddle two.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
}

void outline_box(cairo_t* cr, int x0, int y0, int x1, int y1)
{
    // The path runs through pixel centres, so the size has no + 1 as in fill_box; half the line
    // width on either side brings the outline to the same outer edge.
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, x1 - x0, y1 - y0);
    cairo_stroke(cr);
}

enum class Across { left, centre, right };
enum class Down { top, centre };

// Text with capitals about 7 pixels high, as the 8-pixel cells of the
// interface's text hold them, placed as the interface justifies it.
void text(cairo_t* cr, int x, int y, const char* s, Across across, Down down)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s, &extents);
    double left = x;
    // The advance counts the padding spaces in labels such as " 3000.00", which the inked width
    // would leave out.
    if (across == Across::centre)
        left -= extents.x_advance / 2;
    else if (across == Across::right)
        left -= extents.x_advance;
    // The baseline is the lower edge of the capitals: with Down::top they fill about rows y to y +
    // 6, with Down::centre about y - 3 to y + 3.
    const double baseline = down == Down::top ? y + 7 : y + 4;
    cairo_move_to(cr, left, baseline);
    cairo_show_text(cr, s);
}

// ---- The charts ------------------------------------------------------------

// A chart's quarter of the screen: its corner, the colours of its parts.
struct Quarter {
    int left;
    int top;
    Colour window;
    Colour title_bar;
};

// The plot area inside a quarter, in the quarter's pixels.
constexpr int plot_left = 60;
// All four limits are inclusive, so the area is 252 x 180 pixels and its last row is 179 counted
// from its own top, where the bars end.
constexpr int plot_top = 20;
constexpr int plot_right = 311;
constexpr int plot_bottom = 199;

// Tick positions of the month axes, in the quarter's pixels.
constexpr std::array<int, 6> month_ticks{60, 110, 160, 211, 261, 312};
constexpr std::array<int, 11> sales_ticks{200, 182, 164, 145, 128, 110, 92, 74, 56, 38, 20};
// Every third entry of sales_ticks, which puts the ticks between labels 1000 apart. The entries
// pair by index with sales_labels, so the two arrays must keep the same length.
constexpr std::array<int, 4> labelled_sales_ticks{200, 145, 92, 38};
constexpr std::array<const char*, 4> sales_labels{"    0.00", " 3000.00", " 6000.00", " 9000.00"};
// Pairs by index with month_ticks; the blanks stand at the two ends of the axis, which have ticks
// but no month.
constexpr std::array<const char*, 6> month_labels{" ", "JAN", "FEB", "MAR", "APR", " "};
constexpr const char* vertical_title = "Sales in $";

// The month values as points in the plot area's pixels.
constexpr std::array<std::array<int, 2>, 4> month_points{{{50, 135}, {100, 161}, {151, 90}, {201, 43}}};
// The bars' rectangles in the plot area's pixels.
constexpr std::array<std::array<int, 4>, 4> month_bars{
    {{37, 135, 63, 179}, {88, 161, 113, 179}, {138, 90, 163, 179}, {189, 43, 214, 179}}};

void window_and_title(cairo_t* cr, const Quarter& q, const char* title)
{
    set_colour(cr, q.window);
    fill_box(cr, q.left, q.top, q.left + 319, q.top + 239);
    set_colour(cr, q.title_bar);
    // The bar covers the top 13 rows of the window just filled, so it has to come second.
    fill_box(cr, q.left, q.top, q.left + 319, q.top + 12);
    set_colour(cr, black);
    cairo_set_font_size(cr, 10);
    text(cr, q.left + 159, q.top + 2, title, Across::centre, Down::top);
}

// The axis colour also serves the ticks and grid lines, and titles serves both axis titles.
struct AxesLook {
    Colour axis;
    Colour labels;
    Colour titles;
    bool y_grid;
    bool x_grid;
};

// Draws over the plot area, so the caller must fill that first or the grid and the vertical axis
// would be covered.
void month_sales_axes(cairo_t* cr, const Quarter& q, const AxesLook& look)
{
    const int x = q.left;
    const int y = q.top;
    set_colour(cr, look.axis);
    // The horizontal axis lies one row below the plot area, at row 200, and its ticks reach down
    // to row 203. The vertical axis lies on the area's first column, with ticks reaching 3 pixels
    // to the left.
    line(cr, x + plot_left, y + plot_bottom + 1, x + plot_right, y + plot_bottom + 1);
    for (const int tick : month_ticks)
        line(cr, x + tick, y + plot_bottom + 1, x + tick, y + plot_bottom + 4);
    line(cr, x + plot_left, y + plot_top, x + plot_left, y + plot_bottom);
    for (const int tick : sales_ticks)
        line(cr, x + plot_left, y + tick, x + plot_left - 3, y + tick);
    if (look.y_grid)
        for (const int tick : labelled_sales_ticks)
            line(cr, x + plot_left, y + tick, x + plot_right, y + tick);
    if (look.x_grid)
        for (const int tick : month_ticks)
            line(cr, x + tick, y + plot_top, x + tick, y + plot_bottom);

    cairo_set_font_size(cr, 10);
    set_colour(cr, look.labels);
    for (std::size_t i = 0; i < labelled_sales_ticks.size(); ++i)
        text(cr, x + 55, y + labelled_sales_ticks[i], sales_labels[i], Across::right, Down::centre);
    for (std::size_t i = 0; i < month_ticks.size(); ++i)
        text(cr, x + month_ticks[i], y + plot_bottom + 5, month_labels[i], Across::centre, Down::top);
    set_colour(cr, look.titles);
    text(cr, x + 185, y + 214, "Months", Across::centre, Down::top);
    // The title reads downwards, one letter every 8 pixels: "S" is centred on row 69 and the "$"
    // at index 9 on row 69 + 72 = 141. The two-character array gives text() a terminated string
    // for each letter.
    for (int i = 0; vertical_title[i] != '\0'; ++i) {
        const char letter[2] = {vertical_title[i], '\0'};
        text(cr, x + 10, y + 69 + 8 * i, letter, Across::right, Down::centre);
    }
}

void plot_area(cairo_t* cr, const Quarter& q)
{
    // Fills with the current source, a colour or a pattern, which the caller sets beforehand.
    fill_box(cr, q.left + plot_left, q.top + plot_top, q.left + plot_right, q.top + plot_bottom);
}

constexpr Quarter bars_quarter{0, 0, red, white};
constexpr Quarter pie_quarter{320, 0, blue, yellow};
constexpr Quarter line_quarter{0, 240, green, white};
constexpr Quarter curve_quarter{320, 240, brown, yellow};

void bar_chart(cairo_t* cr)
{
    const Quarter& q = bars_quarter;
    window_and_title(cr, q, "Sales");
    set_colour(cr, white);
    plot_area(cr, q);
    month_sales_axes(cr, q, AxesLook{light_gray, white, black, true, false});
    const int x = q.left + plot_left;
    const int y = q.top + plot_top;
    for (const auto& [x0, y0, x1, y1] : month_bars) {
        // Set anew for each bar, because the outline's colour replaces the pattern as the source.
        set_pattern(cr, slash, red);
        fill_box(cr, x + x0, y + y0, x + x1, y + y1);
        set_colour(cr, red);
        outline_box(cr, x + x0, y + y0, x + x1, y + y1);
    }
}

// A pie slice from angle start to end (degrees counter-clockwise from 3
// o'clock) about the centre, filled in the pattern and outlined.
void slice(cairo_t* cr, int cx, int cy, int start, int end, Colour c)
{
    constexpr double radians = 3.14159265358979323846 / 180;
    constexpr int radius = 75;
    // Starting at the centre makes the arc's call add the first radius; closing the path adds the
    // second.
    cairo_move_to(cr, cx + 0.5, cy + 0.5);
    // Cairo's angles grow clockwise on a downward y axis, so both are negated and the arc runs the
    // negative way: 0 to 55 becomes 0 to -55 degrees, up from 3 o'clock.
    cairo_arc_negative(cr, cx + 0.5, cy + 0.5, radius, -start * radians, -end * radians);
    cairo_close_path(cr);
    set_pattern(cr, slash, c);
    // Keeps the path so that the outline can follow it in the plain colour.
    cairo_fill_preserve(cr);
    set_colour(cr, c);
    cairo_stroke(cr);
}

void pie_chart(cairo_t* cr)
{
    const Quarter& q = pie_quarter;
    window_and_title(cr, q, "Percentage");
    set_colour(cr, black);
    plot_area(cr, q);
    const int x = q.left + plot_left;
    const int y = q.top + plot_top;
    struct Slice {
        int cx, cy, start, end;
        Colour colour;
        int label_x, label_y;
        const char* label;
    };
    // Each slice starts at the angle where the one before ends, from 0 round to 360. MAR has its
    // centre 8 pixels left and 6 up from the others, so it stands out of the pie.
    constexpr std::array<Slice, 4> slices{{{126, 90, 0, 55, light_blue, 193, 56, "JAN"},
                                           {126, 90, 55, 79, light_green, 155, 21, "FEB"},
                                           {118, 84, 79, 191, light_cyan, 65, 31, "MAR"},
                                           {126, 90, 191, 360, light_red, 133, 165, "APR"}}};
    cairo_set_font_size(cr, 10);
    for (const Slice& s : slices) {
        slice(cr, x + s.cx, y + s.cy, s.start, s.end, s.colour);
        // The slice leaves its own colour as the source, so the label needs white set again.
        set_colour(cr, white);
        text(cr, x + s.label_x, y + s.label_y, s.label, Across::left, Down::top);
    }
}

void line_chart(cairo_t* cr)
{
    const Quarter& q = line_quarter;
    window_and_title(cr, q, "Sales");
    set_pattern(cr, close_dots, dark_gray);
    plot_area(cr, q);
    month_sales_axes(cr, q, AxesLook{white, yellow, white, true, true});
    set_colour(cr, white);
    outline_box(cr, q.left, q.top, q.left + 319, q.top + 239);
    const int x = q.left + plot_left;
    const int y = q.top + plot_top;
    // Every other pixel of the line drawn.
    constexpr double dash[] = {1.0, 1.0};
    cairo_set_dash(cr, dash, 2, 0);
    set_colour(cr, yellow);
    // The loop starts with this same point again, which adds no length to the line.
    cairo_move_to(cr, x + month_points[0][0] + 0.5, y + month_points[0][1] + 0.5);
    for (const auto& [px, py] : month_points)
        cairo_line_to(cr, x + px + 0.5, y + py + 0.5);
    cairo_stroke(cr);
    // Back to solid strokes, or the marker outlines and everything stroked after them would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    set_colour(cr, green);
    for (const auto& [px, py] : month_points) {
        // A diamond reaching 4 pixels each way: the point 50, 135 has corners at 50, 131, then 54,
        // 135, then 50, 139 and 46, 135.
        cairo_move_to(cr, x + px + 0.5, y + py - 4 + 0.5);
        cairo_line_to(cr, x + px + 4 + 0.5, y + py + 0.5);
        cairo_line_to(cr, x + px + 0.5, y + py + 4 + 0.5);
        cairo_line_to(cr, x + px - 4 + 0.5, y + py + 0.5);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
}

void curve_chart(cairo_t* cr)
{
    const Quarter& q = curve_quarter;
    window_and_title(cr, q, "Sales");
    set_colour(cr, white);
    plot_area(cr, q);
    month_sales_axes(cr, q, AxesLook{white, white, white, false, false});
    set_colour(cr, yellow);
    outline_box(cr, q.left, q.top, q.left + 319, q.top + 239);
    // Two pixels inside the first outline, which leaves a one-pixel gap and makes a double frame.
    outline_box(cr, q.left + 2, q.top + 2, q.left + 317, q.top + 237);
    const int x = q.left + plot_left;
    const int y = q.top + plot_top;
    // The smooth curve through the months as the chart samples it.
    constexpr std::array<std::array<int, 2>, 15> curve{{{50, 135}, {64, 150}, {78, 159}, {89, 162}, {100, 160},
                                                        {109, 155}, {118, 146}, {126, 134}, {134, 121}, {141, 106},
                                                        {149, 92}, {158, 78}, {167, 65}, {177, 54}, {188, 47}}};
    set_colour(cr, green);
    cairo_move_to(cr, x + curve[0][0] + 0.5, y + curve[0][1] + 0.5);
    for (const auto& [px, py] : curve)
        cairo_line_to(cr, x + px + 0.5, y + py + 0.5);
    cairo_stroke(cr);
    set_colour(cr, light_green);
    for (const auto& [px, py] : month_points) {
        cairo_save(cr);
        cairo_translate(cr, x + px + 0.5, y + py + 0.5);
        // The unit circle becomes an ellipse reaching 4 pixels sideways and 3 up and down.
        cairo_scale(cr, 4, 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
        // The path is not part of the saved state, so the ellipse survives the restore, while the
        // shift and scale are gone before the next marker adds its own.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// The bars again with a depth of 10 pixels: the front in close dots, the
// top and side outlined.
void bars_in_3d(cairo_t* cr)
{
    const Quarter& q = bars_quarter;
    set_colour(cr, white);
    // Wipes the flat bars, the grid and the vertical axis line inside the plot area; the title,
    // labels and horizontal axis outside it stay. This must therefore run after bar_chart.
    plot_area(cr, q);
    const int x = q.left + plot_left;
    const int y = q.top + plot_top;
    constexpr int depth = 10;
    // Integer division: 30 / 4 gives a rise of 7 pixels.
    constexpr int rise = depth * 3 / 4;
    for (const auto& [x0, y0, x1, y1] : month_bars) {
        set_pattern(cr, close_dots, red);
        fill_box(cr, x + x0, y + y0, x + x1, y + y1);
        set_colour(cr, cyan);
        outline_box(cr, x + x0, y + y0, x + x1, y + y1);
        // One open path goes up from the front's top left corner, along the back of the top, down
        // the back of the side and in to the front's bottom right corner. For the first bar it
        // starts at 37, 135 and goes to 47, 128.
        cairo_move_to(cr, x + x0 + 0.5, y + y0 + 0.5);
        cairo_line_to(cr, x + x0 + depth + 0.5, y + y0 - rise + 0.5);
        cairo_line_to(cr, x + x1 + depth + 0.5, y + y0 - rise + 0.5);
        cairo_line_to(cr, x + x1 + depth + 0.5, y + y1 - rise + 0.5);
        cairo_line_to(cr, x + x1 + 0.5, y + y1 + 0.5);
        // A second piece of the same path: the edge where the top meets the side.
        cairo_move_to(cr, x + x1 + 0.5, y + y0 + 0.5);
        cairo_line_to(cr, x + x1 + depth + 0.5, y + y0 - rise + 0.5);
        cairo_stroke(cr);
    }
}

} // namespace

void draw_cairo_dashboard(cairo_t* cr)
{
    // The matching restore undoes the font, line width, antialiasing and source set in between, so
    // the caller can draw repeatedly on one context.
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    // Text has its own antialiasing setting, which cairo_set_antialias does not touch.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    // The context has taken a copy, so the options can go at once.
    cairo_font_options_destroy(options);
    bar_chart(cr);
    pie_chart(cr);
    line_chart(cr);
    curve_chart(cr);
    bars_in_3d(cr);
    cairo_restore(cr);
}

} // namespace plotshow::bench
