// Value labels, axis titles and free text, checked call by call on the
// worked example's window: plot area 60, 20 to 311, 199; x 0 to 5 by 1; y
// 10000 (top) to 0 by 1000; labels and titles in font 2 size 3, colour 15.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart_session.h"
#include "test_support.h"

using plotshow::testing::ChartSession;
using plotshow::testing::select_example_window;
using plotshow::testing::TraceCapture;

namespace {

using Lines = std::vector<std::string>;

std::string text_at(int x, int y, const std::string& text)
{
    return "outtextxy(" + std::to_string(x) + "," + std::to_string(y) + ",\"" + text + "\")";
}

const Lines x_label_style{"settextstyle(2,0,3)", "setcolor(15)", "settextjustify(1,2)"};
const Lines y_label_style{"settextstyle(2,0,3)", "setcolor(15)", "settextjustify(2,1)"};

Lines then(Lines first, const Lines& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class Text : public ::testing::Test {
protected:
    Text() { select_example_window(); }
    ChartSession session;
    TraceCapture capture;
};

// ---- Value labels ---------------------------------------------------------

TEST_F(Text, NumberLabelsOnBothAxes)
{
    label_x_axis(0, 1, nullptr);
    EXPECT_EQ(capture.take(), then(x_label_style, {text_at(60, 204, "   +0.00"), text_at(110, 204, "   +1.00"),
                                                   text_at(160, 204, "   +2.00"), text_at(211, 204, "   +3.00"),
                                                   text_at(261, 204, "   +4.00"), text_at(312, 204, "   +5.00")}));
    // 10000 gets no label: 9000 + 3000 passes it.
    label_y_axis(0, 3, nullptr);
    EXPECT_EQ(capture.take(), then(y_label_style, {text_at(55, 200, "    0.00"), text_at(55, 145, " 3000.00"),
                                                   text_at(55, 92, " 6000.00"), text_at(55, 38, " 9000.00")}));
}

TEST_F(Text, CallerTextsOnePerTickBothEndsIncluded)
{
    const char* const months[] = {" ", "JAN", "FEB", "MAR", "APR", " ", "never read"};
    label_x_axis(1, 1, months);
    EXPECT_EQ(capture.take(), then(x_label_style, {text_at(60, 204, " "), text_at(110, 204, "JAN"),
                                                   text_at(160, 204, "FEB"), text_at(211, 204, "MAR"),
                                                   text_at(261, 204, "APR"), text_at(312, 204, " ")}));
}

// Texts follow the walk from the smaller value upward: on a y range from 5
// at the top to 0 at the bottom the first text goes to the bottom.
TEST_F(Text, CallerTextsFollowTheWalkNotTheScreen)
{
    set_axis_ranges(0, 5, 10000, 0);
    set_y_ticks(1, 2);
    const char* const names[] = {"t0", "t1", "t2", "t3", "t4", "t5"};
    label_y_axis(1, 1, names);
    EXPECT_EQ(capture.take(), then(y_label_style, {text_at(55, 200, "t0"), text_at(55, 164, "t1"),
                                                   text_at(55, 128, "t2"), text_at(55, 92, "t3"),
                                                   text_at(55, 56, "t4"), text_at(55, 20, "t5")}));
}

// The label places are fixed by the plot area, whatever the crossings.
TEST_F(Text, LabelPlacesFollowThePlotAreaNotTheAxes)
{
    set_axis_cross(2.5, 5000);
    set_plot_margins(6, 10, 0, 0, -9); // plot_left 70, plot_bottom 190
    label_x_axis(0, 5, nullptr);
    label_y_axis(0, 10, nullptr);
    EXPECT_EQ(capture.take(), then(then(x_label_style, {text_at(70, 195, "   +0.00"), text_at(312, 195, "   +5.00")}),
                                   then(y_label_style, {text_at(65, 191, "    0.00"), text_at(65, 20, "10000.00")})));
}

TEST_F(Text, NoLabelsAndNoSettingsForEveryZeroOrStyleZero)
{
    label_x_axis(0, 0, nullptr);
    label_y_axis(1, 0, nullptr);
    set_x_ticks(1, 0);
    set_y_ticks(1000, 0);
    label_x_axis(0, 1, nullptr);
    label_y_axis(0, 1, nullptr);
    EXPECT_EQ(capture.take(), Lines{});
}

TEST_F(Text, WalksThatCannotEndGiveNoLabels)
{
    set_x_ticks(0, 2);
    set_y_ticks(-1000, 2);
    label_x_axis(0, 1, nullptr);
    label_y_axis(0, 1, nullptr);
    EXPECT_EQ(capture.take(), then(x_label_style, y_label_style));
}

// Labels longer than 11 characters are drawn whole.
TEST_F(Text, LongLabelsAreDrawnWhole)
{
    set_axis_ranges(123456789, -1e300, 123456790, -1e300);
    set_y_ticks(1e300, 2);
    label_x_axis(0, 1, nullptr);
    label_y_axis(0, 1, nullptr);
    // The zero y span maps every y to the plot area's top row.
    std::vector<char> huge(400);
    std::snprintf(huge.data(), huge.size(), "%8.2f", -1e300);
    ASSERT_GT(std::string(huge.data()).size(), 300u);
    EXPECT_EQ(capture.take(),
              then(then(x_label_style, {text_at(60, 204, "+123456789.00"), text_at(312, 204, "+123456790.00")}),
                   then(y_label_style, {text_at(55, 20, huge.data())})));

    select_example_window();
    const char* const long_texts[] = {"a caller text well over eleven characters", "B", "C", "D", "E", "F"};
    label_x_axis(1, 1, long_texts);
    const Lines drawn = capture.take();
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[3], text_at(60, 204, "a caller text well over eleven characters"));
}

TEST_F(Text, MissingCallerTextsLeaveTheirPositionsBlank)
{
    label_x_axis(1, 1, nullptr);
    EXPECT_EQ(capture.take(), x_label_style);
    // A null entry is used up: the texts after it keep their positions.
    const char* const sparse[] = {"A", nullptr, "C", nullptr, nullptr, "F"};
    label_x_axis(1, 1, sparse);
    EXPECT_EQ(capture.take(), then(x_label_style, {text_at(60, 204, "A"), text_at(160, 204, "C"),
                                                   text_at(312, 204, "F")}));
}

// ---- Axis titles -----------------------------------------------------------

TEST_F(Text, XAxisTitleCentredUnderTheLabels)
{
    struct Case {
        std::int16_t offset;
        int row;
    };
    for (const Case c : {Case{10, 214}, Case{0, 204}, Case{-300, -96}}) {
        title_x_axis("Months", c.offset);
        EXPECT_EQ(capture.take(), then(x_label_style, {text_at(185, c.row, "Months")})) << "offset " << c.offset;
    }
    set_axis_title_style(6, 1, 4, 2);
    set_window_rect(320, 0, 638, 239, 6); // plot area 380 to 630
    title_x_axis("T", 10);
    EXPECT_EQ(capture.take(), (Lines{"settextstyle(1,0,2)", "setcolor(4)", "settextjustify(1,2)", text_at(505, 214, "T")}));
}

// One letter under another in a bitmap font 8 rows high, right-aligned on
// 60 - 5 - offset, the middle letter (or gap) on row 109.
TEST_F(Text, YAxisTitleLetterRows)
{
    set_axis_title_style(6, 0, 15, 1);
    struct Case {
        const char* title;
        int first_row;
    };
    for (const Case c : {Case{"Sales in $", 69}, Case{"Sales", 93}, Case{"AB", 101}, Case{"A", 109}}) {
        SCOPED_TRACE(c.title);
        title_y_axis(c.title, 45);
        Lines expected{"settextstyle(0,0,1)", "setcolor(15)", "settextjustify(2,1)", "textheight(\"Q\") = 8"};
        int row = c.first_row;
        for (const char* p = c.title; *p != '\0'; ++p, row += 8) {
            const std::string letter(1, *p);
            expected.push_back(text_at(10, row, letter));
            expected.push_back("textheight(\"" + letter + "\") = 8");
        }
        EXPECT_EQ(capture.take(), expected);
    }
}

TEST_F(Text, YAxisTitleEmptySetsTheStyleAndNullDoesNothing)
{
    title_y_axis("", 45);
    const Lines drawn = capture.take();
    const int letter_height = textheight("Q"); // the title style is left in force
    capture.take();
    EXPECT_EQ(drawn, (Lines{"settextstyle(2,0,3)", "setcolor(15)", "settextjustify(2,1)",
                            "textheight(\"Q\") = " + std::to_string(letter_height)}));
    title_y_axis(nullptr, 45);
    title_x_axis(nullptr, 10);
    EXPECT_EQ(capture.take(), Lines{});
}

// Rows are 16-bit: a title too tall for the screen wraps instead of
// overflowing.
TEST_F(Text, YAxisTitleRowsWrap)
{
    set_axis_title_style(6, 0, 15, 10); // 80 rows a letter
    const std::string tall(1000, 'x');  // 500 letters above the middle
    title_y_axis(tall.c_str(), -32768);
    const Lines drawn = capture.take();
    ASSERT_EQ(drawn.size(), 4u + 2 * tall.size());
    // 109 - 80 * 500 = -39891, which wraps to 25645; the column is
    // 60 - 5 + 32768 = 32823, which wraps to -32713.
    EXPECT_EQ(drawn[4], text_at(-32713, 25645, "x"));
    EXPECT_EQ(drawn[6], text_at(-32713, 25725, "x"));
    EXPECT_EQ(drawn[4 + 2 * 90], text_at(-32713, 25645 + 90 * 80 - 65536, "x")) << "past row 32767";
}

// ---- Free text -----------------------------------------------------------

TEST_F(Text, FreeTextTakesFontColourSizeInThatOrder)
{
    draw_text(10, 20, 1, 4, 2, "Hi");
    draw_text(-5, 32767, 0, 15, 1, "edge");
    draw_text_at(1, 1000, 3, 5, 1, "x");
    draw_text(0, 0, 0, 15, 1, nullptr);
    draw_text_at(1, 1000, 3, 5, 1, nullptr);
    EXPECT_EQ(capture.take(), (Lines{"settextstyle(1,0,2)", "setcolor(4)", "settextjustify(0,2)", text_at(10, 20, "Hi"),
                                     "settextstyle(0,0,1)", "setcolor(15)", "settextjustify(0,2)",
                                     text_at(-5, 32767, "edge"), "settextstyle(3,0,1)", "setcolor(5)",
                                     "settextjustify(0,2)", text_at(110, 182, "x")}));
}

} // namespace
