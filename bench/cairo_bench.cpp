// The yardstick: the sales dashboard drawn with cairo on a 640 x 480 image
// surface without antialiasing, and that surface encoded as cairo writes
// PNG files, into memory. The summary sets our screen/dashboard and
// screen/png_encoding against these.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench_support.h"
#include "cairo_dashboard.h"

namespace plotshow::bench {
namespace {

// An image surface and its context for the life of one benchmark.
class CairoScreen {
public:
    CairoScreen()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_dashboard_width, cairo_dashboard_height)),
          cr_(cairo_create(surface_))
    {
    }
    ~CairoScreen()
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CairoScreen(const CairoScreen&) = delete;
    CairoScreen& operator=(const CairoScreen&) = delete;
    cairo_surface_t* surface() const { return surface_; }
    cairo_t* cr() const { return cr_; }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void cairo_dashboard(benchmark::State& state)
{
    const CairoScreen screen;
    for (auto _ : state) {
        draw_cairo_dashboard(screen.cr());
        cairo_surface_flush(screen.surface());
        benchmark::ClobberMemory();
    }
    if (cairo_status(screen.cr()) != CAIRO_STATUS_SUCCESS)
        state.SkipWithError(cairo_status_to_string(cairo_status(screen.cr())));
    report_per_unit(state, "screen", 1);
}

// Counts the bytes cairo's encoder hands over instead of keeping them.
cairo_status_t count_bytes(void* closure, const unsigned char*, unsigned int length)
{
    *static_cast<std::size_t*>(closure) += length;
    return CAIRO_STATUS_SUCCESS;
}

void cairo_png_encoding(benchmark::State& state)
{
    const CairoScreen screen;
    draw_cairo_dashboard(screen.cr());
    cairo_surface_flush(screen.surface());
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const cairo_status_t status = cairo_surface_write_to_png_stream(screen.surface(), count_bytes, &bytes);
        if (status != CAIRO_STATUS_SUCCESS) {
            state.SkipWithError(cairo_status_to_string(status));
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    report_per_unit(state, "screen", 1);
}

} // namespace

BENCHMARK(cairo_dashboard)->Name("cairo/dashboard")->Unit(benchmark::kMicrosecond);
BENCHMARK(cairo_png_encoding)->Name("cairo/png_encoding")->Unit(benchmark::kMicrosecond);

} // namespace plotshow::bench
