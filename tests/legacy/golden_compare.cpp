// golden_compare: compares a snapshot with its golden image. An indexed
// golden is compared colour number for colour number and its palette entry
// for entry; a true-colour golden (the window dialect's RGB screens) pixel
// for pixel by red, green, blue and alpha. The snapshot must be of the
// golden's kind.
//
//   golden_compare ACTUAL GOLDEN DIFF
//
// Status 0 when kind, size, palette and every pixel agree. Otherwise one line on
// standard error says what differs, DIFF receives a picture of the
// differing pixels (red on dark grey) when the sizes agree, and the status
// is 1; 2 for wrong arguments or an unreadable file.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "indexed_png.h"
#include "png_writer.h"

using plotshow::testing::PngPixels;
using plotshow::testing::read_indexed_png;
using plotshow::testing::read_rgba_png;
using plotshow::testing::RgbaPixels;

namespace {

std::string hex(std::uint32_t rgb)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%06X", static_cast<unsigned>(rgb));
    return text.data();
}

// The first differing palette entry, or an empty string.
std::string palette_difference(const PngPixels& actual, const PngPixels& golden)
{
    if (actual.palette.size() != golden.palette.size())
        return "palette of " + std::to_string(actual.palette.size()) + " entries, golden " +
               std::to_string(golden.palette.size());
    for (std::size_t i = 0; i < golden.palette.size(); ++i)
        if (actual.palette[i] != golden.palette[i])
            return "palette entry " + std::to_string(i) + " is " + hex(actual.palette[i]) + ", golden " +
                   hex(golden.palette[i]);
    return {};
}

// Red on dark grey where the pixels differ.
template <typename Pixels>
void write_diff(const Pixels& actual, const Pixels& golden, const std::string& path)
{
    std::vector<std::uint8_t> marks(golden.pixels.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = golden.pixels[i] == actual.pixels[i] ? 0 : 1;
    constexpr std::array<std::uint32_t, 2> palette{0x303030, 0xFF0000};
    std::string why;
    if (!plotshow::platform::save_indexed_png(path, {golden.width, golden.height, marks, palette}, why))
        std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
}

// RRGGBB, with the alpha in front only where it is not opaque.
std::string rgba_text(std::uint32_t rgba)
{
    return (rgba >> 24 == 0xFF ? std::string{} : "alpha " + std::to_string(rgba >> 24) + " ") + hex(rgba & 0xFFFFFF);
}

// Where differing pixels are: their count and the first in reading order.
template <typename Pixels, typename Show>
std::string pixel_difference(const Pixels& actual, const Pixels& golden, Show show)
{
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = golden.pixels.size(); i-- > 0;)
        if (golden.pixels[i] != actual.pixels[i]) {
            ++differing;
            first = i;
        }
    if (differing == 0)
        return {};
    const auto width = static_cast<std::size_t>(golden.width);
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
           std::to_string(first / width) + ") colour " + show(actual.pixels[first]) + ", golden " +
           show(golden.pixels[first]);
}

template <typename Pixels>
std::string size_difference(const Pixels& actual, const Pixels& golden)
{
    if (actual.width == golden.width && actual.height == golden.height)
        return {};
    return std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", golden " +
           std::to_string(golden.width) + " x " + std::to_string(golden.height);
}

// A true-colour golden: the snapshot must be true-colour too, and every
// pixel the same RGBA value.
int compare_true_colour(const RgbaPixels& actual, const RgbaPixels& golden, const std::string& diff_path)
{
    if (actual.indexed) {
        std::fprintf(stderr, "an indexed image, golden true-colour\n");
        return 1;
    }
    if (const std::string what = size_difference(actual, golden); !what.empty()) {
        std::fprintf(stderr, "%s\n", what.c_str());
        return 1;
    }
    const std::string what = pixel_difference(actual, golden, rgba_text);
    if (what.empty())
        return 0;
    write_diff(actual, golden, diff_path);
    std::fprintf(stderr, "%s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: golden_compare ACTUAL GOLDEN DIFF\n");
        return 2;
    }
    const std::string actual_path = argv[1];
    const std::string golden_path = argv[2];
    RgbaPixels actual_rgba;
    RgbaPixels golden_rgba;
    std::string why;
    if (!read_rgba_png(actual_path, actual_rgba, why) || !read_rgba_png(golden_path, golden_rgba, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    if (!golden_rgba.indexed)
        return compare_true_colour(actual_rgba, golden_rgba, argv[3]);
    if (!actual_rgba.indexed) {
        std::fprintf(stderr, "a true-colour image, golden indexed\n");
        return 1;
    }
    PngPixels actual;
    PngPixels golden;
    if (!read_indexed_png(actual_path, actual, why) || !read_indexed_png(golden_path, golden, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    if (const std::string what = size_difference(actual, golden); !what.empty()) {
        std::fprintf(stderr, "%s\n", what.c_str());
        return 1;
    }
    std::string what = palette_difference(actual, golden);
    const std::string pixels =
        pixel_difference(actual, golden, [](std::uint8_t colour) { return std::to_string(colour); });
    if (!pixels.empty())
        what += (what.empty() ? "" : "; ") + pixels;
    if (what.empty())
        return 0;
    write_diff(actual, golden, argv[3]);
    std::fprintf(stderr, "%s\n", what.c_str());
    return 1;
}
