// Fuzz target: the image file readers on hostile bytes. Each input is a
// whole file. Decoding either refuses it or gives an image within the
// limits whose pixels are all there; a decoded image is then drawn scaled
// into a rectangle, with a viewport, on a screen filled with a sentinel
// colour, and nothing outside the clip rectangle may change.
#include <graphics.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_check.h"
#include "graphics_state.h"
#include "image_files.h"
#include "image_scaling.h"

using plotshow::fuzz::fuzz_check;
using namespace plotshow::platform;

namespace {

// Lower than the library's own limits, so that no input costs more than a
// few milliseconds; the paths are the same. The scans of a JPEG may decode
// 32 times the largest picture's samples, as the library's limit allows.
constexpr long long fuzz_pixel_limit = 1LL << 20;
constexpr ImageReadLimits fuzz_limits{fuzz_pixel_limit, fuzz_pixel_limit * 32, image_file_decoder_memory_limit};
constexpr std::uint8_t sentinel = 9;

PLOTSHOW_HARNESS_ONLY bool outside_clip_untouched(const GraphicsState& s, const ClipRect& clip)
{
    for (int y = 0; y < s.screen.height; ++y) {
        const std::uint8_t* row = s.screen.row(y);
        for (int x = 0; x < s.screen.width; ++x) {
            const bool inside = x >= clip.x0 && x <= clip.x1 && y >= clip.y0 && y <= clip.y1;
            if (row[x] > 15 || (!inside && row[x] != sentinel))
                return false;
        }
    }
    return true;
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
    RgbImage image;
    const ImageFileError error = decode_image(std::span<const std::uint8_t>(data, size), image, fuzz_limits);
    if (error != ImageFileError::none) {
        fuzz_check(image.width == 0 && image.height == 0 && image.pixels.empty(), "decode_image",
                   "left pixels behind a refusal");
        return 0;
    }
    fuzz_check(image.width > 0 && image.height > 0 && image.width <= image_file_side_limit &&
                   image.height <= image_file_side_limit &&
                   static_cast<long long>(image.width) * image.height <= fuzz_pixel_limit,
               "decode_image", "gave an image beyond the limits");
    fuzz_check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
               "decode_image", "gave fewer or more pixels than its size");
    for (std::uint32_t p : image.pixels)
        fuzz_check(p <= 0xFFFFFFu, "decode_image", "gave a pixel beyond 24 bits");

    // The rectangle and viewport come from the input's size, so that the
    // corpus's files land in different places and scales.
    int driver = VGA;
    int mode = VGALO;
    initgraph(&driver, &mode, "");
    GraphicsState& s = state();
    std::fill(s.screen.pixels.begin(), s.screen.pixels.end(), sentinel);
    const auto n = static_cast<long long>(size);
    setviewport(static_cast<int>(n % 50), static_cast<int>(n % 30), 200 + static_cast<int>(n % 300),
                100 + static_cast<int>(n % 90), 1);
    const long long left = n % 61 - 30;
    const long long top = n % 47 - 20;
    const long long right = left + n % 97 + (n % 3 == 0 ? 2000 : 0);
    const long long bottom = top + n % 89;
    const ClipRect clip = s.clip_rect();
    draw_scaled_image(s, image, left + s.viewport.left, top + s.viewport.top, right + s.viewport.left,
                      bottom + s.viewport.top);
    fuzz_check(outside_clip_untouched(s, clip), "readimagefile", "changed a pixel outside the clip rectangle");
    closegraph();
    return 0;
}
