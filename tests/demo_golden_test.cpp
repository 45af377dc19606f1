// The demonstration's screens on the png device, compared colour number
// for colour number with the committed golden images of modes 18 and 16.
// A mismatch writes <golden>.actual.png and <golden>.diff.png beside the
// golden and prints their paths. tools/remake-goldens remakes the goldens
// after the screens have been looked at. Also: the 3-D redraw changes
// nothing outside the bar chart's plot area.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "indexed_png.h"
#include "png_writer.h"
#include "program_run.h"

using plotshow::testing::file_exists;
using plotshow::testing::plotshow_binary;
using plotshow::testing::PngPixels;
using plotshow::testing::ProgramRun;
using plotshow::testing::read_indexed_png;
using plotshow::testing::run_program;
using plotshow::testing::ScratchFolder;

namespace {

const std::string golden_dir = PLOTSHOW_SOURCE_DIR "/tests/golden";

// Equal pixels dark grey, differing ones red.
void write_diff(const PngPixels& golden, const PngPixels& actual, const std::string& path)
{
    std::vector<std::uint8_t> marks(golden.pixels.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = golden.pixels[i] == actual.pixels[i] ? 0 : 1;
    constexpr std::array<std::uint32_t, 2> palette{0x303030, 0xFF0000};
    std::string why;
    plotshow::platform::save_indexed_png(path, {golden.width, golden.height, marks, palette}, why);
}

void write_actual(const PngPixels& actual, const std::string& path)
{
    std::string why;
    plotshow::platform::save_indexed_png(path, {actual.width, actual.height, actual.pixels, actual.palette}, why);
}

// Empty when the images agree in size, palette and every colour number;
// otherwise what differs, after writing the actual and diff images.
std::string compare_with_golden(const std::string& actual_path, const std::string& golden_path)
{
    PngPixels actual;
    PngPixels golden;
    std::string why;
    if (!read_indexed_png(actual_path, actual, why))
        return "no snapshot: " + why;
    if (!read_indexed_png(golden_path, golden, why))
        return "no golden: " + why + " (tools/remake-goldens makes it)";
    const std::string base = golden_path.substr(0, golden_path.size() - 4);
    if (actual.width != golden.width || actual.height != golden.height) {
        write_actual(actual, base + ".actual.png");
        return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", golden " +
               std::to_string(golden.width) + " x " + std::to_string(golden.height) + "; see " + base + ".actual.png";
    }
    long differing = 0;
    std::size_t first = 0;
    for (std::size_t i = golden.pixels.size(); i-- > 0;)
        if (golden.pixels[i] != actual.pixels[i]) {
            ++differing;
            first = i;
        }
    if (differing == 0 && actual.palette == golden.palette)
        return {};
    write_actual(actual, base + ".actual.png");
    write_diff(golden, actual, base + ".diff.png");
    std::string what = actual.palette == golden.palette ? "" : "palette differs; ";
    if (differing > 0) {
        const std::size_t w = static_cast<std::size_t>(golden.width);
        what += std::to_string(differing) + " pixels differ, first at (" + std::to_string(first % w) + ", " +
                std::to_string(first / w) + ") colour " + std::to_string(actual.pixels[first]) + " instead of " +
                std::to_string(golden.pixels[first]) + "; ";
    }
    return what + "see " + base + ".actual.png and " + base + ".diff.png";
}

class DemoGolden : public ::testing::TestWithParam<const char*> {};

// The three screens: the dashboard, its 3-D redraw, the yearly sales.
TEST_P(DemoGolden, ScreensMatchTheGoldenImages)
{
    const std::string mode = GetParam();
    ScratchFolder scratch;
    const ProgramRun run = run_program({plotshow_binary, mode}, {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + scratch.path()});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    for (int screen = 1; screen <= 3; ++screen) {
        const std::string name = "screen-" + std::to_string(screen) + ".png";
        EXPECT_EQ(compare_with_golden(scratch.file(name), golden_dir + "/mode-" + mode + "/" + name), "")
            << "mode " << mode << ", " << name;
    }
    EXPECT_FALSE(file_exists(scratch.file("screen-4.png"))) << "closegraph found an unchanged screen new";
}

INSTANTIATE_TEST_SUITE_P(Modes, DemoGolden, ::testing::Values("18", "16"),
                         [](const ::testing::TestParamInfo<const char*>& case_info) {
                             return std::string("mode") + case_info.param;
                         });

struct RedrawCase {
    const char* mode;
    int left, top, right, bottom; // window 6's plot area
};

class DemoRedraw : public ::testing::TestWithParam<RedrawCase> {};

// After the first key only the bar chart's plot area may change: the 3-D
// bars are clipped to it and everything else on the screen stays.
TEST_P(DemoRedraw, ChangesOnlyTheBarChartsPlotArea)
{
    const RedrawCase c = GetParam();
    ScratchFolder scratch;
    const ProgramRun run = run_program({plotshow_binary, c.mode}, {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + scratch.path()});
    ASSERT_TRUE(run.exited);
    PngPixels before;
    PngPixels after;
    std::string why;
    ASSERT_TRUE(read_indexed_png(scratch.file("screen-1.png"), before, why)) << why;
    ASSERT_TRUE(read_indexed_png(scratch.file("screen-2.png"), after, why)) << why;
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    long inside = 0;
    long outside = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
        if (before.pixels[i] == after.pixels[i])
            continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(before.width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(before.width));
        const bool in_plot = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        ++(in_plot ? inside : outside);
    }
    EXPECT_EQ(outside, 0) << "pixels changed outside window 6's plot area";
    EXPECT_GT(inside, 0) << "the bars were not redrawn";
}

// The case's own name, for the test listing and failure messages, in
// place of a byte dump of the record.
void PrintTo(const RedrawCase& c, std::ostream* out) { *out << "mode" << c.mode; }

INSTANTIATE_TEST_SUITE_P(Modes, DemoRedraw,
                         ::testing::Values(RedrawCase{"18", 60, 20, 311, 199}, RedrawCase{"16", 60, 20, 311, 134},
                                           RedrawCase{"4", 60, 20, 151, 59}),
                         [](const ::testing::TestParamInfo<RedrawCase>& case_info) {
                             return std::string("mode") + case_info.param.mode;
                         });

} // namespace
