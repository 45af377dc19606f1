// The calls a fuzz input can make: every function of graphics.h and of
// chart.h, each reading its own arguments from the input. Arrays always
// hold as many entries as the count handed with them says; every other
// argument may take any value.
#pragma once

#include <span>

#include "fuzz_input.h"

namespace plotshow::fuzz {

// What the driver checks around a call.
enum class CallKind {
    query,        // reads or sets state, draws nothing
    screen_draw,  // draws through the viewport: nothing may change outside the clip
    chart         // a chart operation: leaves the full-screen viewport and the solid line as it found them
};

struct Call {
    const char* name;
    void (*run)(FuzzInput& in);
    CallKind kind;
};

std::span<const Call> graphics_calls();
std::span<const Call> chart_calls();

} // namespace plotshow::fuzz
