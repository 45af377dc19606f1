// The outcome queries: whether graphics is open and how many snapshots
// failed. The failure count is process-wide, the sum over every session,
// so it survives closegraph.
#include "run_outcome.h"

#include <atomic>
#include <exception>

#include "graphics_state.h"
#include "internal/failed_calls.h"

namespace plotshow::platform {
namespace {

// Snapshots that could not be written by this process, by any session.
std::atomic<int> snapshot_failures{0};

} // namespace

void note_snapshot_failure() { ++snapshot_failures; }

} // namespace plotshow::platform

extern "C" int plotshow_graphics_open(void)
try {
    return plotshow::platform::state().open ? 1 : 0;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(0);
}

extern "C" int plotshow_snapshot_failures(void)
try {
    return plotshow::platform::snapshot_failures.load();
} catch (const std::exception&) {
    return plotshow::platform::failed_call(0);
}
