// Fuzz target: random sequences of calls over the whole of graphics.h and
// chart.h. Each input opens graphics in a mode it chooses (or leaves it
// closed), prepares the chart windows, then makes one call per step until
// the input is used up. Besides the sanitizers, it checks after each call
// what must hold whatever the arguments:
//   - a drawing call changes no pixel outside the clip rectangle;
//   - a chart operation that starts under the full-screen viewport with
//     the solid one-pixel line ends under them;
//   - every pixel holds a colour number of the mode;
//   - a PNG snapshot of the screen, taken now and then, reads back with
//     every pixel and palette entry as they were.
#include <chart.h>
#include <graphics.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_budget.h"
#include "fuzz_calls.h"
#include "fuzz_check.h"
#include "graphics_state.h"
#include "indexed_png.h"
#include "memory.h"
#include "modes.h"
#include "png_writer.h"
#include "screen_view.h"
#include "trace.h"

using namespace plotshow::fuzz;
using plotshow::platform::ClipRect;
using plotshow::platform::GraphicsState;
using plotshow::platform::state;

namespace {

// At most this many steps per input, so no input runs for long.
constexpr int max_steps = 400;

// With PLOTSHOW_FUZZ_LOG set, each call is listed on standard error with
// the time it took: how a finding or a slow input is taken apart.
const bool log_calls = std::getenv("PLOTSHOW_FUZZ_LOG") != nullptr;

// True when the two screens agree everywhere outside clip.
PLOTSHOW_HARNESS_ONLY bool same_outside(const std::vector<std::uint8_t>& before, const GraphicsState& s, const ClipRect& clip)
{
    const int w = s.screen.width;
    const int h = s.screen.height;
    if (clip.x0 > clip.x1 || clip.y0 > clip.y1)
        return before == s.screen.pixels;
    const auto row = [&](int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w); };
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = before.data() + row(y);
        const std::uint8_t* b = s.screen.row(y);
        if (y < clip.y0 || y > clip.y1) {
            if (std::memcmp(a, b, static_cast<std::size_t>(w)) != 0)
                return false;
            continue;
        }
        if (std::memcmp(a, b, static_cast<std::size_t>(clip.x0)) != 0)
            return false;
        const auto right = static_cast<std::size_t>(clip.x1 + 1);
        if (std::memcmp(a + right, b + right, static_cast<std::size_t>(w) - right) != 0)
            return false;
    }
    return true;
}

bool full_screen_solid(const GraphicsState& s)
{
    const auto& v = s.viewport;
    return v.left == 0 && v.top == 0 && v.right == s.screen.width - 1 && v.bottom == s.screen.height - 1 &&
           v.clip && s.line.style == SOLID_LINE && s.line.pattern == 0xFFFF && s.line.thickness == NORM_WIDTH;
}

// Where snapshots are written and read back: a folder of this process.
std::string snapshot_folder;

// The screen and its palette as the png device writes them, then read
// back: nothing may be lost, whatever the mode and palette.
void snapshot_round_trip(FuzzInput&)
{
    const GraphicsState& s = state();
    if (!s.open || snapshot_folder.empty() || !budget().afford(work::snapshot))
        return;
    const auto colours = plotshow::platform::shown_colours(s);
    const std::vector<std::uint32_t> palette(colours.entries().begin(), colours.entries().end());
    const auto& screen = plotshow::platform::shown_screen(s);
    const plotshow::platform::IndexedImage image{screen.width, screen.height, screen.pixels, palette};
    const std::string path = snapshot_folder + "/screen.png";
    std::string why;
    fuzz_check(plotshow::platform::save_indexed_png(path, image, why), "save_indexed_png", "failed in a writable folder");
    plotshow::testing::PngPixels back;
    fuzz_check(plotshow::testing::read_indexed_png(path, back, why), "a snapshot", "cannot be read back");
    fuzz_check(back.width == screen.width && back.height == screen.height && back.pixels == screen.pixels &&
                   back.palette == palette,
               "a snapshot", "reads back other pixels or another palette");
    std::remove(path.c_str());
}

constexpr Call snapshot_call{"snapshot", snapshot_round_trip, CallKind::query};

void remove_snapshot_folder()
{
    if (!snapshot_folder.empty())
        rmdir(snapshot_folder.c_str());
}

void run_call(const Call& call, FuzzInput& in)
{
    GraphicsState& s = state();
    switch (call.kind) {
    case CallKind::query:
        call.run(in);
        break;
    case CallKind::screen_draw: {
        const bool was_open = s.open;
        const ClipRect clip = s.clip_rect();
        const std::vector<std::uint8_t> before = s.screen.pixels;
        call.run(in);
        if (was_open && s.open)
            fuzz_check(same_outside(before, s, clip), call.name, "drew outside the clip rectangle");
        break;
    }
    case CallKind::chart: {
        const bool checked = s.open && full_screen_solid(s);
        call.run(in);
        if (checked && s.open)
            fuzz_check(full_screen_solid(s), call.name, "left another viewport or line style in force");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    // One process runs every input, so the program clock adds up across
    // them: the limit that ends a headless program would end the fuzzer.
    setenv("GRAPHICS_TIME_LIMIT", "0", 1);
    unsetenv("GRAPHICS_TRACE");
    // Key waits read standard input; from an empty one they return at once.
    const int null_input = open("/dev/null", O_RDONLY);
    if (null_input >= 0) {
        dup2(null_input, STDIN_FILENO);
        close(null_input);
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/plotshow-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
        snapshot_folder = pattern;
        std::atexit(remove_snapshot_folder);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::span<const Call> graphics = graphics_calls();
    const std::span<const Call> charts = chart_calls();

    closegraph();
    const std::uint8_t setup = in.byte();
    const bool tracing = (setup & 1) != 0;
    if (tracing)
        plotshow::platform::trace_capture_begin();
    // Graphics opened in a mode the input picks, or left closed.
    if ((setup & 2) == 0)
        graphics[0].run(in);
    chart_init();

    budget().reset();
    for (int step = 0; step < max_steps && !in.empty() && budget().afford(work::call); ++step) {
        // One pick more than the two tables hold: the snapshot.
        const unsigned pick = in.below(static_cast<unsigned>(graphics.size() + charts.size() + 1));
        const Call& call = pick < graphics.size()                  ? graphics[pick]
                           : pick < graphics.size() + charts.size() ? charts[pick - graphics.size()]
                                                                    : snapshot_call;
        const auto start = std::chrono::steady_clock::now();
        run_call(call, in);
        if (log_calls)
            std::fprintf(stderr, "step %d: %s, %lld us\n", step, call.name,
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                    std::chrono::steady_clock::now() - start)
                                                    .count()));
        if (tracing)
            static_cast<void>(plotshow::platform::trace_capture_take());
    }

    const GraphicsState& s = state();
    const int max_color = s.max_color();
    fuzz_check(std::all_of(s.screen.pixels.begin(), s.screen.pixels.end(),
                           [&](std::uint8_t p) { return p <= max_color; }),
               "the screen", "holds a colour number above the mode's largest");
    if (tracing)
        plotshow::platform::trace_capture_end();
    plotshow::chart::allow_all_allocations();
    closegraph();
    return 0;
}
