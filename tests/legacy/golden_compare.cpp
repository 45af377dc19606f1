// golden_compare: compares a snapshot with its golden image colour number
// for colour number, and the palettes entry for entry.
//
//   golden_compare ACTUAL GOLDEN DIFF
//
// Status 0 when size, palette and every pixel agree. Otherwise one line on
// standard error says what differs, DIFF receives a picture of the
// differing pixels (red on dark grey) when the sizes agree, and the status
// is 1; 2 for wrong arguments or an unreadable file.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "indexed_png.h"
#include "png_writer.h"

using plotshow::testing::PngPixels;
using plotshow::testing::read_indexed_png;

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

void write_diff(const PngPixels& actual, const PngPixels& golden, const std::string& path)
{
    std::vector<std::uint8_t> marks(golden.pixels.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = golden.pixels[i] == actual.pixels[i] ? 0 : 1;
    constexpr std::array<std::uint32_t, 2> palette{0x303030, 0xFF0000};
    std::string why;
    if (!plotshow::platform::save_indexed_png(path, {golden.width, golden.height, marks, palette}, why))
        std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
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
    PngPixels actual;
    PngPixels golden;
    std::string why;
    if (!read_indexed_png(actual_path, actual, why) || !read_indexed_png(golden_path, golden, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    if (actual.width != golden.width || actual.height != golden.height) {
        std::fprintf(stderr, "%d x %d, golden %d x %d\n", actual.width, actual.height, golden.width, golden.height);
        return 1;
    }
    std::string what = palette_difference(actual, golden);
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = golden.pixels.size(); i-- > 0;)
        if (golden.pixels[i] != actual.pixels[i]) {
            ++differing;
            first = i;
        }
    if (differing > 0) {
        const auto width = static_cast<std::size_t>(golden.width);
        if (!what.empty())
            what += "; ";
        what += std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
                std::to_string(first / width) + ") colour " + std::to_string(actual.pixels[first]) + ", golden " +
                std::to_string(golden.pixels[first]);
    }
    if (what.empty())
        return 0;
    write_diff(actual, golden, argv[3]);
    std::fprintf(stderr, "%s\n", what.c_str());
    return 1;
}
