// The public image file functions: readimagefile and writeimagefile.

#include <graphics.h>

#include <climits>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "api_support.h"
#include "graphics_state.h"
#include "image_files.h"
#include "image_scaling.h"
#include "internal/failed_calls.h"
#include "rgb_colours.h"
#include "screen_view.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

// Images that are damaged, too large or without a library to decode them have no graphics code of
// their own and share grError. The switch names each case and has no default, so a compiler
// warning can point out an enumerator added later.
int error_code(ImageFileError error)
{
    switch (error) {
    case ImageFileError::none:
        return grOk;
    case ImageFileError::not_found:
        return grFileNotFound;
    case ImageFileError::no_memory:
        return grNoLoadMem;
    case ImageFileError::write_failed:
        return grIOerror;
    case ImageFileError::damaged:
    case ImageFileError::too_large:
    case ImageFileError::no_library:
        break;
    }
    return grError;
}

} // namespace

// The file is read completely before anything is drawn, so a failed read sets s.result and leaves
// the screen as it was.
extern "C" void readimagefile(const char* filename, int left, int top, int right, int bottom)
try {
    TraceLine trace("readimagefile");
    trace.arg_string(filename).arg(left).arg(top).arg(right).arg(bottom);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (filename == nullptr) {
        s.result = grError;
        return;
    }
    // A shortage of memory is caught here so that the program can see it as grNoLoadMem; the outer
    // handler would also catch it, but sets no such code.
    try {
        RgbImage image;
        const ImageFileError error = read_image_file(filename, image);
        if (error != ImageFileError::none) {
            s.result = error_code(error);
            return;
        }
        // INT_MAX, the default of the right or bottom edge, stands for the
        // image's own width or height.
        long long l = left;
        long long t = top;
        // Both edges are inclusive: with left 10 and an image 100 wide, the default right edge is
        // 109. The sum is made in long long because left may itself be close to INT_MAX.
        long long r = right == INT_MAX ? l + image.width - 1 : right;
        long long b = bottom == INT_MAX ? t + image.height - 1 : bottom;
        // Sorting has to follow the defaults above, which count from the left and top as given.
        // Corners given in reverse name the same rectangle and do not mirror the image.
        if (l > r)
            std::swap(l, r);
        if (t > b)
            std::swap(t, b);
        draw_scaled_image(s, image, l + s.viewport.left, t + s.viewport.top, r + s.viewport.left,
                          b + s.viewport.top);
    } catch (const std::bad_alloc&) {
        s.result = grNoLoadMem;
    }
} catch (const std::exception&) {
    failed_call();
}

extern "C" void writeimagefile(const char* filename, int left, int top, int right, int bottom)
try {
    TraceLine trace("writeimagefile");
    trace.arg_string(filename).arg(left).arg(top).arg(right).arg(bottom);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (filename == nullptr || !image_files_supported()) {
        s.result = grError;
        return;
    }
    // Screen coordinates, corners in any order, cut to the screen.
    long long l = left;
    long long t = top;
    long long r = right;
    long long b = bottom;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // On a screen 640 wide, a range of -5 to 700 becomes 0 to 639.
    l = std::max<long long>(l, 0);
    t = std::max<long long>(t, 0);
    r = std::min<long long>(r, shown_width(s) - 1);
    b = std::min<long long>(b, shown_height(s) - 1);
    // A rectangle wholly off the screen comes out of the clipping reversed: 700 to 800 on a 640
    // wide screen leaves l = 700 and r = 639. It must be refused before the sizes below are
    // computed, since a size of zero or less would make no usable buffer.
    if (l > r || t > b) {
        s.result = grError;
        return;
    }
    try {
        // After clipping, the inclusive span lies within the screen, so the narrowing to int loses
        // nothing.
        const auto width = static_cast<int>(r - l + 1);
        const auto height = static_cast<int>(b - t + 1);
        std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // What the screen shows: an RGB pixel as it is, a colour number
        // through the palette in force.
        const ShownColours colours = shown_colours(s);
        for (int y = 0; y < height; ++y) {
            // The output is packed, with rows of exactly width pixels, while each source row
            // starts l pixels into the screen's own row.
            std::uint32_t* to = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            if (shows_rgb(s)) {
                const std::uint32_t* from = shown_rgb_screen(s).row(static_cast<int>(t) + y) + l;
                for (int x = 0; x < width; ++x)
                    to[x] = rrggbb_of_rgb_pixel(from[x]);
            } else {
                const std::uint8_t* from = shown_screen(s).row(static_cast<int>(t) + y) + l;
                for (int x = 0; x < width; ++x)
                    to[x] = colours.rgb[from[x]];
            }
        }
        std::vector<std::uint8_t> bytes;
        std::string why;
        // Encoding goes to memory first, so when it fails the named file has not been touched.
        // Every encoding failure is reported as grNoLoadMem.
        if (!encode_image(format_for_name(filename), width, height, rgb, bytes)) {
            s.result = grNoLoadMem;
            return;
        }
        if (!save_whole_file(filename, bytes, why))
            s.result = grIOerror;
    } catch (const std::bad_alloc&) {
        s.result = grNoLoadMem;
    }
} catch (const std::exception&) {
    failed_call();
}
