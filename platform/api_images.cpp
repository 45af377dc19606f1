// The public image functions: imagesize, getimage and putimage.

#include <graphics.h>

#include <climits>
#include <exception>
#include <utility>

#include "api_support.h"
#include "graphics_state.h"
#include "images.h"
#include "internal/failed_calls.h"
#include "trace.h"

using namespace plotshow::platform;

// Needs no open drawing screen. The size depends on the session's current bytes per pixel, and
// getimage makes the same image_bytes call, so the two agree as long as that pixel size does not
// change.
extern "C" unsigned imagesize(int left, int top, int right, int bottom)
try {
    TraceLine trace("imagesize");
    trace.arg(left).arg(top).arg(right).arg(bottom);
    unsigned bytes = 0;
    if (!image_bytes(left, top, right, bottom, image_pixel_bytes(state()), bytes)) {
        // (unsigned)-1: reads as -1 in an int, the value old programs test.
        bytes = UINT_MAX;
        state().result = grError;
    }
    trace.result(bytes);
    return bytes;
} catch (const std::exception&) {
    return failed_call(~0u);
}

extern "C" void getimage(int left, int top, int right, int bottom, void* bitmap)
try {
    TraceLine trace("getimage");
    trace.arg(left).arg(top).arg(right).arg(bottom).arg_buffer(bitmap);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    unsigned bytes = 0;
    // The byte count is not used further; the call serves to refuse a rectangle that has no valid
    // size. The caller must supply a buffer at least as large as imagesize reports.
    if (bitmap == nullptr || !image_bytes(left, top, right, bottom, image_pixel_bytes(s), bytes)) {
        s.result = grError;
        return;
    }
    // Widened so that adding the viewport origin below cannot overflow an int.
    long long l = left;
    long long t = top;
    long long r = right;
    long long b = bottom;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    store_image(s, l + s.viewport.left, t + s.viewport.top, r + s.viewport.left, b + s.viewport.top,
                static_cast<unsigned char*>(bitmap));
} catch (const std::exception&) {
    failed_call();
}

extern "C" void putimage(int left, int top, const void* bitmap, int op)
try {
    TraceLine trace("putimage");
    trace.arg(left).arg(top).arg_buffer(bitmap).arg(op);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const auto* image = static_cast<const unsigned char*>(bitmap);
    // The order matters: the null test comes before the header is read, and the range test makes
    // the later cast to ImageOp meaningful. The width and height read here only validate the
    // header; draw_image gets the bitmap itself.
    if (image == nullptr || op < COPY_PUT || op > NOT_PUT || !read_image_header(s, image, width, height)) {
        s.result = grError;
        return;
    }
    // The position is relative to the viewport and may lie partly outside it; the clip rectangle
    // is passed along for that.
    draw_image(s, s.clip_rect(), static_cast<long long>(left) + s.viewport.left,
               static_cast<long long>(top) + s.viewport.top, image, static_cast<ImageOp>(op));
} catch (const std::exception&) {
    failed_call();
}
