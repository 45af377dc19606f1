// Window and plot backgrounds, the border and the title bar, checked call
// by call on window 6 of a 640 x 480 screen (0, 0 to 319, 239).
#include <chart.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_session.h"
#include "test_support.h"

using plotshow::testing::ChartSession;
using plotshow::testing::TraceCapture;

namespace {

using Lines = std::vector<std::string>;

// Members are built in declaration order before the constructor body runs, so graphics are open
// and the capture is already recording when window 6 is selected. The exact comparisons below
// therefore also show that the selection and the setters add no calls to the trace.
class Frame : public ::testing::Test {
protected:
    Frame() { select_window(6); }
    ChartSession session;
    TraceCapture capture;
};

TEST_F(Frame, BackgroundsUseTheirOwnPatternAndColour)
{
    // The window and plot area get different patterns and colours, so a mix-up between the two
    // would show in the trace.
    set_window_pattern(6, 9);
    set_window_color(6, 4);
    set_plot_pattern(6, 3);
    set_plot_color(6, 14);
    clear_window();
    clear_plot_area();
    EXPECT_EQ(capture.take(), (Lines{"setfillstyle(9,4)", "setcolor(4)", "bar(0,0,319,239)", "setfillstyle(3,14)",
                                     "setcolor(14)", "bar(60,20,311,199)"}));
}

TEST_F(Frame, BordersByStyle)
{
    struct Case {
        std::int16_t style;
        Lines expected;
    };
    // Only style 2 adds the inner rectangle, two pixels in on each side: 319 - 2 = 317 and 239 - 2
    // = 237. Other positive styles draw one, zero and negative ones none.
    const Lines single{"setcolor(15)", "rectangle(0,0,319,239)"};
    const Lines twin{"setcolor(15)", "rectangle(0,0,319,239)", "rectangle(2,2,317,237)"};
    const Case cases[] = {
        {0, {}}, {-1, {}}, {-32768, {}}, {1, single}, {2, twin}, {3, single}, {32767, single},
    };
    for (const Case& c : cases) {
        set_border_style(6, c.style);
        draw_border();
        EXPECT_EQ(capture.take(), c.expected) << "border style " << c.style;
    }
}

TEST_F(Frame, BorderUsesTheFrameColourAndWrapsInnerEdges)
{
    set_frame_color(6, 2);
    set_border_style(6, 2);
    // The inner left edge is 65535 + 2, which wraps to 1, while the inner right is 1 - 2 = -1. The
    // edges cross and are passed on unswapped.
    set_window_rect(-1, 0, 1, 65, 6); // left 65535: column -1
    draw_border();
    EXPECT_EQ(capture.take(), (Lines{"setcolor(2)", "rectangle(-1,0,1,65)", "rectangle(1,2,-1,63)"}));
}

// The bar is textheight + 4 rows below the top; the text is centred on
// left + (right - left) / 2, the difference taken unsigned.
TEST_F(Frame, TitleBarAndCentring)
{
    struct Case {
        const char* what;
        std::int16_t left, top, right, bottom;
        int centre;
    };
    // For 320 to 639 the half width is 319 / 2 = 159, giving 479. With left at -10, held as 65526,
    // 9 - 65526 wraps to 19, and -10 + 9 = -1.
    const Case cases[] = {
        {"0 to 319", 0, 0, 319, 239, 159},
        {"320 to 639", 320, 240, 639, 479, 479},
        {"0 to 318", 0, 0, 318, 239, 159},
        {"left wrapped below 0", -10, 0, 9, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_window_rect(c.left, c.top, c.right, c.bottom, 6);
        draw_title("Sales");
        const std::string bar = "bar(" + std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                                std::to_string(c.right) + "," + std::to_string(c.top + 12) + ")";
        const std::string text =
            "outtextxy(" + std::to_string(c.centre) + "," + std::to_string(c.top + 2) + ",\"Sales\")";
        // The font must be set before the height is measured, as the bar's bottom row depends on
        // it: 8 + 4 = 12. The colour is set twice, first for the bar, then for the text over it.
        EXPECT_EQ(capture.take(), (Lines{"setfillstyle(1,15)", "setcolor(15)", "settextstyle(0,0,1)",
                                         "textheight(\"Sales\") = 8", bar, "settextjustify(1,2)", "setcolor(0)", text}));
    }
}

TEST_F(Frame, TitleTakesTheWindowsTitleStyle)
{
    set_frame_color(6, 1);
    set_title_color(6, 14);
    // The taller font moves only the bar's bottom, to 16 + 4 = 20; the text still starts at row 2.
    set_title_font(6, 0, 2); // bitmap font at size 2: 16 rows
    draw_title("Q");
    EXPECT_EQ(capture.take(), (Lines{"setfillstyle(1,1)", "setcolor(1)", "settextstyle(0,0,2)",
                                     "textheight(\"Q\") = 16", "bar(0,0,319,20)", "settextjustify(1,2)",
                                     "setcolor(14)", "outtextxy(159,2,\"Q\")"}));
}

TEST_F(Frame, NullTitleDrawsNothing)
{
    // Even the fill style and colour calls must be skipped, not just the text.
    draw_title(nullptr);
    EXPECT_EQ(capture.take(), Lines{});
}

} // namespace
