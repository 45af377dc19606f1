// Dashboards per second from 1, 2, 4 and 8 threads at once, each drawing
// the demonstration's sales dashboard in a graphics session of its own on
// the null device. The figure to read is items_per_second: dashboards of
// all the threads together per second of wall time.
#include <chart.h>
#include <graphics.h>

#include "bench_support.h"
#include "run_outcome.h"
#include "screens.h"

namespace plotshow::bench {
namespace {

void sessions_dashboards(benchmark::State& state)
{
    // The main thread draws on the session main opened; every other thread
    // opens one of its own, as a program's worker threads would.
    const bool opened_here = plotshow_graphics_open() == 0;
    if (opened_here) {
        int driver = VGA;
        int mode = VGAHI;
        initgraph(&driver, &mode, "");
        chart_init();
    }
    reset_drawing();
    for (auto _ : state) {
        demo::show_sales_dashboard();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    if (opened_here)
        closegraph();
}

} // namespace

BENCHMARK(sessions_dashboards)
    ->Name("sessions/dashboards")
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace plotshow::bench
