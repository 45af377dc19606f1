// The primitives one by one, each as time per pixel it draws (or per
// character for text): random lines, rectangles, a 50-point polygon fill,
// a filled ellipse, a pie slice, a circle, bitmap and stroked text, a
// flood fill of the whole screen, solid and patterned, and a polygon of
// 100,000 vertices whose edges all cross every row.
#include <graphics.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"

namespace plotshow::bench {
namespace {

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;
};

// Segments with both ends anywhere on the 640 x 480 screen, the same ones
// every run.
std::vector<Segment> random_segments(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> column(0, 639);
    std::uniform_int_distribution<int> row(0, 479);
    std::vector<Segment> segments(count);
    for (Segment& s : segments)
        s = {column(random), row(random), column(random), row(random)};
    return segments;
}

// A line writes one pixel per step along its longer axis, both ends
// included.
double line_pixels(const Segment& s)
{
    return static_cast<double>(std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)) + 1);
}

void primitive_lines(benchmark::State& state)
{
    reset_drawing();
    const std::vector<Segment> lines = random_segments(10000, 1);
    double pixels = 0;
    for (const Segment& s : lines)
        pixels += line_pixels(s);
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (const Segment& s : lines)
            line(s.x1, s.y1, s.x2, s.y2);
    });
    report_per_unit(state, "pixel", pixels);
}

void primitive_rectangles(benchmark::State& state)
{
    reset_drawing();
    const std::vector<Segment> corners = random_segments(1000, 2);
    double pixels = 0;
    for (const Segment& s : corners) {
        // Four edges, each a line of its own.
        const Segment top{s.x1, s.y1, s.x2, s.y1};
        const Segment side{s.x1, s.y1, s.x1, s.y2};
        pixels += 2 * line_pixels(top) + 2 * line_pixels(side);
    }
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (const Segment& s : corners)
            rectangle(s.x1, s.y1, s.x2, s.y2);
    });
    report_per_unit(state, "pixel", pixels);
}

// The same lines and rectangles in exclusive-or write mode, per pixel
// walked: the marks, then the pass over each call's bounds.
void primitive_lines_xor(benchmark::State& state)
{
    reset_drawing();
    setwritemode(XOR_PUT);
    const std::vector<Segment> lines = random_segments(10000, 1);
    double pixels = 0;
    for (const Segment& s : lines)
        pixels += line_pixels(s);
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (const Segment& s : lines)
            line(s.x1, s.y1, s.x2, s.y2);
    });
    setwritemode(COPY_PUT);
    report_per_unit(state, "pixel", pixels);
}

void primitive_rectangles_xor(benchmark::State& state)
{
    reset_drawing();
    setwritemode(XOR_PUT);
    const std::vector<Segment> corners = random_segments(1000, 2);
    double pixels = 0;
    for (const Segment& s : corners) {
        const Segment top{s.x1, s.y1, s.x2, s.y1};
        const Segment side{s.x1, s.y1, s.x1, s.y2};
        pixels += 2 * line_pixels(top) + 2 * line_pixels(side);
    }
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (const Segment& s : corners)
            rectangle(s.x1, s.y1, s.x2, s.y2);
    });
    setwritemode(COPY_PUT);
    report_per_unit(state, "pixel", pixels);
}

// A 320 x 240 image put over and over at one place, per pixel put.
void put_image(benchmark::State& state, int op)
{
    reset_drawing();
    setfillstyle(SLASH_FILL, YELLOW);
    bar(0, 0, 319, 239);
    std::vector<unsigned char> image(imagesize(0, 0, 319, 239));
    getimage(0, 0, 319, 239, image.data());
    for (auto _ : state) {
        putimage(160, 120, image.data(), op);
        benchmark::ClobberMemory();
    }
    report_per_unit(state, "pixel", 320.0 * 240.0);
}

void primitive_putimage_copy(benchmark::State& state) { put_image(state, COPY_PUT); }
void primitive_putimage_xor(benchmark::State& state) { put_image(state, XOR_PUT); }

// A star-shaped polygon of 50 points around the screen's centre, its
// radius drawn at random between 100 and 230 pixels; closed by fillpoly.
std::array<int, 100> fifty_point_polygon()
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> radius(100.0, 230.0);
    std::array<int, 100> points{};
    for (std::size_t i = 0; i < 50; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / 50.0;
        const double r = radius(random);
        points[2 * i] = 320 + static_cast<int>(std::lround(r * std::cos(angle)));
        points[2 * i + 1] = 240 - static_cast<int>(std::lround(r * std::sin(angle)));
    }
    return points;
}

// One shape drawn over and over in changing colours, per pixel it paints.
template <typename Draw>
void repeated_shape(benchmark::State& state, Draw draw)
{
    const long pixels = pixels_painted_by(draw);
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        setfillstyle(SOLID_FILL, color);
        draw();
    });
    report_per_unit(state, "pixel", static_cast<double>(pixels));
}

void primitive_fillpoly(benchmark::State& state)
{
    const std::array<int, 100> points = fifty_point_polygon();
    repeated_shape(state, [&] { fillpoly(50, points.data()); });
}

// 100,000 vertices going to and fro between the top and the bottom row
// across the screen, so every edge crosses every row: 48 million
// crossings a fill, per polygon.
void primitive_fillpoly_huge(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<int> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(static_cast<int>(static_cast<long long>(i) * 640 / count));
        points.push_back(i % 2 == 0 ? 0 : 479);
    }
    reset_drawing();
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        setfillstyle(SOLID_FILL, color);
        fillpoly(count, points.data());
    });
    report_per_unit(state, "polygon", 1);
}

void primitive_fillellipse(benchmark::State& state)
{
    repeated_shape(state, [] { fillellipse(320, 240, 200, 150); });
}

void primitive_pieslice(benchmark::State& state)
{
    repeated_shape(state, [] { pieslice(320, 240, 30, 300, 200); });
}

void primitive_circle(benchmark::State& state)
{
    repeated_shape(state, [] { circle(320, 240, 200); });
}

// Lines of text down the screen, per character drawn.
void text_lines(benchmark::State& state, int font, int size)
{
    reset_drawing();
    settextstyle(font, HORIZ_DIR, size);
    std::string text;
    for (char c = ' '; text.size() < 200; c = c == '~' ? ' ' : static_cast<char>(c + 1))
        text += c;
    // As many characters as fit across the screen.
    while (textwidth(text.c_str()) > getmaxx() + 1)
        text.pop_back();
    const int step = textheight(text.c_str()) + 2;
    const int rows = (getmaxy() + 1) / step;
    draw_in_turning_colours(state, [&](int color) {
        setcolor(color);
        for (int row = 0; row < rows; ++row)
            outtextxy(0, row * step, text.c_str());
    });
    report_per_unit(state, "char", static_cast<double>(text.size()) * rows);
}

void primitive_text_bitmap(benchmark::State& state) { text_lines(state, DEFAULT_FONT, 1); }
// The size of the chart library's value labels.
void primitive_text_small(benchmark::State& state) { text_lines(state, SMALL_FONT, 3); }

// The whole screen is one region: no pixel has the border colour, and the
// fill never paints it, so every fill covers all of it again. What is left
// on the screen is checked, so the figure is that of a whole fill.
void whole_screen_flood(benchmark::State& state, int pattern)
{
    reset_drawing();
    setfillstyle(pattern, RED);
    for (auto _ : state) {
        floodfill(320, 240, WHITE);
        benchmark::ClobberMemory();
    }
    if (!screen_shows_pattern(pattern, RED))
        state.SkipWithError("the fill did not cover the screen in its pattern");
    report_per_unit(state, "pixel", static_cast<double>(screen_pixels().size()));
}

void primitive_floodfill_solid(benchmark::State& state) { whole_screen_flood(state, SOLID_FILL); }
void primitive_floodfill_pattern(benchmark::State& state) { whole_screen_flood(state, SLASH_FILL); }

} // namespace

BENCHMARK(primitive_lines)->Name("primitive/line");
BENCHMARK(primitive_rectangles)->Name("primitive/rectangle");
BENCHMARK(primitive_fillpoly)->Name("primitive/fillpoly_50");
BENCHMARK(primitive_lines_xor)->Name("primitive/line_xor");
BENCHMARK(primitive_rectangles_xor)->Name("primitive/rectangle_xor");
BENCHMARK(primitive_putimage_copy)->Name("primitive/putimage_copy");
BENCHMARK(primitive_putimage_xor)->Name("primitive/putimage_xor");
BENCHMARK(primitive_fillellipse)->Name("primitive/fillellipse");
BENCHMARK(primitive_pieslice)->Name("primitive/pieslice");
BENCHMARK(primitive_circle)->Name("primitive/circle");
BENCHMARK(primitive_text_bitmap)->Name("primitive/text_font0");
BENCHMARK(primitive_text_small)->Name("primitive/text_font2");
BENCHMARK(primitive_floodfill_solid)->Name("primitive/floodfill_solid");
BENCHMARK(primitive_floodfill_pattern)->Name("primitive/floodfill_pattern4");
BENCHMARK(primitive_fillpoly_huge)->Name("primitive/fillpoly")->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace plotshow::bench
