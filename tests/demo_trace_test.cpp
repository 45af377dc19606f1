// The demonstration's whole run on 640 x 480, checked call by call in the
// graphics trace: the order in which the screens build their charts and
// the pixel numbers worked out for each chart by hand from the windows'
// layouts, ranges and data.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "program_run.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::plotshow_binary;
using plotshow::testing::ProgramRun;
using plotshow::testing::read_lines;
using plotshow::testing::run_program;
using plotshow::testing::ScratchFolder;

namespace {

// One expected trace line: exact text, or a pattern where the number is
// not worked out by hand (inner samples of the smooth curve).
struct Expected {
    std::string text;
    bool pattern = false;
};

std::string args(std::initializer_list<long long> values)
{
    std::string out;
    for (long long v : values) {
        if (!out.empty())
            out += ',';
        out += std::to_string(v);
    }
    return out;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The expected trace, written in the terms of the chart operations that
// produce it. Numbers come in as worked out, never computed here.
class ExpectedTrace {
public:
    std::vector<Expected> lines;

    void call(const std::string& name, std::initializer_list<long long> values)
    {
        lines.push_back({name + "(" + args(values) + ")"});
    }
    void exact(const std::string& text) { lines.push_back({text}); }
    void like(const std::string& regex) { lines.push_back({regex, true}); }

    // clear_window, clear_plot_area: the fill style, its colour, one bar.
    void fill_area(int pattern, int color, int l, int t, int r, int b)
    {
        call("setfillstyle", {pattern, color});
        call("setcolor", {color});
        call("bar", {l, t, r, b});
    }
    // draw_x_axis with outer ticks: line across the plot area on row,
    // then a tick three rows down at each column.
    void x_axis(int color, int row, int left, int right, std::initializer_list<int> columns)
    {
        call("setcolor", {color});
        call("setlinestyle", {0, 0, 1});
        call("line", {left, row, right, row});
        for (int x : columns) {
            call("moveto", {x, row});
            call("lineto", {x, row + 3});
        }
    }
    // draw_y_axis with outer ticks: three columns to the left.
    void y_axis(int color, int column, int top, int bottom, std::initializer_list<int> rows)
    {
        call("setcolor", {color});
        call("setlinestyle", {0, 0, 1});
        call("line", {column, top, column, bottom});
        for (int y : rows) {
            call("moveto", {column, y});
            call("lineto", {column - 3, y});
        }
    }
    void y_grid(int color, int left, int right, std::initializer_list<int> rows)
    {
        call("setlinestyle", {0, 0, 1});
        call("setcolor", {color});
        for (int y : rows)
            call("line", {left, y, right, y});
    }
    void x_grid(int color, int top, int bottom, std::initializer_list<int> columns)
    {
        call("setlinestyle", {0, 0, 1});
        call("setcolor", {color});
        for (int x : columns)
            call("line", {x, top, x, bottom});
    }
    void border(int color, int l, int t, int r, int b, bool twice)
    {
        call("setcolor", {color});
        call("rectangle", {l, t, r, b});
        if (twice)
            call("rectangle", {l + 2, t + 2, r - 2, b - 2});
    }
    // draw_title in the default title style: font 0 size 1, 8 rows high,
    // black text on a bar 13 rows deep.
    void title(int frame, int l, int t, int r, int centre, const std::string& text)
    {
        call("setfillstyle", {1, frame});
        call("setcolor", {frame});
        call("settextstyle", {0, 0, 1});
        exact("textheight(" + quoted(text) + ") = 8");
        call("bar", {l, t, r, t + 12});
        call("settextjustify", {1, 2});
        call("setcolor", {0});
        exact("outtextxy(" + args({centre, t + 2}) + "," + quoted(text) + ")");
    }
    void text_style(int font, int color, int size, int horizontal, int vertical)
    {
        call("settextstyle", {font, 0, size});
        call("setcolor", {color});
        call("settextjustify", {horizontal, vertical});
    }
    void out_text(int x, int y, const std::string& text)
    {
        exact("outtextxy(" + args({x, y}) + "," + quoted(text) + ")");
    }
    // label_y_axis: right-aligned on column, centred on each row.
    void y_labels(int font, int color, int size, int column, std::initializer_list<std::pair<int, const char*>> labels)
    {
        text_style(font, color, size, 2, 1);
        for (const auto& [y, text] : labels)
            out_text(column, y, text);
    }
    // label_x_axis: centred on each column, top on row.
    void x_labels(int font, int color, int size, int row, std::initializer_list<std::pair<int, const char*>> labels)
    {
        text_style(font, color, size, 1, 2);
        for (const auto& [x, text] : labels)
            out_text(x, row, text);
    }
    // title_y_axis: letters right-aligned on column x, the column's middle
    // letter on the plot area's middle row; heights as the platform gives
    // them in the axis-title style.
    void y_title(int font, int color, int size, int x, int middle, const std::string& text, int q_height,
                 const std::vector<int>& letter_heights)
    {
        text_style(font, color, size, 2, 1);
        exact("textheight(\"Q\") = " + std::to_string(q_height));
        int y = middle - q_height * static_cast<int>(text.size() / 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string letter(1, text[i]);
            out_text(x, y, letter);
            exact("textheight(" + quoted(letter) + ") = " + std::to_string(letter_heights[i]));
            y += letter_heights[i];
        }
    }
    void plot_viewport(int l, int t, int r, int b) { call("setviewport", {l, t, r, b, 1}); }
    void full_viewport()
    {
        exact("getmaxx() = 639");
        exact("getmaxy() = 479");
        call("setviewport", {0, 0, 639, 479, 1});
    }
    // draw_text: font, colour, size, left and top justified.
    void draw_text(int x, int y, int font, int color, int size, const std::string& text)
    {
        text_style(font, color, size, 0, 2);
        out_text(x, y, text);
    }
    void key() { exact("getch() = -1"); }
};

// Heights of the axis-title letters in a text style, from the platform.
struct TitleHeights {
    int q = 0;
    std::vector<int> letters;
};

TitleHeights measure_title(int font, int size, const std::string& text)
{
    GraphicsSession session;
    settextstyle(font, HORIZ_DIR, size);
    TitleHeights h;
    h.q = textheight("Q");
    for (char c : text) {
        const char letter[2] = {c, '\0'};
        h.letters.push_back(textheight(letter));
    }
    return h;
}

const char* const sales_title = "Sales in $";

// The three month-sales charts share their labels; only the place differs.
void month_labels(ExpectedTrace& e, int color, int label_column, int label_row, std::initializer_list<int> columns,
                  std::initializer_list<int> grid_rows)
{
    const int* r = grid_rows.begin();
    e.y_labels(2, color, 3, label_column,
               {{r[0], "    0.00"}, {r[1], " 3000.00"}, {r[2], " 6000.00"}, {r[3], " 9000.00"}});
    const int* c = columns.begin();
    e.x_labels(2, color, 3, label_row,
               {{c[0], " "}, {c[1], "JAN"}, {c[2], "FEB"}, {c[3], "MAR"}, {c[4], "APR"}, {c[5], " "}});
}

void chart_init_queries(ExpectedTrace& e)
{
    for (int i = 0; i < 20; ++i)
        e.exact("getmaxcolor() = 15");
    for (int i = 0; i < 10; ++i) {
        e.exact("getmaxx() = 639");
        e.exact("getmaxy() = 479");
    }
    e.exact("getmaxy() = 479");
}

// Window 6: red window, white plot area 60, 20 to 311, 199; light grey
// axes; black axis titles in font 0; four red bars.
void bar_chart(ExpectedTrace& e)
{
    e.fill_area(1, 4, 0, 0, 319, 239);
    e.fill_area(1, 15, 60, 20, 311, 199);
    e.x_axis(7, 200, 60, 311, {60, 110, 160, 211, 261, 312});
    e.y_axis(7, 60, 20, 199, {200, 182, 164, 145, 128, 110, 92, 74, 56, 38, 20});
    e.y_grid(7, 60, 311, {200, 145, 92, 38});
    e.title(15, 0, 0, 319, 159, "Sales");
    month_labels(e, 15, 55, 204, {60, 110, 160, 211, 261, 312}, {200, 145, 92, 38});
    e.text_style(0, 0, 1, 1, 2);
    e.out_text(185, 214, "Months");
    e.y_title(0, 0, 1, 10, 109, sales_title, 8, std::vector<int>(10, 8));
    e.plot_viewport(60, 20, 311, 199);
    for (auto [l, t, r] : {std::tuple{37, 135, 63}, {88, 161, 113}, {138, 90, 163}, {189, 43, 214}}) {
        e.call("setfillstyle", {4, 4});
        e.call("setcolor", {4});
        e.call("bar3d", {l, t, r, 179, 0, 0});
    }
    e.full_viewport();
}

// Window 7: blue window, black plot area 380, 20 to 631, 199, yellow title
// bar; a pie of radius 75 around (126, 90) of the plot area, slices 0-55,
// 55-79, 79-191 (exploded to (118, 84)) and 191-360 degrees, labels at the
// rim points of 27, 67, 135 and 275 degrees in the window's own label
// colour.
void pie_chart(ExpectedTrace& e)
{
    e.fill_area(1, 1, 320, 0, 639, 239);
    e.fill_area(1, 0, 380, 20, 631, 199);
    e.title(14, 320, 0, 639, 479, "Percentage");
    e.plot_viewport(380, 20, 631, 199);
    struct Slice {
        int color, x, y, start, end, middle, start_x, start_y, label_x, label_y;
        const char* label;
    };
    for (const Slice& s : {Slice{9, 126, 90, 0, 55, 27, 201, 90, 193, 56, "JAN"},
                           Slice{10, 126, 90, 55, 79, 67, 169, 29, 155, 21, "FEB"},
                           Slice{11, 118, 84, 79, 191, 135, 132, 10, 65, 31, "MAR"},
                           Slice{12, 126, 90, 191, 360, 275, 52, 104, 133, 165, "APR"}}) {
        e.call("setfillstyle", {4, s.color});
        e.call("setcolor", {s.color});
        e.call("pieslice", {s.x, s.y, s.start, s.end, 75});
        e.call("arc", {s.x, s.y, s.start, s.middle, 75});
        e.exact("getarccoords() = {" + args({s.x, s.y, s.start_x, s.start_y, s.label_x, s.label_y}) + "}");
        e.draw_text(s.label_x, s.label_y, 2, 15, 3, s.label);
    }
    e.full_viewport();
}

const std::initializer_list<std::pair<int, int>> month_points = {{50, 135}, {100, 161}, {151, 90}, {201, 43}};

// Window 8: green window, dark grey dotted plot area 60, 260 to 311, 439,
// grids both ways, single white border, yellow value labels, a yellow line
// of every other pixel and green filled diamonds.
void line_chart(ExpectedTrace& e, const TitleHeights& h)
{
    e.fill_area(1, 2, 0, 240, 319, 479);
    e.fill_area(11, 8, 60, 260, 311, 439);
    e.x_axis(15, 440, 60, 311, {60, 110, 160, 211, 261, 312});
    e.y_axis(15, 60, 260, 439, {440, 422, 404, 385, 368, 350, 332, 314, 296, 278, 260});
    e.y_grid(15, 60, 311, {440, 385, 332, 278});
    e.x_grid(15, 260, 439, {60, 110, 160, 211, 261, 312});
    e.border(15, 0, 240, 319, 479, false);
    e.title(15, 0, 240, 319, 159, "Sales");
    month_labels(e, 14, 55, 444, {60, 110, 160, 211, 261, 312}, {440, 385, 332, 278});
    e.text_style(2, 15, 3, 1, 2);
    e.out_text(185, 454, "Months");
    e.y_title(2, 15, 3, 10, 349, sales_title, h.q, h.letters);
    e.plot_viewport(60, 260, 311, 439);
    e.call("setlinestyle", {4, 43690, 1});
    e.call("setcolor", {14});
    e.call("moveto", {50, 135});
    e.call("lineto", {100, 161});
    e.call("lineto", {151, 90});
    e.call("lineto", {201, 43});
    e.call("setlinestyle", {0, 65535, 1});
    e.full_viewport();
    e.plot_viewport(60, 260, 311, 439);
    for (auto [x, y] : month_points) {
        e.call("setfillstyle", {1, 2});
        e.call("setcolor", {2});
        e.exact("fillpoly(5,[" + args({x, y - 4, x + 4, y, x, y + 4, x - 4, y, x, y - 4}) + "])");
    }
    e.full_viewport();
}

// Window 9: brown window, white plot area 380, 260 to 631, 439, double
// yellow border and title bar, a green smooth curve through the points
// and light green filled circles 9 wide and 7 high.
void curve_chart(ExpectedTrace& e, const TitleHeights& h)
{
    e.fill_area(1, 6, 320, 240, 639, 479);
    e.fill_area(1, 15, 380, 260, 631, 439);
    e.x_axis(15, 440, 380, 631, {380, 430, 480, 531, 581, 632});
    e.y_axis(15, 380, 260, 439, {440, 422, 404, 385, 368, 350, 332, 314, 296, 278, 260});
    e.border(14, 320, 240, 639, 479, true);
    e.title(14, 320, 240, 639, 479, "Sales");
    month_labels(e, 15, 375, 444, {380, 430, 480, 531, 581, 632}, {440, 385, 332, 278});
    e.text_style(2, 15, 3, 1, 2);
    e.out_text(505, 454, "Months");
    e.y_title(2, 15, 3, 330, 349, sales_title, h.q, h.letters);
    // Sixteen samples; the last, on the last point, is not drawn.
    e.plot_viewport(380, 260, 631, 439);
    e.call("setcolor", {2});
    e.call("moveto", {50, 135});
    for (int sample = 1; sample <= 14; ++sample) {
        if (sample == 4)
            e.call("lineto", {100, 160});
        else if (sample == 10)
            e.call("lineto", {149, 92});
        else if (sample == 14)
            e.call("lineto", {188, 47});
        else
            e.like(R"(lineto\(-?[0-9]+,-?[0-9]+\))");
    }
    e.full_viewport();
    e.plot_viewport(380, 260, 631, 439);
    for (auto [x, y] : month_points) {
        e.call("setcolor", {10});
        e.call("setfillstyle", {1, 10});
        e.call("fillellipse", {x, y, 4, 3});
    }
    e.full_viewport();
}

void bars_in_3d(ExpectedTrace& e)
{
    e.fill_area(1, 15, 60, 20, 311, 199);
    e.plot_viewport(60, 20, 311, 199);
    for (auto [l, t, r] : {std::tuple{37, 135, 63}, {88, 161, 113}, {138, 90, 163}, {189, 43, 214}}) {
        e.call("setfillstyle", {11, 4});
        e.call("setcolor", {3});
        e.call("bar3d", {l, t, r, 179, 10, 1});
    }
    e.full_viewport();
}

// Swatches 9 x 9 from (x0, y0), 15 rows apart, names 20 columns right.
void legend(ExpectedTrace& e, int x0, int y0)
{
    const char* const names[] = {"Store 1", "Store 2", "Store 3", "Store 4"};
    for (int i = 0; i < 4; ++i) {
        const int y = y0 + 15 * i;
        e.call("setfillstyle", {4, 9 + i});
        e.call("setcolor", {9 + i});
        e.call("bar3d", {x0, y, x0 + 8, y + 8, 0, 0});
        e.draw_text(x0 + 20, y, 0, 15, 1, names[i]);
    }
}

// Window 4 after the margins: plot area 60, 20 to 305, 379 (246 x 360),
// x 0 to 5, y 30000 to 0. Segment edges worked out from the running
// totals of each period's row.
void vertical_stacks(ExpectedTrace& e)
{
    e.fill_area(1, 0, 0, 0, 319, 479);
    e.fill_area(1, 0, 60, 20, 305, 379);
    e.x_axis(15, 380, 60, 305, {60, 109, 158, 207, 256, 306});
    e.y_axis(15, 60, 20, 379, {380, 320, 260, 200, 140, 80, 20});
    e.border(14, 0, 0, 319, 479, true);
    e.title(14, 0, 0, 319, 159, "Yearly Sales");
    e.y_labels(2, 15, 3, 55, {{380, "    0.00"}, {200, "15000.00"}, {20, "30000.00"}});
    e.x_labels(2, 15, 3, 384,
               {{60, " "}, {109, "JAN"}, {158, "FEB"}, {207, "MAR"}, {256, "APR"}, {306, " "}});
    e.plot_viewport(60, 20, 305, 379);
    struct Bar {
        int left, right, tops[4];
    };
    for (const Bar& b : {Bar{36, 61, {330, 317, 257, 166}}, Bar{86, 110, {342, 282, 251, 156}},
                         Bar{135, 159, {307, 283, 265, 193}}, Bar{184, 209, {264, 216, 192, 132}}}) {
        int base = 359;
        for (int j = 0; j < 4; ++j) {
            e.call("setfillstyle", {4, 9 + j});
            e.call("setcolor", {1 + j});
            e.call("bar3d", {b.left, b.tops[j], b.right, base, 15, j == 3 ? 1 : 0});
            base = b.tops[j];
        }
    }
    e.full_viewport();
    legend(e, 30, 419);
}

// Window 5 after the margins: plot area 380, 20 to 625, 379, x 0 to
// 30000, y 5 to 0. Each segment is a 3-D bar with a top face, flooded from
// 4 columns right of its start and 2 rows above its upper edge.
void horizontal_stacks(ExpectedTrace& e)
{
    e.fill_area(1, 0, 320, 0, 639, 479);
    e.fill_area(1, 0, 380, 20, 625, 379);
    e.x_axis(15, 380, 380, 625, {380, 421, 462, 503, 544, 585, 626});
    e.y_axis(15, 380, 20, 379, {380, 308, 236, 164, 92, 20});
    e.border(14, 320, 0, 639, 479, true);
    e.title(14, 320, 0, 639, 479, "Yearly Sales - Hist");
    e.x_labels(2, 15, 3, 384, {{380, "   +0.00"}, {503, "+15000.00"}, {626, "+30000.00"}});
    e.y_labels(2, 15, 3, 375,
               {{380, " "}, {308, "JAN"}, {236, "FEB"}, {164, "MAR"}, {92, "APR"}, {20, " "}});
    e.plot_viewport(380, 20, 625, 379);
    struct Bar {
        int high, low, ends[4];
    };
    for (const Bar& b : {Bar{270, 306, {20, 29, 70, 132}}, Bar{198, 234, {12, 53, 73, 139}},
                         Bar{125, 162, {36, 52, 64, 113}}, Bar{54, 90, {65, 98, 114, 155}}}) {
        int start = 0;
        for (int j = 0; j < 4; ++j) {
            e.call("setfillstyle", {4, 9 + j});
            e.call("setcolor", {1 + j});
            e.call("bar3d", {start, b.high, b.ends[j], b.low, 15, 1});
            e.call("floodfill", {start + 4, b.high - 2, 1 + j});
            start = b.ends[j];
        }
    }
    e.full_viewport();
    legend(e, 350, 419);
}

ExpectedTrace whole_run()
{
    const TitleHeights small = measure_title(SMALL_FONT, 3, sales_title);
    ExpectedTrace e;
    e.exact(R"(initgraph(9,2,"c:\\gfx\\drvs") = 0)");
    chart_init_queries(e);
    bar_chart(e);
    pie_chart(e);
    line_chart(e, small);
    curve_chart(e, small);
    e.key();
    bars_in_3d(e);
    e.key();
    e.call("cleardevice", {});
    vertical_stacks(e);
    horizontal_stacks(e);
    e.key();
    e.call("closegraph", {});
    return e;
}

bool matches(const Expected& expected, const std::string& actual)
{
    if (!expected.pattern)
        return expected.text == actual;
    return std::regex_match(actual, std::regex(expected.text));
}

std::string context(const std::vector<std::string>& trace, std::size_t at)
{
    std::string out;
    const std::size_t from = at >= 6 ? at - 6 : 0;
    for (std::size_t i = from; i < trace.size() && i < at + 4; ++i)
        out += (i == at ? "  > " : "    ") + std::to_string(i + 1) + ": " + trace[i] + "\n";
    return out;
}

TEST(DemoTrace, WholeRunAt640x480FollowsTheScreensCallForCall)
{
    ScratchFolder scratch;
    const std::string trace_path = scratch.file("trace.txt");
    const ProgramRun run =
        run_program({plotshow_binary, "18"}, {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace_path});
    ASSERT_TRUE(run.exited);
    const std::vector<std::string> trace = read_lines(trace_path);
    const ExpectedTrace expected = whole_run();

    const std::size_t n = std::min(trace.size(), expected.lines.size());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_TRUE(matches(expected.lines[i], trace[i]))
            << "trace line " << i + 1 << ": expected " << expected.lines[i].text << "\n" << context(trace, i);
    EXPECT_EQ(trace.size(), expected.lines.size()) << "trace and expectation differ in length after line " << n;
}

// The legends are placed from the window queries afresh on every screen
// size: 30 columns right of each half's left edge, 60 rows above its
// bottom, swatches 15 rows apart.
struct LegendCase {
    const char* mode;
    int left_x0, right_x0, y0;
};

class DemoLegend : public ::testing::TestWithParam<LegendCase> {};

TEST_P(DemoLegend, SwatchesStandAtTheWindowQueriesPlaces)
{
    const LegendCase c = GetParam();
    ScratchFolder scratch;
    const std::string trace_path = scratch.file("trace.txt");
    const ProgramRun run =
        run_program({plotshow_binary, c.mode}, {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace_path});
    ASSERT_TRUE(run.exited);
    std::vector<std::string> swatches;
    for (const std::string& line : read_lines(trace_path))
        if (line.starts_with("bar3d(") && line.ends_with(",0,0)"))
            swatches.push_back(line);
    std::vector<std::string> expected;
    for (int x0 : {c.left_x0, c.right_x0})
        for (int i = 0; i < 4; ++i) {
            const int y = c.y0 + 15 * i;
            expected.push_back("bar3d(" + args({x0, y, x0 + 8, y + 8, 0, 0}) + ")");
        }
    // The flat bars of the dashboard come first; the legends are the last
    // eight flat 3-D bars of the run.
    ASSERT_GE(swatches.size(), expected.size());
    const std::vector<std::string> last(swatches.end() - static_cast<std::ptrdiff_t>(expected.size()), swatches.end());
    EXPECT_EQ(last, expected);
}

// The case's own name, for the test listing and failure messages, in
// place of a byte dump of the record.
void PrintTo(const LegendCase& c, std::ostream* out) { *out << "mode" << c.mode; }

INSTANTIATE_TEST_SUITE_P(Modes, DemoLegend,
                         ::testing::Values(LegendCase{"18", 30, 350, 419}, LegendCase{"16", 30, 350, 289},
                                           LegendCase{"14", 30, 350, 139}, LegendCase{"4", 30, 190, 139}),
                         [](const ::testing::TestParamInfo<LegendCase>& case_info) {
                             return std::string("mode") + case_info.param.mode;
                         });

} // namespace
