// Flood fill over regions with rows open from one side of the clip to the
// other: those rows are taken whole, many at a time, in either direction,
// and reached from more than one side. Every fill must paint exactly the
// region a plain breadth-first search over the screen finds, in the fill
// pattern, and nothing else, with the clip as wide as the screen (whose
// rows lie end to end) and narrower.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fill_patterns.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr int border = WHITE;
constexpr int fill_color = LIGHTRED;

struct Clip {
    int left, top, right, bottom;
};

// The screen after a fill from the seed (screen coordinates) as a plain
// breadth-first search over the pixels of the clip paints it.
std::vector<std::uint8_t> filled_by_search(std::vector<std::uint8_t> screen, const Clip& clip, int sx, int sy,
                                           int pattern)
{
    const auto at = [](int x, int y) { return static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x); };
    if (screen[at(sx, sy)] == border)
        return screen;
    std::vector<std::uint8_t> reached(screen.size(), 0);
    std::vector<std::pair<int, int>> queue{{sx, sy}};
    reached[at(sx, sy)] = 1;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [x, y] = queue[next];
        const std::pair<int, int> around[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : around) {
            if (nx < clip.left || nx > clip.right || ny < clip.top || ny > clip.bottom)
                continue;
            if (reached[at(nx, ny)] != 0 || screen[at(nx, ny)] == border)
                continue;
            reached[at(nx, ny)] = 1;
            queue.push_back({nx, ny});
        }
    }
    const auto& rows = plotshow::platform::fill_patterns[static_cast<std::size_t>(pattern)];
    for (const auto& [x, y] : queue) {
        const bool set = (rows[static_cast<std::size_t>(y % 8)] & (0x80 >> (x % 8))) != 0;
        screen[at(x, y)] = static_cast<std::uint8_t>(set ? fill_color : 0);
    }
    return screen;
}

// A border line across row y from x0 to x1, with gaps at the given columns.
void wall(int y, int x0, int x1, const std::vector<int>& gaps)
{
    for (int x = x0; x <= x1; ++x)
        if (std::find(gaps.begin(), gaps.end(), x) == gaps.end())
            putpixel(x, y, border);
}

struct Case {
    std::string name;
    Clip clip;
    int seed_x, seed_y;
    int pattern;
    void (*draw)();
};

void nothing() {}

// Walls with gaps at both ends: the rows below are reached from the left
// and from the right.
void walls_open_at_both_ends()
{
    wall(100, 0, 639, {3, 636});
    wall(200, 0, 639, {320});
    wall(300, 20, 619, {});
    for (int y = 310; y < 330; ++y)
        putpixel((y * 37) % 640, y, border);
}

// A closed box in the middle of open rows, and a few pixels of other
// colours that are filled over.
void box_in_open_rows()
{
    setcolor(border);
    rectangle(200, 150, 440, 330);
    putpixel(10, 10, YELLOW);
    putpixel(639, 479, GREEN);
    putpixel(0, 240, BLUE);
}

// A wall across the whole screen: the far side stays as it was.
void closed_wall() { wall(240, 0, 639, {}); }

constexpr Clip whole{0, 0, width - 1, height - 1};
constexpr Clip narrow{37, 29, 590, 411};

const std::vector<Case> cases{
    {"empty screen from the middle", whole, 320, 240, SOLID_FILL, nothing},
    {"empty screen from the top row", whole, 5, 0, SLASH_FILL, nothing},
    {"empty screen from the bottom row", whole, 600, 479, HATCH_FILL, nothing},
    {"empty clip narrower than the screen", narrow, 100, 100, SOLID_FILL, nothing},
    {"walls open at both ends, from below", whole, 320, 450, SOLID_FILL, walls_open_at_both_ends},
    {"walls open at both ends, from above", whole, 320, 20, INTERLEAVE_FILL, walls_open_at_both_ends},
    {"walls open at both ends, narrow clip", narrow, 320, 150, SOLID_FILL, walls_open_at_both_ends},
    {"box in open rows, outside it", whole, 100, 400, LTSLASH_FILL, box_in_open_rows},
    {"box in open rows, inside it", whole, 300, 200, SOLID_FILL, box_in_open_rows},
    {"box in open rows, narrow clip", narrow, 50, 50, CLOSE_DOT_FILL, box_in_open_rows},
    {"closed wall, from below", whole, 10, 470, SOLID_FILL, closed_wall},
    {"closed wall, from above, narrow clip", narrow, 500, 30, SOLID_FILL, closed_wall},
};

void check_fill(const Case& c)
{
    setviewport(0, 0, width - 1, height - 1, 1);
    cleardevice();
    c.draw();
    const std::vector<std::uint8_t> before = screen_copy();
    setviewport(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom, 1);
    setfillstyle(c.pattern, fill_color);
    floodfill(c.seed_x - c.clip.left, c.seed_y - c.clip.top, border);
    const std::vector<std::uint8_t> after = screen_copy();
    const std::vector<std::uint8_t> expected = filled_by_search(before, c.clip, c.seed_x, c.seed_y, c.pattern);
    const auto differs = std::mismatch(expected.begin(), expected.end(), after.begin());
    if (differs.first != expected.end()) {
        const auto at = static_cast<int>(differs.first - expected.begin());
        ADD_FAILURE() << c.name << ": first difference at (" << at % width << ", " << at / width << "), expected "
                      << int(*differs.first) << ", got " << int(*differs.second);
    }
}

TEST(FloodFillRows, OpenRowsAreFilledAsASearchFillsThem)
{
    GraphicsSession session;
    for (const Case& c : cases)
        check_fill(c);
}

// Random walls with random gaps and scattered border pixels, between
// stretches of open rows.
std::mt19937 random_walls(20240612);
void random_picture()
{
    std::uniform_int_distribution<int> row(0, height - 1);
    std::uniform_int_distribution<int> column(0, width - 1);
    std::uniform_int_distribution<int> count(0, 6);
    const int walls = count(random_walls);
    for (int i = 0; i < walls; ++i) {
        std::vector<int> gaps;
        const int gap_count = count(random_walls);
        for (int g = 0; g < gap_count; ++g)
            gaps.push_back(column(random_walls));
        wall(row(random_walls), 0, width - 1, gaps);
    }
    const int dots = 40 * count(random_walls);
    for (int i = 0; i < dots; ++i)
        putpixel(column(random_walls), row(random_walls), border);
}

TEST(FloodFillRows, RandomWallsAreFilledAsASearchFillsThem)
{
    GraphicsSession session;
    std::mt19937 random(7);
    for (int i = 0; i < 30; ++i) {
        const Clip clip = i % 3 == 0 ? narrow : whole;
        std::uniform_int_distribution<int> x(clip.left, clip.right);
        std::uniform_int_distribution<int> y(clip.top, clip.bottom);
        check_fill({"random " + std::to_string(i), clip, x(random), y(random), i % 2 == 0 ? SOLID_FILL : SLASH_FILL,
                    random_picture});
    }
}

} // namespace
