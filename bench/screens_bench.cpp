// Whole screens: the demonstration's sales dashboard (with its 3-D redraw)
// and its yearly sales screen drawn in process on the null device, and the
// PNG encoding of one screen, with the size of the file it makes.
#include <graphics.h>

#include <array>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "graphics_state.h"
#include "modes.h"
#include "png_writer.h"
#include "screen_view.h"
#include "screens.h"

namespace plotshow::bench {
namespace {

// One of the demonstration's screens, drawn over and over.
void whole_screen(benchmark::State& state, void (*show)())
{
    reset_drawing();
    for (auto _ : state) {
        show();
        benchmark::ClobberMemory();
    }
    report_per_unit(state, "screen", 1);
}

void screen_dashboard(benchmark::State& state) { whole_screen(state, demo::show_sales_dashboard); }
void screen_yearly_sales(benchmark::State& state) { whole_screen(state, demo::show_yearly_sales); }

// The dashboard encoded as the png device writes it, into memory, so the
// figure is the encoder's alone.
void screen_png_encoding(benchmark::State& state)
{
    reset_drawing();
    demo::show_sales_dashboard();
    const platform::GraphicsState& s = platform::state();
    const platform::ShownColours colours = platform::shown_colours(s);
    const platform::IndexedImage image{s.screen.width, s.screen.height, s.screen.pixels, colours.entries()};
    // Far more than a PNG of this screen can take: it never passes the
    // raw pixels plus the format's overhead.
    std::vector<char> buffer(s.screen.pixels.size() * 2);
    std::FILE* out = fmemopen(buffer.data(), buffer.size(), "wb");
    if (out == nullptr) {
        state.SkipWithError("no memory stream");
        return;
    }
    long bytes = 0;
    std::string why;
    for (auto _ : state) {
        std::rewind(out);
        if (!platform::write_indexed_png(out, image, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        bytes = std::ftell(out);
    }
    std::fclose(out);
    state.counters["bytes"] = static_cast<double>(bytes);
    report_per_unit(state, "screen", 1);
}

} // namespace

BENCHMARK(screen_dashboard)->Name("screen/dashboard")->Unit(benchmark::kMicrosecond);
BENCHMARK(screen_yearly_sales)->Name("screen/yearly_sales")->Unit(benchmark::kMicrosecond);
BENCHMARK(screen_png_encoding)->Name("screen/png_encoding")->Unit(benchmark::kMicrosecond);

} // namespace plotshow::bench
