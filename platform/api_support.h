// Helpers shared by the files that hold the public graphics functions.
#pragma once

#include <graphics.h>

#include <algorithm>
#include <climits>
#include <new>

#include "devices.h"
#include "graphics_state.h"
#include "text_encoding.h"

namespace plotshow::platform {

// True when drawing may go ahead; otherwise (graphics closed, or back in
// the text console after restorecrtmode) records grNoInitGraph.
inline bool drawing_open(GraphicsState& s)
{
    if (s.open && !s.text_mode)
        return true;
    s.result = grNoInitGraph;
    return false;
}

// open_device for initgraph and initwindow, where a device that finds no
// memory to start fails the call with grNoLoadMem.
inline int open_screen_device(GraphicsState& s)
{
    s.text_utf8 = text_reads_utf8();
    try {
        return open_device(s);
    } catch (const std::bad_alloc&) {
        s.device.reset();
        return grNoLoadMem;
    }
}

inline int clamp_to_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

} // namespace plotshow::platform
