// The chart window table: defaults and standard layouts on each screen
// size, placing a window, the settings and their window index, selection,
// queries, plot margins and the exit hook.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "chart_session.h"
#include "graphics_state.h"
#include "test_support.h"
#include "trace.h"
#include "window.h"

using plotshow::chart::chart_state;
using plotshow::testing::ChartSession;
using plotshow::testing::record_text;
using plotshow::testing::TraceCapture;

namespace {

// Edges are inclusive pixel positions, so a span is last - first + 1: 60 to 631 is 572 pixels. The
// members are int, wide enough for a negative argument such as -10 and for the unsigned 16-bit
// value 65526 that the table holds after it wraps.
struct Rect {
    int left, top, right, bottom;
};

// A window's rectangle, its plot area and the plot size.
struct Placement {
    // Expected values are written as the table stores them, after any wrap: a plot 7 pixels short
    // of empty has the width 65529, not -7.
    Rect window;
    Rect plot;
    int width;
    int height;
};

// Compares the ten placement fields with EXPECT_EQ, so one run reports every mismatch instead of
// stopping at the first. A failure is reported at a line in this helper, which is why the callers
// set a SCOPED_TRACE naming the window or the case.
void expect_placement(const ChartWindow& w, const Placement& p)
{
    EXPECT_EQ(w.left, p.window.left);
    EXPECT_EQ(w.top, p.window.top);
    EXPECT_EQ(w.right, p.window.right);
    EXPECT_EQ(w.bottom, p.window.bottom);
    EXPECT_EQ(w.plot_left, p.plot.left);
    EXPECT_EQ(w.plot_top, p.plot.top);
    EXPECT_EQ(w.plot_right, p.plot.right);
    EXPECT_EQ(w.plot_bottom, p.plot.bottom);
    EXPECT_EQ(w.plot_width, p.width);
    EXPECT_EQ(w.plot_height, p.height);
}

// ---- Standard layouts ---------------------------------------------------

struct LayoutCase {
    // Also the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    int driver;
    int mode;
    // Pairs of window index and expected placement. A case may list just some windows; the ones
    // left out are not checked for that screen.
    std::vector<std::pair<int, Placement>> windows;
    // The highest row number, not the row count, divided by 480: a 480-row screen gives 479 / 480,
    // slightly below 1.
    double aspect;
};

// The fixture holds no session because the driver and mode come from the parameter; the test body
// opens one from them.
class StandardLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StandardLayouts, RectanglesPlotAreasSizesAndAspect)
{
    const LayoutCase& c = GetParam();
    // The test calls no layout function itself: it relies on the session having filled the window
    // table for this driver and mode by the time it is constructed.
    ChartSession session(c.driver, c.mode);
    for (const auto& [index, placement] : c.windows) {
        SCOPED_TRACE("window " + std::to_string(index));
        expect_placement(chart_state().windows[index], placement);
    }
    // Initialisation must leave window 0 selected, whichever screen is open.
    EXPECT_EQ(chart_state().current_window, 0);
    EXPECT_DOUBLE_EQ(chart_state().aspect_factor, c.aspect);
}

// The case's own name, for the test listing and failure messages, in
// place of a byte dump of the record.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// In these layouts the plot area lies 60 pixels in from the left edge, 20 from the top, 8 from the
// right and 40 from the bottom. Windows 0 and 1 fill the screen, 2 and 3 are its upper and lower
// halves, 4 and 5 its left and right halves, 6 to 9 its quarters. On 350 rows the lower half
// starts at 175, so its plot area runs from 195 to 309, which is 115 rows.
INSTANTIATE_TEST_SUITE_P(
    Screens, StandardLayouts,
    ::testing::Values(
        LayoutCase{"vga_640x480",
                   VGA,
                   VGAHI,
                   {{0, {{0, 0, 639, 479}, {60, 20, 631, 439}, 572, 420}},
                    {1, {{0, 0, 639, 479}, {60, 20, 631, 439}, 572, 420}},
                    {2, {{0, 0, 639, 239}, {60, 20, 631, 199}, 572, 180}},
                    {3, {{0, 240, 639, 479}, {60, 260, 631, 439}, 572, 180}},
                    {4, {{0, 0, 319, 479}, {60, 20, 311, 439}, 252, 420}},
                    {5, {{320, 0, 639, 479}, {380, 20, 631, 439}, 252, 420}},
                    {6, {{0, 0, 319, 239}, {60, 20, 311, 199}, 252, 180}},
                    {7, {{320, 0, 639, 239}, {380, 20, 631, 199}, 252, 180}},
                    {8, {{0, 240, 319, 479}, {60, 260, 311, 439}, 252, 180}},
                    {9, {{320, 240, 639, 479}, {380, 260, 631, 439}, 252, 180}}},
                   479.0 / 480.0},
        LayoutCase{"ega_640x350",
                   EGA,
                   EGAHI,
                   {{0, {{0, 0, 639, 349}, {60, 20, 631, 309}, 572, 290}},
                    {2, {{0, 0, 639, 174}, {60, 20, 631, 134}, 572, 115}},
                    {3, {{0, 175, 639, 349}, {60, 195, 631, 309}, 572, 115}},
                    {5, {{320, 0, 639, 349}, {380, 20, 631, 309}, 252, 290}},
                    {8, {{0, 175, 319, 349}, {60, 195, 311, 309}, 252, 115}},
                    {9, {{320, 175, 639, 349}, {380, 195, 631, 309}, 252, 115}}},
                   349.0 / 480.0},
        LayoutCase{"cga_320x200",
                   CGA,
                   CGAC1,
                   {{0, {{0, 0, 319, 199}, {60, 20, 311, 159}, 252, 140}},
                    {5, {{160, 0, 319, 199}, {220, 20, 311, 159}, 92, 140}},
                    {6, {{0, 0, 159, 99}, {60, 20, 151, 59}, 92, 40}},
                    {9, {{160, 100, 319, 199}, {220, 120, 311, 159}, 92, 40}}},
                   199.0 / 480.0}),
    [](const ::testing::TestParamInfo<LayoutCase>& param_info) { return std::string(param_info.param.name); });

TEST(ChartInit, AspectFactorValues)
{
    // The decimal expansions, so a wrong divisor or an integer division
    // shows even where the layout test's ratio would agree with it.
    struct Case {
        int driver, mode;
        double aspect;
    };
    for (const Case c : {Case{VGA, VGAHI, 0.9979166666666667}, Case{VGA, VGAMED, 0.7270833333333333},
                         Case{VGA, VGALO, 0.4145833333333333}}) {
        ChartSession session(c.driver, c.mode);
        // The tolerance leaves room for a few rounding steps of a double just below 1, yet is far
        // smaller than the error from a divisor of 479 or 481.
        EXPECT_NEAR(chart_state().aspect_factor, c.aspect, 1e-15);
    }
}

// ---- Defaults -------------------------------------------------------------

TEST(ChartInit, EveryWindowGetsTheDefaults)
{
    struct Case {
        int driver, mode, max_color;
    };
    // Three colour depths separate the defaults that follow the device from the fixed ones. The
    // frame, axis, label and axis title colours become 15, 3 or 1 with the screen, while the
    // title, window and plot colours stay 0. With a single screen, a hard-coded 15 would pass.
    for (const Case c : {Case{VGA, VGAHI, 15}, Case{CGA, CGAC0, 3}, Case{CGA, CGAHI, 1}}) {
        ChartSession session(c.driver, c.mode);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("window " + std::to_string(i) + " max colour " + std::to_string(c.max_color));
            const ChartWindow& w = chart_state().windows[i];
            EXPECT_EQ(w.border_style, 1);
            EXPECT_EQ(w.frame_color, c.max_color);
            EXPECT_EQ(w.title_color, 0);
            EXPECT_EQ(w.title_font, 0);
            EXPECT_EQ(w.title_size, 1);
            EXPECT_EQ(w.window_color, 0);
            EXPECT_EQ(w.window_pattern, 1);
            EXPECT_EQ(w.axis_color, c.max_color);
            EXPECT_EQ(w.label_color, c.max_color);
            EXPECT_EQ(w.label_font, 2);
            EXPECT_EQ(w.label_size, 3);
            // An exact comparison: a step that had passed through float would no longer equal the
            // double 0.1 and would fail here.
            EXPECT_EQ(w.x_tick_step, 0.1);
            EXPECT_EQ(w.x_tick_style, 2);
            EXPECT_EQ(w.y_tick_step, 0.1);
            EXPECT_EQ(w.y_tick_style, 2);
            EXPECT_EQ(w.y_axis_x, 0.0);
            EXPECT_EQ(w.x_axis_y, 0.0);
            EXPECT_EQ(w.axis_title_color, c.max_color);
            EXPECT_EQ(w.axis_title_font, 2);
            EXPECT_EQ(w.axis_title_size, 3);
            EXPECT_EQ(w.plot_color, 0);
            EXPECT_EQ(w.plot_pattern, 1);
            EXPECT_EQ(w.x_left, 0.0);
            EXPECT_EQ(w.y_top, 1.0);
            EXPECT_EQ(w.x_right, 1.0);
            EXPECT_EQ(w.y_bottom, 0.0);
            // The spans are the distances between the range ends, |1 - 0| across and |0 - 1| down,
            // so the default y range, which runs from 1 at the top to 0 at the bottom, still has a
            // positive span.
            EXPECT_EQ(w.x_span, 1.0);
            EXPECT_EQ(w.y_span, 1.0);
        }
    }
}

TEST(ChartInit, AgainRestoresDefaultsLayoutsAndWindowZero)
{
    ChartSession session;
    // The record is kept as text, a snapshot that the later changes to the window cannot alter.
    const std::string fresh = record_text(chart_state().windows[4]);
    select_window(4);
    set_axis_ranges(-3, 7, 9, -1);
    set_x_ticks(0.5, 1);
    set_frame_color(4, 9);
    set_plot_margins(4, 10, 10, -10, -10);
    // Without this check the test could pass for the wrong reason: if the setters had changed
    // nothing, the record would match the fresh one even when chart_init restored nothing.
    ASSERT_NE(record_text(chart_state().windows[4]), fresh);
    chart_init();
    EXPECT_EQ(record_text(chart_state().windows[4]), fresh);
    EXPECT_EQ(chart_state().current_window, 0);
}

// The graphics calls chart_init makes, in order: the maximum colour twice
// per window for the defaults, the screen size once per window for the
// layouts, the rows once more for the aspect factor. It draws nothing.
TEST(ChartInit, AsksTheDeviceInOrderAndDrawsNothing)
{
    // Graphics is opened before the capture starts, so the calls that open it stay out of the
    // trace and the expected list holds only what chart_init asks for.
    plotshow::testing::GraphicsSession graphics;
    TraceCapture capture;
    chart_init();
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i)
        expected.emplace_back("getmaxcolor() = 15");
    for (int i = 0; i < 10; ++i) {
        expected.emplace_back("getmaxx() = 639");
        expected.emplace_back("getmaxy() = 479");
    }
    expected.emplace_back("getmaxy() = 479");
    // The whole list is compared, so an extra query, a drawing call or a changed order fails, not
    // just a missing line.
    EXPECT_EQ(capture.take(), expected);
}

// ---- Exit hook ------------------------------------------------------------

// Registered after initgraph and before chart_init, so it runs after
// chart_shutdown and before the platform's own hook that initgraph
// registers: exit hooks run in reverse order of registration.
void report_graphics_at_exit()
{
    // Reads the state when the hook runs, not when it is registered. The result goes to stderr
    // because that is the stream EXPECT_EXIT matches.
    std::fputs(plotshow::platform::state().open ? "graphics open at exit\n" : "graphics closed at exit\n", stderr);
}

// GoogleTest runs suites whose names end in DeathTest before the others. That matters for the
// second half: a child forked from a process where chart_init had already run would inherit its
// exit hook and report graphics as closed.
TEST(ChartShutdownDeathTest, ExitClosesGraphicsOnceChartInitHasRun)
{
    // The statement runs in a child process. std::exit runs the registered hooks but does not
    // destroy local objects, so the session's destructor plays no part and closing graphics is
    // left to the hooks.
    EXPECT_EXIT(
        {
            plotshow::testing::GraphicsSession graphics;
            std::atexit(report_graphics_at_exit);
            chart_init();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "graphics closed at exit");
    // Without chart_init nothing closes graphics, so the check above can fail.
    EXPECT_EXIT(
        {
            plotshow::testing::GraphicsSession graphics;
            std::atexit(report_graphics_at_exit);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "graphics open at exit");
}

// Prints how many closegraph calls the trace caught, once every hook
// registered after it has run.
void report_closegraph_calls_at_exit()
{
    long calls = 0;
    // Compares whole lines, so other traced calls are not counted.
    for (const std::string& line : plotshow::platform::trace_capture_take())
        calls += line == "closegraph()" ? 1 : 0;
    std::fprintf(stderr, "closegraph calls at exit: %ld\n", calls);
}

// However often chart_init runs, the exit hook is on the list once: a
// program that calls it 1000 times closes graphics once at exit. The
// child is a fresh run of this program, so no earlier test has already
// registered the hook.
TEST(ChartShutdownDeathTest, RepeatedChartInitRegistersTheHookOnce)
{
    // GoogleTest restores its flags after each test, so the other death tests keep their own
    // style.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int calls : {1, 1000}) {
        EXPECT_EXIT(
            {
                plotshow::testing::GraphicsSession graphics;
                plotshow::platform::trace_capture_begin();
                std::atexit(report_closegraph_calls_at_exit);
                for (int i = 0; i < calls; ++i)
                    chart_init();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "closegraph calls at exit: 1\n")
            << calls << " calls of chart_init";
    }
}

TEST(ChartShutdown, CallsCloseGraphicsOnly)
{
    // The session opens before the capture, so the single expected line can only come from
    // chart_shutdown.
    plotshow::testing::GraphicsSession graphics;
    TraceCapture capture;
    chart_shutdown();
    EXPECT_EQ(capture.take(), std::vector<std::string>{"closegraph()"});
    EXPECT_FALSE(plotshow::platform::state().open);
}

// ---- set_window_rect ----------------------------------------------------

struct RectCase {
    const char* what;
    // Signed corner values as a caller would pass them; the expected placement holds them as
    // stored, so -10 here appears there as 65526.
    Rect arguments;
    Placement expected;
};

TEST(SetWindowRect, DerivesThePlotAreaWithWrapAround)
{
    // The plot area is left + 60, top + 20, right - 8, bottom - 40, and its sizes are last - first
    // + 1, all kept to 16 bits. For 0, 0, 67, 59 the plot runs from 60 to 59, a width of 0. With
    // right at 60 it ends at 52, and 52 - 60 + 1 = -7 is stored as 65529. A left edge of -10 is
    // stored as 65526, but adding 60 wraps back to 50.
    const RectCase cases[] = {
        {"worked example", {10, 30, 209, 129}, {{10, 30, 209, 129}, {70, 50, 201, 89}, 132, 40}},
        {"width and height exactly 0", {0, 0, 67, 59}, {{0, 0, 67, 59}, {60, 20, 59, 19}, 0, 0}},
        {"narrower wraps the sizes", {0, 0, 60, 50}, {{0, 0, 60, 50}, {60, 20, 52, 10}, 65529, 65527}},
        {"negative corner wraps", {-10, -30, 100, 100}, {{65526, 65506, 100, 100}, {50, 65526, 92, 60}, 43, 71}},
        {"sums past 65535 wrap", {32767, 32767, 32767, 32767},
         {{32767, 32767, 32767, 32767}, {32827, 32787, 32759, 32727}, 65469, 65477}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        ChartSession session;
        // Window 5 is selected while window 3 is placed, so the test shows both that the index
        // argument decides which window is written and that placing a window does not select it.
        select_window(5);
        set_title_color(3, 9); // a setting that placing must keep
        // A copy, not a reference: it has to keep the old values after the call below changes the
        // table.
        const ChartWindow before = chart_state().windows[3];
        set_window_rect(static_cast<std::int16_t>(c.arguments.left), static_cast<std::int16_t>(c.arguments.top),
                        static_cast<std::int16_t>(c.arguments.right), static_cast<std::int16_t>(c.arguments.bottom),
                        3);
        expect_placement(chart_state().windows[3], c.expected);
        EXPECT_EQ(chart_state().current_window, 5);
        // Put the original placement back: then every other field must
        // match what it was.
        ChartWindow placed_back = chart_state().windows[3];
        // These ten fields are the ones placing may change. If set_window_rect touched any other
        // field, the title colour for instance, it would not be put back here and the two texts
        // would differ.
        placed_back.left = before.left;
        placed_back.top = before.top;
        placed_back.right = before.right;
        placed_back.bottom = before.bottom;
        placed_back.plot_left = before.plot_left;
        placed_back.plot_top = before.plot_top;
        placed_back.plot_right = before.plot_right;
        placed_back.plot_bottom = before.plot_bottom;
        placed_back.plot_width = before.plot_width;
        placed_back.plot_height = before.plot_height;
        EXPECT_EQ(record_text(placed_back), record_text(before));
    }
}

// ---- Settings: each writes its fields of the named window only ---------

struct SetterCase {
    // Pairs a real call with the same change written by hand. The test applies expected_change to
    // a copy of the record and call to the table, then compares the two.
    const char* name;
    std::function<void(std::int16_t window)> call;
    std::function<void(ChartWindow&)> expected_change;
};

// The values differ from the defaults of window 3, which the tests write to, so a setter that did
// nothing would fail. A new case should keep to that: a frame colour of 15, for example, is
// already the default on a 16-colour screen and would prove nothing.
std::vector<SetterCase> setter_cases()
{
    return {
        {"set_frame_color", [](std::int16_t w) { set_frame_color(w, 14); }, [](ChartWindow& r) { r.frame_color = 14; }},
        {"set_border_style", [](std::int16_t w) { set_border_style(w, -3); },
         [](ChartWindow& r) { r.border_style = -3; }},
        {"set_title_color", [](std::int16_t w) { set_title_color(w, 12); }, [](ChartWindow& r) { r.title_color = 12; }},
        {"set_title_font", [](std::int16_t w) { set_title_font(w, 3, 4); },
         [](ChartWindow& r) {
             r.title_font = 3;
             r.title_size = 4;
         }},
        {"set_window_color", [](std::int16_t w) { set_window_color(w, 4); },
         [](ChartWindow& r) { r.window_color = 4; }},
        {"set_window_pattern", [](std::int16_t w) { set_window_pattern(w, 9); },
         [](ChartWindow& r) { r.window_pattern = 9; }},
        {"set_axis_color", [](std::int16_t w) { set_axis_color(w, 1); }, [](ChartWindow& r) { r.axis_color = 1; }},
        {"set_label_color", [](std::int16_t w) { set_label_color(w, 5); }, [](ChartWindow& r) { r.label_color = 5; }},
        {"set_label_font", [](std::int16_t w) { set_label_font(w, 0, 1); },
         [](ChartWindow& r) {
             r.label_font = 0;
             r.label_size = 1;
         }},
        {"set_plot_color", [](std::int16_t w) { set_plot_color(w, 15); }, [](ChartWindow& r) { r.plot_color = 15; }},
        {"set_plot_pattern", [](std::int16_t w) { set_plot_pattern(w, 11); },
         [](ChartWindow& r) { r.plot_pattern = 11; }},
        // Font, colour, size: the colour comes second in the call.
        {"set_axis_title_style", [](std::int16_t w) { set_axis_title_style(w, 1, 4, 2); },
         [](ChartWindow& r) {
             r.axis_title_font = 1;
             r.axis_title_color = 4;
             r.axis_title_size = 2;
         }},
        {"set_plot_margins", [](std::int16_t w) { set_plot_margins(w, 5, 6, -7, -8); },
         [](ChartWindow& r) {
             // The amounts are added to the edges, so the result depends on where the plot
             // started. Window 3 goes from 60, 260, 631, 439 to 65, 266, 624, 431, all inside the
             // window, so no clamping is involved. The width loses 5 + 7 = 12 and the height 6 + 8
             // = 14. The casts bring the int results back to 16 bits.
             r.plot_left = static_cast<std::uint16_t>(r.plot_left + 5);
             r.plot_top = static_cast<std::uint16_t>(r.plot_top + 6);
             r.plot_right = static_cast<std::uint16_t>(r.plot_right - 7);
             r.plot_bottom = static_cast<std::uint16_t>(r.plot_bottom - 8);
             r.plot_width = static_cast<std::uint16_t>(r.plot_width - 12);
             r.plot_height = static_cast<std::uint16_t>(r.plot_height - 14);
         }},
        {"set_window_rect", [](std::int16_t w) { set_window_rect(1, 2, 300, 200, w); },
         [](ChartWindow& r) {
             // Placing sets absolute values, so nothing here depends on the previous placement: 1
             // + 60 = 61, 300 - 8 = 292, and 292 - 61 + 1 = 232.
             r.left = 1;
             r.top = 2;
             r.right = 300;
             r.bottom = 200;
             r.plot_left = 61;
             r.plot_top = 22;
             r.plot_right = 292;
             r.plot_bottom = 160;
             r.plot_width = 232;
             r.plot_height = 139;
         }},
    };
}

// Takes the whole table as text, so two moments can be compared with a single EXPECT_EQ and a
// failure prints readable records.
std::array<std::string, 10> all_records()
{
    std::array<std::string, 10> out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = record_text(chart_state().windows[i]);
    return out;
}

TEST(PerWindowSetters, WriteTheNamedWindowWhateverIsCurrent)
{
    for (const SetterCase& c : setter_cases()) {
        SCOPED_TRACE(c.name);
        ChartSession session;
        // Window 7 is current while window 3 is written, so a setter that ignored its index and
        // used the selection would be caught.
        select_window(7);
        std::array<ChartWindow, 10> expected;
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = chart_state().windows[i];
        // Applied to a copy taken before the call. If the copy were taken afterwards, it would
        // already contain whatever the setter did and the comparison would be worthless.
        c.expected_change(expected[3]);
        c.call(3);
        // Compares all ten windows, so a write that also reaches a neighbour or the current window
        // is caught.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(record_text(chart_state().windows[i]), record_text(expected[i])) << "window " << i;
        EXPECT_EQ(chart_state().current_window, 7);
    }
}

TEST(PerWindowSetters, IndexesOutsideTheTableChangeNothing)
{
    for (const SetterCase& c : setter_cases()) {
        // The first index past the end, the last one before the start, and both extremes of a
        // 16-bit integer. A check that tested only the upper bound would let the negative ones
        // through.
        for (const std::int16_t index : {std::int16_t{10}, std::int16_t{-1}, std::int16_t{32767}, std::int16_t{-32768}}) {
            SCOPED_TRACE(std::string(c.name) + " index " + std::to_string(index));
            // A fresh session for each index, so damage done by one call cannot hide or cause a
            // failure in the next.
            ChartSession session;
            const auto before = all_records();
            c.call(index);
            EXPECT_EQ(all_records(), before);
        }
    }
}

// ---- Current-window settings --------------------------------------------

TEST(CurrentWindowSetters, WriteTheCurrentWindowOnly)
{
    ChartSession session;
    select_window(6);
    std::array<ChartWindow, 10> expected;
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = chart_state().windows[i];
    // These four setters take no window index; they write to whichever window is selected, here 6.
    set_x_ticks(0.25, 1);
    set_y_ticks(500, 0);
    // The first argument is the x position where the y axis stands and the second the y position
    // of the x axis, so 2.5 goes to y_axis_x and 5000 to x_axis_y.
    set_axis_cross(2.5, 5000.0);
    // The order is left, top, right, bottom. The x range runs backwards, from 0 to -4, which makes
    // the sign of the stored span visible.
    set_axis_ranges(0, 0, -4, 8);
    expected[6].x_tick_step = 0.25;
    expected[6].x_tick_style = 1;
    expected[6].y_tick_step = 500;
    expected[6].y_tick_style = 0;
    expected[6].y_axis_x = 2.5;
    expected[6].x_axis_y = 5000.0;
    expected[6].x_left = 0;
    expected[6].y_top = 0;
    expected[6].x_right = -4;
    expected[6].y_bottom = 8;
    expected[6].x_span = 4; // spans are absolute
    expected[6].y_span = 8;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(record_text(chart_state().windows[i]), record_text(expected[i])) << "window " << i;
}

// ---- Selection and queries ----------------------------------------------

TEST(SelectWindow, TakesZeroToNineAndIgnoresTheRest)
{
    ChartSession session;
    struct Case {
        std::int16_t argument;
        int current_after;
    };
    // Each case starts where the previous one left the selection.
    for (const Case c : {Case{9, 9}, Case{10, 9}, Case{-1, 9}, Case{0, 0}, Case{-32768, 0}, Case{32767, 0},
                         Case{5, 5}, Case{10, 5}}) {
        select_window(c.argument);
        EXPECT_EQ(chart_state().current_window, c.current_after) << "select_window(" << c.argument << ")";
    }
}

TEST(Queries, ReturnTheCurrentWindowsRectangles)
{
    ChartSession session;
    struct Case {
        std::int16_t window;
        Rect window_rect;
        Rect plot;
    };
    // Two windows with no edge in common, so a query that always answered for one window, or
    // returned a neighbouring field, would fail.
    for (const Case c : {Case{6, {0, 0, 319, 239}, {60, 20, 311, 199}}, Case{9, {320, 240, 639, 479}, {380, 260, 631, 439}}}) {
        select_window(c.window);
        EXPECT_EQ(get_window_left(), c.window_rect.left);
        EXPECT_EQ(get_window_top(), c.window_rect.top);
        EXPECT_EQ(get_window_right(), c.window_rect.right);
        EXPECT_EQ(get_window_bottom(), c.window_rect.bottom);
        EXPECT_EQ(get_plot_left(), c.plot.left);
        EXPECT_EQ(get_plot_top(), c.plot.top);
        EXPECT_EQ(get_plot_right(), c.plot.right);
        EXPECT_EQ(get_plot_bottom(), c.plot.bottom);
    }
    // The queries return the stored unsigned value, wrapped or not.
    set_plot_margins(9, -100, 0, 0, 0);
    EXPECT_EQ(get_plot_left(), 320);
    // Window 6 starts at 0, and 60 - 70 wraps to 65526, which as an unsigned number is not below
    // 0, so no clamping takes place. The window is selected only afterwards; the margins went to
    // it by index.
    set_plot_margins(6, -70, 0, 0, 0);
    select_window(6);
    EXPECT_EQ(get_plot_left(), 65526);
}

// ---- set_plot_margins -----------------------------------------------------

struct MarginCase {
    const char* what;
    std::int16_t window;
    // Amounts in the order left, top, right, bottom, added to the edges: a negative right or
    // bottom amount shrinks the plot.
    std::array<std::int16_t, 4> deltas;
    Rect plot;
    int width;
    int height;
};

TEST(SetPlotMargins, MovesClampsAndWraps)
{
    // Edges are compared as unsigned 16-bit values, which explains the uneven results. Left 60 -
    // 70 becomes 65526, not below the window's 0, so it stays, and the width 311 - 65526 + 1 wraps
    // to 322. Right 311 - 400 becomes 65447, above 319, so it is pulled back to 319. A left edge
    // of 360 is checked only against the window, not the plot's right edge, so the width 311 - 360
    // + 1 = -48 is stored as 65488.
    const MarginCase cases[] = {
        {"shrink right and bottom", 4, {0, 0, -6, -60}, {60, 20, 305, 379}, 246, 360},
        {"left clamped to the window", 5, {-100, 0, 0, 0}, {320, 20, 631, 439}, 312, 420},
        {"right clamped to the window", 6, {0, 0, 20, 0}, {60, 20, 319, 199}, 260, 180},
        {"top clamped to the window", 8, {0, -30, 0, 0}, {60, 240, 311, 439}, 252, 200},
        {"bottom clamped to the window", 6, {0, 0, 0, 50}, {60, 20, 311, 239}, 252, 220},
        {"left wraps below 0 and is not clamped", 6, {-70, 0, 0, 0}, {65526, 20, 311, 199}, 322, 180},
        {"top wraps below 0 and is not clamped", 6, {0, -30, 0, 0}, {60, 65526, 311, 199}, 252, 210},
        {"right wrapped below 0 is clamped", 6, {0, 0, -400, 0}, {60, 20, 319, 199}, 260, 180},
        {"left past the right edge is not corrected", 6, {300, 0, 0, 0}, {360, 20, 311, 199}, 65488, 180},
        {"all four move", 9, {5, 10, -15, -20}, {385, 270, 616, 419}, 232, 150},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the standard layout, since the amounts are relative and would
        // otherwise build on the previous case.
        ChartSession session;
        set_plot_margins(c.window, c.deltas[0], c.deltas[1], c.deltas[2], c.deltas[3]);
        const ChartWindow& w = chart_state().windows[c.window];
        EXPECT_EQ(w.plot_left, c.plot.left);
        EXPECT_EQ(w.plot_top, c.plot.top);
        EXPECT_EQ(w.plot_right, c.plot.right);
        EXPECT_EQ(w.plot_bottom, c.plot.bottom);
        EXPECT_EQ(w.plot_width, c.width);
        EXPECT_EQ(w.plot_height, c.height);
    }
}

// An edge whose amount is 0 is not compared with the window, even when it
// lies outside it; the sizes are recomputed every time.
TEST(SetPlotMargins, ZeroAmountsLeaveEdgesAndRecomputeSizes)
{
    ChartSession session;
    // A reference into the table: the test writes through it to set up edges outside the window,
    // then reads through it what the calls made of them.
    ChartWindow& w = chart_state().windows[6];
    w.plot_right = 400;  // beyond the window's right edge, 319
    w.plot_bottom = 300; // beyond its bottom edge, 239
    // Sizes that do not fit the edges, so the result shows whether a call with four zero amounts
    // still recomputes them.
    w.plot_width = 7;
    w.plot_height = 7;
    set_plot_margins(6, 0, 0, 0, 0);
    EXPECT_EQ(w.plot_right, 400);
    EXPECT_EQ(w.plot_bottom, 300);
    // Computed from the untouched edges: 400 - 60 + 1 = 341, and 300 - 20 + 1 = 281 for the
    // height.
    EXPECT_EQ(w.plot_width, 341);
    EXPECT_EQ(w.plot_height, 281);
    // An amount of 1 is enough to trigger the comparison: 401 lies beyond the window's edge, so
    // the plot's right edge drops to 319.
    set_plot_margins(6, 0, 0, 1, 0);
    EXPECT_EQ(w.plot_right, 319) << "a moved edge is compared";
}

} // namespace
