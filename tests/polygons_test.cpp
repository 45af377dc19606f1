// Polygon fill: the even-odd interior by pixel centres, the boundary
// pixels the fill owns, the outline with its closing edge, and the counts
// that draw nothing.
#include <graphics.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "raster_checks.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::lit_pixels;
using plotshow::testing::Pixel;
using plotshow::testing::screen_copy;
using plotshow::testing::screen_pixel;
using plotshow::testing::screen_text;

namespace {

// Draws only the fill of fillpoly: an empty user line pattern hides the
// outline.
void fill_only(const std::vector<int>& points)
{
    setlinestyle(USERBIT_LINE, 0, NORM_WIDTH);
    fillpoly(static_cast<int>(points.size() / 2), points.data());
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

TEST(FillPoly, DiamondIsFilledInsideItsOutline)
{
    GraphicsSession session;
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    const int diamond[] = {50, 131, 54, 135, 50, 139, 46, 135, 50, 131};
    fillpoly(5, diamond);
    EXPECT_EQ(screen_text(45, 130, 55, 140),
              "...........\n"
              ".....f.....\n"
              "....f4f....\n"
              "...f444f...\n"
              "..f44444f..\n"
              ".f4444444f.\n"
              "..f44444f..\n"
              "...f444f...\n"
              "....f4f....\n"
              ".....f.....\n"
              "...........\n");
    EXPECT_EQ(lit_pixels().size(), 41u);
}

TEST(FillPoly, FillOwnsEveryPixelCentreInsideOrOnTheBoundary)
{
    GraphicsSession session;
    setfillstyle(SOLID_FILL, GREEN);
    // The diamond's fill alone covers its outline's pixels too.
    fill_only({50, 131, 54, 135, 50, 139, 46, 135, 50, 131});
    EXPECT_EQ(screen_text(46, 131, 54, 139),
              "....2....\n"
              "...222...\n"
              "..22222..\n"
              ".2222222.\n"
              "222222222\n"
              ".2222222.\n"
              "..22222..\n"
              "...222...\n"
              "....2....\n");
    // Slanted edges keep the centres on their inner side: x <= 7 - 7y/3 on
    // the right, x >= 7y/3 on the left.
    cleardevice();
    fill_only({0, 0, 7, 0, 0, 3});
    fill_only({10, 0, 17, 0, 17, 3});
    EXPECT_EQ(screen_text(0, 0, 18, 4),
              "22222222..22222222.\n"
              "22222........22222.\n"
              "222............222.\n"
              "2................2.\n"
              "...................\n");
}

TEST(FillPoly, SliverNarrowerThanAPixelKeepsItsBoundaryPixels)
{
    // From row 1 to 9 the two edges cross one pixel apart or less, at 10
    // and 10 + y / 10: the column x = 10 lies on the boundary, so it is
    // filled, whichever way round the polygon runs.
    GraphicsSession session;
    setfillstyle(SOLID_FILL, GREEN);
    for (const std::vector<int>& ring : {std::vector<int>{10, 0, 11, 10, 10, 10}, std::vector<int>{10, 10, 11, 10, 10, 0}}) {
        cleardevice();
        fill_only(ring);
        EXPECT_EQ(screen_text(9, 0, 12, 10),
                  ".2..\n.2..\n.2..\n.2..\n.2..\n.2..\n.2..\n.2..\n.2..\n.2..\n.22.\n");
    }
}

TEST(FillPoly, RectangleFillsLikeBarWithTheSameScreenAlignedPattern)
{
    GraphicsSession session;
    setviewport(3, 5, 639, 479, 1);
    setfillstyle(LTBKSLASH_FILL, CYAN);
    for (const std::vector<int>& ring : {std::vector<int>{10, 10, 37, 10, 37, 29, 10, 29},
                                         std::vector<int>{10, 29, 37, 29, 37, 10, 10, 10, 10, 29},
                                         std::vector<int>{37, 29, 10, 29, 10, 10, 37, 10}}) {
        cleardevice();
        bar(10, 10, 37, 29);
        const auto want = screen_copy();
        cleardevice();
        fill_only(ring);
        EXPECT_EQ(screen_copy(), want) << "a ring of " << ring.size() / 2 << " points";
    }
}

TEST(FillPoly, EvenOddLeavesOverlapsAndNotchesEmpty)
{
    GraphicsSession session;
    setfillstyle(SOLID_FILL, YELLOW);
    constexpr unsigned yellow = YELLOW;
    // A pentagram: its centre is covered twice, so even-odd leaves it out.
    fill_only({100, 20, 130, 110, 55, 55, 145, 55, 70, 110});
    EXPECT_EQ(screen_pixel(100, 70), 0u) << "centre of the pentagram";
    EXPECT_EQ(screen_pixel(100, 35), yellow) << "top point";
    EXPECT_EQ(screen_pixel(65, 57), yellow) << "left point";
    EXPECT_EQ(screen_pixel(115, 90), yellow) << "lower right point";
    // A U shape: the notch between the arms stays empty.
    cleardevice();
    fill_only({200, 20, 260, 20, 260, 80, 240, 80, 240, 40, 220, 40, 220, 80, 200, 80});
    EXPECT_EQ(screen_pixel(230, 60), 0u) << "notch";
    EXPECT_EQ(screen_pixel(230, 41), 0u) << "just below the notch's top";
    EXPECT_EQ(screen_pixel(230, 40), yellow) << "the notch's top edge";
    EXPECT_EQ(screen_pixel(210, 79), yellow) << "left arm";
    EXPECT_EQ(screen_pixel(250, 79), yellow) << "right arm";
    // Either winding gives the same fill.
    const auto clockwise = screen_copy();
    cleardevice();
    fill_only({200, 80, 220, 80, 220, 40, 240, 40, 240, 80, 260, 80, 260, 20, 200, 20});
    EXPECT_EQ(screen_copy(), clockwise);
}

TEST(FillPoly, OutlineIncludesTheClosingEdgeThatDrawpolyLeavesOut)
{
    GraphicsSession session;
    setcolor(WHITE);
    setfillstyle(EMPTY_FILL, 0);
    const int triangle[] = {10, 10, 40, 10, 10, 40};
    drawpoly(3, triangle);
    EXPECT_EQ(screen_pixel(10, 25), 0u) << "drawpoly does not close";
    EXPECT_EQ(screen_pixel(25, 25), 15u);
    cleardevice();
    fillpoly(3, triangle);
    EXPECT_EQ(screen_pixel(10, 25), 15u) << "fillpoly closes";
    EXPECT_EQ(screen_pixel(25, 25), 15u);
    EXPECT_EQ(screen_pixel(25, 10), 15u);
    EXPECT_EQ(screen_pixel(15, 15), 0u) << "empty fill paints colour 0";
}

TEST(Polygons, CountsBelowTheMinimumOrNoPointsDrawNothing)
{
    GraphicsSession session;
    setfillstyle(SOLID_FILL, RED);
    const int points[] = {10, 10, 40, 10, 10, 40};
    for (const int count : {0, -1, -3, INT_MIN}) {
        fillpoly(count, points);
        drawpoly(count, points);
    }
    fillpoly(3, nullptr);
    drawpoly(3, nullptr);
    drawpoly(1, points);
    EXPECT_TRUE(lit_pixels().empty());

    // One point is a polygon of one pixel; two points a line.
    fillpoly(1, points);
    EXPECT_EQ(lit_pixels(), (std::set<Pixel>{{10, 10}}));
    drawpoly(2, points);
    EXPECT_EQ(lit_pixels().size(), 31u);
}

} // namespace
