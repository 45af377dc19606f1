/*
 * Drives the graphics library for tests and reads its screen back. A session opens graphics when
 * constructed and closes them when destroyed, while a trace capture brackets the calls in between.
 * The pixel helpers work directly on the screen in the library's one shared state, so what one of
 * them fills the others see.
 */
#include "test_support.h"

#include <graphics.h>

#include <cstdlib>
#include <cstring>

#include "graphics_state.h"
#include "trace.h"

namespace plotshow::testing {

using platform::state;

GraphicsSession::GraphicsSession(int driver, int mode)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    initgraph(&driver, &mode, "");
}

GraphicsSession::~GraphicsSession() { closegraph(); }

TraceCapture::TraceCapture() { platform::trace_capture_begin(); }
TraceCapture::~TraceCapture() { platform::trace_capture_end(); }
std::vector<std::string> TraceCapture::take() { return platform::trace_capture_take(); }

unsigned screen_pixel(int x, int y)
{
    const auto& fb = state().screen;
    if (!fb.contains(x, y))
        return 255;
    return fb.row(y)[x];
}

std::vector<std::uint8_t> screen_copy() { return state().screen.pixels; }
int screen_width() { return state().screen.width; }
int screen_height() { return state().screen.height; }

void fill_screen(int color)
{
    auto& px = state().screen.pixels;
    // Writes one byte per pixel and keeps only the low byte of color, so 256 fills with 0.
    std::memset(px.data(), color, px.size());
}

long count_pixels(int color)
{
    long n = 0;
    for (std::uint8_t p : state().screen.pixels)
        n += p == color ? 1 : 0;
    return n;
}

std::string screen_text(int left, int top, int right, int bottom)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const unsigned p = screen_pixel(x, y);
            // A point outside the screen reads as 255 and so shows as '#', like the colours from
            // 16 up.
            out += p == 0 ? '.' : p < 16 ? digits[p] : '#';
        }
        out += '\n';
    }
    return out;
}

} // namespace plotshow::testing
