// Flood fill through regions that make it turn back: winding paths whose
// next row runs past the end of the run it was found from, on the left and
// on the right, and a spiral that turns every way. Each fill must cover
// exactly the region a plain breadth-first search finds.
#include <graphics.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;
using plotshow::testing::screen_pixel;
using plotshow::testing::screen_text;

namespace {

constexpr int left = 100;
constexpr int top = 50;
constexpr int fill_color = 2;

struct Picture {
    const char* name;
    std::vector<std::string> rows; // '#' border colour 15, '.' colour 0, 'S' the seed (colour 0), digits that colour
};

// Paints the picture at (left, top) and returns the seed's position in it.
std::array<int, 2> paint(const Picture& p)
{
    std::array<int, 2> seed{-1, -1};
    for (std::size_t y = 0; y < p.rows.size(); ++y)
        for (std::size_t x = 0; x < p.rows[y].size(); ++x) {
            const char c = p.rows[y][x];
            if (c == 'S')
                seed = {static_cast<int>(x), static_cast<int>(y)};
            const int color = c == '#' ? WHITE : c == '.' || c == 'S' ? 0 : c - '0';
            putpixel(left + static_cast<int>(x), top + static_cast<int>(y), color);
        }
    return seed;
}

// The picture as screen_text shows it after a fill of the region that a
// breadth-first search from the seed reaches through non-border pixels.
std::string filled_by_search(const Picture& p, std::array<int, 2> seed)
{
    std::vector<std::string> rows = p.rows;
    std::vector<std::array<int, 2>> queue{seed};
    rows[static_cast<std::size_t>(seed[1])][static_cast<std::size_t>(seed[0])] = 'F';
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [x, y] = queue[next];
        for (const auto [dx, dy] : {std::array<int, 2>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (ny < 0 || ny >= static_cast<int>(rows.size()) || nx < 0 ||
                nx >= static_cast<int>(rows[static_cast<std::size_t>(ny)].size()))
                continue;
            char& c = rows[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
            if (c == '#' || c == 'F')
                continue;
            c = 'F';
            queue.push_back({nx, ny});
        }
    }
    std::string out;
    for (const std::string& r : rows) {
        for (const char c : r)
            out += c == '#' ? 'f' : c == 'F' ? static_cast<char>('0' + fill_color) : c == '.' ? '.' : c;
        out += "\n";
    }
    return out;
}

const std::vector<Picture> pictures{
    {"a path winding leftward: each turn runs left past the corridor it came up or down",
     {
         "###########",
         "#.#...#...#",
         "#.#.#.#.#.#",
         "#.#.#.#.#.#",
         "#...#...#S#",
         "###########",
     }},
    {"a path winding rightward",
     {
         "###########",
         "#...#...#.#",
         "#.#.#.#.#.#",
         "#.#.#.#.#.#",
         "#S#...#...#",
         "###########",
     }},
    {"a spiral from its middle, with a pocket of another colour on the way",
     {
         "###########",
         "#.........#",
         "#.#######.#",
         "#.#.....#.#",
         "#.#.###.#.#",
         "#.#.#S#.#.#",
         "#.#.#.#.#.#",
         "#.#...#3..#",
         "#.#########",
         "#.........#",
         "###########",
     }},
};

TEST(FloodFillTurns, CoversExactlyTheRegionABreadthFirstSearchFinds)
{
    GraphicsSession session;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        cleardevice();
        const std::array<int, 2> seed = paint(p);
        setfillstyle(SOLID_FILL, fill_color);
        floodfill(left + seed[0], top + seed[1], WHITE);
        const int right = left + static_cast<int>(p.rows[0].size()) - 1;
        const int bottom = top + static_cast<int>(p.rows.size()) - 1;
        EXPECT_EQ(screen_text(left, top, right, bottom), filled_by_search(p, seed));
    }
}

} // namespace
