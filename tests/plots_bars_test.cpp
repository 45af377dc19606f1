// Flat, 3-D and stacked bar plots: the calls they make, in order, with the
// exact edges and flood-fill seeds, and the pixels they leave.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot_support.h"

namespace {

using namespace plotshow::testing;

const auto& months = example_months;
const auto& sales = example_sales;

using BarPlot = ExampleWindowTest;

// ---- Flat and 3-D bars ------------------------------------------------

TEST_F(BarPlot, WorkedExampleGivesTheBarsInOrderWithStylesSetBeforeEach)
{
    struct Case {
        const char* name;
        void (*plot)();
        std::string style;
        std::string outline;
        std::string faces;
    };
    const Case cases[] = {
        {"flat", [] { plot_bars(months, sales, 4, 0.25, 4, 1, 2); }, "setfillstyle(2,4)", "setcolor(1)", "0,0)"},
        {"3-D", [] { plot_bars_3d(months, sales, 4, 0.25, 12, 14, 10, 9); }, "setfillstyle(9,12)", "setcolor(14)", "10,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> body;
        for (const char* edges : {"37,135,63,179,", "88,161,113,179,", "138,90,163,179,", "189,43,214,179,"}) {
            body.push_back(c.style);
            body.push_back(c.outline);
            body.push_back(std::string("bar3d(") + edges + c.faces);
        }
        EXPECT_EQ(trace_of(c.plot), on_example_plot_area(body));
    }
}

TEST_F(BarPlot, NoBarsReadsNothingAndGivesTheScreenBack)
{
    EXPECT_EQ(trace_of([] { plot_bars(nullptr, nullptr, 0, 0.25, 4, 1, 1); }), on_example_plot_area({}));
    EXPECT_EQ(trace_of([] { plot_bars_3d(nullptr, nullptr, 0, 0.25, 4, 1, 5, 1); }), on_example_plot_area({}));
}

// Bars rise from the plot area's bottom row whatever y_bottom is; a value
// at y_bottom maps one row below it.
TEST_F(BarPlot, BarsRiseFromTheBottomRowOfThePlotArea)
{
    set_axis_ranges(0, 10000, 5, 2000);
    const double x[] = {1, 2};
    const double y[] = {2000, 6000};
    EXPECT_EQ(lines_starting(trace_of([&] { plot_bars(x, y, 2, 0.25, 4, 1, 1); }), "bar3d("),
              (std::vector<std::string>{"bar3d(37,180,63,179,0,0)", "bar3d(88,90,113,179,0,0)"}));
}

TEST_F(BarPlot, BarAtYBottomShowsOnlyTheBottomRow)
{
    fill_screen(0);
    const double x[] = {1};
    const double y[] = {0};
    plot_bars(x, y, 1, 0.25, 4, 4, 1);
    EXPECT_EQ(pixels_inside_not(97, 199, 123, 199, 4), 0) << screen_text(95, 195, 125, 201);
    EXPECT_EQ(pixels_outside_not(97, 199, 123, 199, 0), 0) << screen_text(95, 195, 125, 201);
}

// The second bar's fill covers the first bar's right outline where they
// overlap: bars are drawn in array order.
TEST_F(BarPlot, LaterBarCoversAnEarlierOverlappingOne)
{
    fill_screen(0);
    const double x[] = {1, 1.4};
    const double y[] = {5000, 5000};
    plot_bars(x, y, 2, 0.25, 4, 1, 1);
    // First bar columns 97 to 123, second 117 to 143 (screen), rows 110 to 199.
    EXPECT_EQ(screen_pixel(97, 150), 1u) << "first bar's left outline";
    EXPECT_EQ(screen_pixel(123, 150), 4u) << screen_text(115, 145, 145, 155);
    EXPECT_EQ(screen_pixel(143, 150), 1u) << "second bar's right outline";
}

// Whatever lies beyond the plot area is cut at its edges: here the top
// face of a bar reaching the top row and the right part of a bar past the
// last column.
TEST_F(BarPlot, BarsAreClippedToThePlotArea)
{
    fill_screen(5);
    const double x[] = {2, 5};
    const double y[] = {10000, 6000};
    plot_bars_3d(x, y, 2, 0.5, 4, 1, 15, 1);
    EXPECT_EQ(pixels_outside_not(60, 20, 311, 199, 5), 0);
    EXPECT_EQ(screen_pixel(160, 20), 1u) << "the first bar's top edge on the top row";
    EXPECT_EQ(screen_pixel(311, 150), 4u) << "the second bar's fill up to the last column";
}

// ---- Stacked bars -----------------------------------------------------

const double store_sales[] = {2500, 1050.25, 5000, 7560};
const double* const one_bar[] = {store_sales};
const BarStyle store_styles[] = {{9, 1, 4}, {10, 2, 4}, {11, 3, 4}, {12, 4, 4}};

// Styles j: fill j + 9, outline j + 1, pattern 4.
std::vector<std::string> segment_style(int j)
{
    return {"setfillstyle(4," + std::to_string(j + 9) + ")", "setcolor(" + std::to_string(j + 1) + ")"};
}

TEST_F(BarPlot, StackedBarsWorkedExampleStacksFromTheBottomWithATopOnTheLast)
{
    set_axis_ranges(0, 30000, 5, 0);
    const double x[] = {1};
    std::vector<std::string> body;
    const char* calls[] = {"bar3d(37,165,63,179,15,0)", "bar3d(37,158,63,165,15,0)", "bar3d(37,128,63,158,15,0)",
                           "bar3d(37,83,63,128,15,1)"};
    for (int j = 0; j < 4; ++j) {
        for (const std::string& line : segment_style(j))
            body.push_back(line);
        body.push_back(calls[j]);
    }
    EXPECT_EQ(trace_of([&] { plot_stacked_bars(x, one_bar, 1, 4, 0.25, 15, store_styles); }),
              on_example_plot_area(body));
}

TEST_F(BarPlot, StackedHbarsWorkedExampleGivesEverySegmentATopAndAFloodSeed)
{
    set_axis_ranges(0, 5, 30000, 0);
    const double y[] = {1};
    std::vector<std::string> body;
    const char* calls[][2] = {{"bar3d(0,135,21,153,15,1)", "floodfill(4,133,1)"},
                              {"bar3d(21,135,29,153,15,1)", "floodfill(25,133,2)"},
                              {"bar3d(29,135,71,153,15,1)", "floodfill(33,133,3)"},
                              {"bar3d(71,135,135,153,15,1)", "floodfill(75,133,4)"}};
    for (int j = 0; j < 4; ++j) {
        for (const std::string& line : segment_style(j))
            body.push_back(line);
        body.push_back(calls[j][0]);
        body.push_back(calls[j][1]);
    }
    EXPECT_EQ(trace_of([&] { plot_stacked_hbars(y, one_bar, 1, 4, 0.25, 15, store_styles); }),
              on_example_plot_area(body));
}

// No segments: no segment value and no style is read (the pointers are
// null), nothing is drawn.
TEST_F(BarPlot, StacksWithoutBarsOrSegmentsDrawNothing)
{
    const double positions[] = {1, 2};
    const double* const no_values[] = {nullptr, nullptr};
    EXPECT_EQ(trace_of([&] { plot_stacked_bars(positions, no_values, 2, 0, 0.25, 15, nullptr); }),
              on_example_plot_area({}));
    EXPECT_EQ(trace_of([&] { plot_stacked_hbars(positions, no_values, 2, 0, 0.25, 15, nullptr); }),
              on_example_plot_area({}));
    EXPECT_EQ(trace_of([] { plot_stacked_bars(nullptr, nullptr, 0, 4, 0.25, 15, store_styles); }),
              on_example_plot_area({}));
    EXPECT_EQ(trace_of([] { plot_stacked_hbars(nullptr, nullptr, 0, 4, 0.25, 15, store_styles); }),
              on_example_plot_area({}));
}

// Every bar restarts at style 0 and at the base; a zero segment has no
// length and the next one starts where it is. A single vertical segment is
// the last one and gets the top face.
TEST_F(BarPlot, StacksRestartPerBarAndZeroSegmentsHaveNoLength)
{
    set_axis_ranges(0, 30000, 5, 0);
    const double x[] = {1, 2};
    const double first[] = {3000, 0, 4500};
    const double second[] = {1500, 1500, 0};
    const double* const bars[] = {first, second};
    EXPECT_EQ(lines_starting(trace_of([&] { plot_stacked_bars(x, bars, 2, 3, 0.25, 5, store_styles); }), "bar3d("),
              (std::vector<std::string>{"bar3d(37,162,63,179,5,0)", "bar3d(37,162,63,162,5,0)",
                                        "bar3d(37,135,63,162,5,1)", "bar3d(88,171,113,179,5,0)",
                                        "bar3d(88,162,113,171,5,0)", "bar3d(88,162,113,162,5,1)"}));
    const double single[] = {15000};
    const double* const single_bar[] = {single};
    const auto lines = trace_of([&] { plot_stacked_bars(x, single_bar, 1, 1, 0.25, 5, store_styles); });
    EXPECT_EQ(lines_starting(lines, "bar3d("), (std::vector<std::string>{"bar3d(37,90,63,179,5,1)"}));
    EXPECT_EQ(lines_starting(lines, "setfillstyle("), (std::vector<std::string>{"setfillstyle(4,9)"}));

    set_axis_ranges(0, 5, 30000, 0);
    const auto hlines = trace_of([&] { plot_stacked_hbars(x, bars, 2, 3, 0.25, 5, store_styles); });
    EXPECT_EQ(lines_starting(hlines, "bar3d("),
              (std::vector<std::string>{"bar3d(0,135,25,153,5,1)", "bar3d(25,135,25,153,5,1)",
                                        "bar3d(25,135,63,153,5,1)", "bar3d(0,99,12,117,5,1)",
                                        "bar3d(12,99,25,117,5,1)", "bar3d(25,99,25,117,5,1)"}));
    EXPECT_EQ(lines_starting(hlines, "floodfill(")[3], "floodfill(4,97,1)") << "second bar restarts at style 0";
}

// The seed row comes from the edge that is smaller as an unsigned number:
// an edge above the plot area (a negative row) counts as the larger.
TEST_F(BarPlot, HbarSeedRowComesFromTheUnsignedSmallerEdge)
{
    // One world unit per row, growing downward: the upper edge at 65520
    // wraps to row -16, the lower edge is row 90.
    set_axis_ranges(0, 0, 30000, 180);
    const double y[] = {32805};
    const double values[] = {3000};
    const double* const bar_values[] = {values};
    const auto lines = trace_of([&] { plot_stacked_hbars(y, bar_values, 1, 1, 32715, 5, store_styles); });
    EXPECT_EQ(lines_starting(lines, "bar3d("), (std::vector<std::string>{"bar3d(0,-16,25,90,5,1)"}));
    EXPECT_EQ(lines_starting(lines, "floodfill("), (std::vector<std::string>{"floodfill(4,88,1)"}));
}

} // namespace
