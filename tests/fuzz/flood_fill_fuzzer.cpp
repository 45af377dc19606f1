// Fuzz target: the flood fill on random screens, with random fill
// patterns (the user pattern included), viewports with and without
// clipping, seeds and border colours anywhere. Each fill is compared pixel
// for pixel with a plain breadth-first fill written here from the
// contract: the 4-connected region of pixels not of the border colour
// around the seed, inside the clip rectangle, painted with the pattern
// aligned to the screen; every other pixel unchanged.
#include <graphics.h>

#include <array>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "graphics_state.h"

using namespace plotshow::fuzz;
using plotshow::platform::GraphicsState;
using plotshow::platform::state;

namespace {

// The patterns as the contract lists them, rows 0..7, top bit leftmost;
// typed afresh here so that the reference shares nothing with the code
// it checks.
constexpr std::array<std::array<std::uint8_t, 8>, 12> contract_patterns{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
}};

struct Screen {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    std::uint8_t& at(int x, int y) { return pixels[index(x, y)]; }
    std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }
};

// A small xorshift generator for noise, seeded from the input.
struct Noise {
    std::uint32_t state;
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Draws a few shapes straight into the pixels: filled and outlined
// rectangles, stripes, diagonals (which a 4-connected fill leaks through)
// and noise, so regions have holes, narrow passages and many runs per row.
PLOTSHOW_HARNESS_ONLY void paint_screen(FuzzInput& in, Screen& screen, int max_color)
{
    const auto color = [&] { return static_cast<std::uint8_t>(in.byte() & max_color); };
    std::fill(screen.pixels.begin(), screen.pixels.end(), color());
    const int shapes = in.byte() % 12;
    for (int i = 0; i < shapes; ++i) {
        const int kind = in.byte() % 6;
        const int x0 = static_cast<int>(in.raw<std::uint16_t>() % static_cast<unsigned>(screen.width));
        const int y0 = static_cast<int>(in.raw<std::uint16_t>() % static_cast<unsigned>(screen.height));
        const int x1 = std::min(screen.width - 1, x0 + in.byte() * 3);
        const int y1 = std::min(screen.height - 1, y0 + in.byte() * 2);
        const std::uint8_t c = color();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
                const bool on = kind == 0 || (kind == 1 && edge) || (kind == 2 && (y - y0) % 3 == 0) ||
                                (kind == 3 && (x - y) % 5 == 0) || (kind == 4 && ((x ^ y) & 1) == 0);
                if (on)
                    screen.at(x, y) = c;
            }
        if (kind == 5) {
            Noise noise{0x9E3779B9u ^ in.raw<std::uint32_t>()};
            const std::uint32_t density = in.byte();
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if ((noise.next() & 0xFF) < density)
                        screen.at(x, y) = c;
        }
    }
}

// The expected screen after floodfill(seed_x, seed_y, border) with the
// given clip, pattern rows and fill colour (all already resolved).
PLOTSHOW_HARNESS_ONLY Screen expected_fill(const Screen& before, const plotshow::platform::ClipRect& clip, long long sx, long long sy,
                     int border, const std::uint8_t* rows, int fill_color)
{
    Screen after = before;
    if (clip.x0 > clip.x1 || clip.y0 > clip.y1 || sx < clip.x0 || sx > clip.x1 || sy < clip.y0 || sy > clip.y1)
        return after;
    if (before.at(static_cast<int>(sx), static_cast<int>(sy)) == border)
        return after;
    std::vector<std::uint8_t> seen(before.pixels.size(), 0);
    std::vector<std::pair<int, int>> queue{{static_cast<int>(sx), static_cast<int>(sy)}};
    const auto index = [&](int x, int y) { return before.index(x, y); };
    seen[index(static_cast<int>(sx), static_cast<int>(sy))] = 1;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [x, y] = queue[next];
        const bool set = ((rows[y % 8] >> (7 - x % 8)) & 1) != 0;
        after.at(x, y) = static_cast<std::uint8_t>(set ? fill_color : 0);
        constexpr std::array<std::array<int, 2>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (const auto& d : steps) {
            const int nx = x + d[0];
            const int ny = y + d[1];
            if (nx < clip.x0 || nx > clip.x1 || ny < clip.y0 || ny > clip.y1)
                continue;
            if (seen[index(nx, ny)] != 0 || before.at(nx, ny) == border)
                continue;
            seen[index(nx, ny)] = 1;
            queue.emplace_back(nx, ny);
        }
    }
    return after;
}

void open_mode(FuzzInput& in)
{
    // The 256-colour mode too, where the fill cannot mark in the pixels.
    static constexpr std::array<std::array<int, 2>, 6> modes{
        {{VGA, VGAHI}, {VGA, VGALO}, {CGA, CGAC1}, {CGA, CGAHI}, {EGA, EGAHI}, {IBM8514, IBM8514LO}}};
    const auto& m = modes[in.byte() % modes.size()];
    int driver = m[0];
    int mode = m[1];
    initgraph(&driver, &mode, "");
}

// The fill style: a standard pattern or the user's rows; the rows the
// reference should paint with are returned.
std::array<std::uint8_t, 8> choose_fill(FuzzInput& in, int& fill_color)
{
    const int pattern = in.byte() % 13;
    const int color = in.any_int();
    fill_color = color & state().max_color();
    if (pattern < 12) {
        setfillstyle(pattern, color);
        return contract_patterns[static_cast<std::size_t>(pattern)];
    }
    std::array<char, 8> user{};
    std::array<std::uint8_t, 8> rows{};
    for (std::size_t i = 0; i < 8; ++i) {
        rows[i] = in.byte();
        user[i] = static_cast<char>(rows[i]);
    }
    setfillpattern(user.data(), color);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    // One process runs every input, so the program clock adds up across
    // them: the limit that ends a headless program would end the fuzzer.
    setenv("GRAPHICS_TIME_LIMIT", "0", 1);
    unsetenv("GRAPHICS_TRACE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    open_mode(in);
    GraphicsState& s = state();
    Screen screen{s.screen.width, s.screen.height, {}};
    screen.pixels.resize(s.screen.pixels.size());
    paint_screen(in, screen, s.max_color());
    s.screen.pixels = screen.pixels;

    const int fills = 1 + in.byte() % 3;
    for (int i = 0; i < fills; ++i) {
        if (in.flag()) {
            const auto v = in.ints<5>();
            setviewport(v[0], v[1], v[2], v[3], v[4] & 1);
        }
        int fill_color = 0;
        const std::array<std::uint8_t, 8> rows = choose_fill(in, fill_color);
        const auto seed = in.ints<3>();
        const Screen before{s.screen.width, s.screen.height, s.screen.pixels};
        const Screen expected = expected_fill(before, s.clip_rect(), static_cast<long long>(seed[0]) + s.viewport.left,
                                              static_cast<long long>(seed[1]) + s.viewport.top,
                                              seed[2] & s.max_color(), rows.data(), fill_color);
        floodfill(seed[0], seed[1], seed[2]);
        fuzz_check(s.screen.pixels == expected.pixels, "floodfill", "differs from the reference fill");
    }
    closegraph();
    return 0;
}
