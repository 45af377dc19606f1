// Image files: readimagefile drawing every format it reads, scaled into
// larger and smaller rectangles, clipped, and through the palette's
// nearest colours; writeimagefile writing what the screen shows as BMP and
// PNG so that reading it back gives the same pixels; and both refusing
// missing, damaged and huge files and null names without drawing.
#include <graphics.h>

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "folder_names.h"
#include "graphics_state.h"
#include "image_file_bytes.h"
#include "image_files.h"
#include "raster_checks.h"
#include "rgb_blocks.h"
#include "screen_view.h"
#include "test_support.h"

// The two definitions are compiled as C, so without C linkage here the linker would look for
// mangled C++ names and not find them.
extern "C" void image_files_c_name_only(const char* read_name, const char* write_name);
extern "C" void image_files_c_corners(const char* read_name, const char* write_name);

using namespace plotshow::platform;

namespace plotshow::platform {
// Failures name the error rather than its bytes.
void PrintTo(ImageFileError error, std::ostream* out)
{
    static const char* const names[] = {"none", "not_found", "damaged", "too_large", "no_memory", "write_failed", "no_library"};
    *out << names[static_cast<int>(error)];
}
} // namespace plotshow::platform

using plotshow::testing::clipping_fault;
using plotshow::testing::count_pixels;
using plotshow::testing::fill_screen;
using plotshow::testing::GraphicsSession;
using plotshow::testing::names_in;
using plotshow::testing::screen_copy;
using plotshow::testing::screen_text;
using plotshow::testing::TraceCapture;

namespace {

namespace fs = std::filesystem;

// Gives an absolute or build-relative path from the source folder macro, so the tests don't rely
// on the folder they are started in.
std::string fixture(const std::string& name) { return std::string(PLOTSHOW_SOURCE_DIR) + "/tests/fixtures/images/" + name; }

// The fixture "F" in the standard colours' numbers: red 4, white f, blue 1
// at the top right, yellow e at the bottom left.
const char* const letter_f = "4441\n"
                             "4fff\n"
                             "44ff\n"
                             "4fff\n"
                             "efff\n";

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector, not an
// error, so a caller that indexes the result depends on the file being there.
std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy each byte as it is; formatted input would skip bytes that
    // look like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content, which matters to the damaged file test: it writes case after case
// to the same name, and a longer earlier case must not leave its tail behind.
void put_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for each test, removed afterwards.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here leaves SetUp before folder_ is set and keeps the test body from running,
        // but TearDown still runs.
        if (!image_files_supported())
            GTEST_SKIP() << "built without the stb image headers";
        // The process number keeps test programs running side by side apart, and the test's name
        // keeps the tests within one program apart.
        folder_ = fs::temp_directory_path() /
                  ("plotshow-image-files-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers come round again, so a folder left by an earlier run that was killed
        // could have this very name. Tests that compare the folder's whole listing need it to
        // start empty.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // The path is still empty when SetUp skipped the test, and then there is no folder to
        // remove.
        if (!folder_.empty())
            fs::remove_all(folder_);
    }
    // Returns a temporary string. Calling c_str() on it inside a call's argument list is fine,
    // since the temporary lives until the end of that full expression; keeping the pointer for
    // longer is not.
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

} // namespace

// ---- Every format read ----------------------------------------------------

TEST_F(ImageFiles, EveryLosslessFormatDrawsTheFixtureAtItsOwnSize)
{
    // An animated GIF gives its first frame, the "F".
    for (const char* name :
         {"letter_f.bmp", "letter_f_indexed.bmp", "letter_f.png", "letter_f.gif", "two_frames.gif"}) {
        SCOPED_TRACE(name);
        if (std::string_view(name).ends_with(".gif") && !gif_files_supported())
            continue;
        GraphicsSession session;
        fill_screen(9);
        readimagefile(fixture(name).c_str(), 10, 20, INT_MAX, INT_MAX);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(screen_text(10, 20, 13, 24), letter_f);
        // Nothing beside the 20 pixels of the image.
        EXPECT_EQ(count_pixels(9), 640L * 480L - 20L);
    }
}

TEST_F(ImageFiles, JpegQuadrantsComeOutInTheirNearestColours)
{
    // JPEG doesn't keep exact colours, so this compares palette numbers after the nearest colour
    // search, not RGB values.
    GraphicsSession session;
    readimagefile(fixture("quadrants.jpg").c_str(), 0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(graphresult(), grOk);
    const std::string red(8, '4');
    const std::string green(8, '2');
    const std::string blue(8, '1');
    const std::string yellow(8, 'e');
    std::string expected;
    // Rows 0 to 7 are red then green, rows 8 to 15 blue then yellow, each quadrant 8 by 8.
    for (int y = 0; y < 16; ++y)
        expected += (y < 8 ? red + green : blue + yellow) + "\n";
    EXPECT_EQ(screen_text(0, 0, 15, 15), expected);
}

TEST_F(ImageFiles, TransparentPixelsAreLaidOverBlack)
{
    GraphicsSession session;
    // A white screen tells the two possible outcomes apart: if the transparent pixel let the
    // background through, the middle would read f, while black reads as a dot.
    fill_screen(15);
    readimagefile(fixture("transparent_middle.png").c_str(), 0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(screen_text(0, 0, 2, 0), "4.1\n");
}

TEST_F(ImageFiles, TheNameAloneDrawsAtTheViewportOriginAtTheImagesSize)
{
    if (!gif_files_supported())
        GTEST_SKIP() << "built without giflib";
    GraphicsSession session;
    fill_screen(9);
    setviewport(100, 50, 300, 200, 1);
    readimagefile(fixture("letter_f.gif").c_str());
    EXPECT_EQ(screen_text(100, 50, 103, 54), letter_f);
    EXPECT_EQ(count_pixels(9), 640L * 480L - 20L);
}

// ---- Scaling and clipping ---------------------------------------------------

TEST_F(ImageFiles, ScalesByTheNearestPixelUnderEachTargetPixelsCentre)
{
    struct Case {
        const char* what;
        int left, top, right, bottom;
        const char* expected; // the rectangle (left, top)..(right, bottom) in order
    };
    // The source column for target column i is (2i + 1) * 4 / (2 * width), rounded down, and rows
    // go the same way with 5. For "one pixel" that is column 4 / 2 = 2 and row 5 / 2 = 2, the f in
    // "44ff". For "wide and flat" the single row is again row 2, each of its pixels drawn twice.
    const Case cases[] = {
        {"twice as large", 0, 0, 7, 9,
         "44444411\n44444411\n44ffffff\n44ffffff\n4444ffff\n4444ffff\n44ffffff\n44ffffff\neeffffff\neeffffff\n"},
        // Columns 1 and 3, rows 0, 2 and 4: the pixels under the centres.
        {"smaller", 0, 0, 1, 2, "41\n4f\nff\n"},
        {"one pixel", 0, 0, 0, 0, "f\n"},
        {"corners in the other order", 7, 9, 0, 0,
         "44444411\n44444411\n44ffffff\n44ffffff\n4444ffff\n4444ffff\n44ffffff\n44ffffff\neeffffff\neeffffff\n"},
        {"wide and flat: the middle row", 0, 0, 7, 0, "4444ffff\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsSession session;
        readimagefile(fixture("letter_f.png").c_str(), c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(graphresult(), grOk);
        // The corners are sorted for reading back, and the expected text for swapped corners
        // equals that of "twice as large": swapping them must not mirror the image.
        EXPECT_EQ(screen_text(std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                              std::max(c.top, c.bottom)),
                  c.expected);
    }
}

TEST_F(ImageFiles, ARectangleFarBeyondTheScreenCostsOnlyTheScreen)
{
    // The rectangle is INT_MAX pixels wide and high. INT_MAX - 1 is used because INT_MAX itself
    // asks for the image's own size. Each of the 4 source columns then covers about 537 million
    // target columns, so a loop over the target and not the screen would practically never end.
    GraphicsSession session;
    // The image's top-left pixel alone covers the whole screen.
    readimagefile(fixture("letter_f.bmp").c_str(), 0, 0, INT_MAX - 1, INT_MAX - 1);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(count_pixels(4), 640L * 480L);
    // Wholly off the screen: nothing drawn, and no error.
    fill_screen(9);
    // From INT_MIN to -1 is 2147483648 columns, one more than an int holds, so the width has to be
    // worked out in a wider type.
    readimagefile(fixture("letter_f.bmp").c_str(), INT_MIN, INT_MIN, -1, -1);
    // Column 640 is the first one past the right edge, the closest a rectangle can come without
    // touching the screen.
    readimagefile(fixture("letter_f.bmp").c_str(), 640, 0, INT_MAX - 1, 100);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(count_pixels(9), 640L * 480L);
}

TEST_F(ImageFiles, ClippedDrawingIsTheUnclippedDrawingCutToTheViewport)
{
    GraphicsSession session;
    const std::string name = fixture("quadrants.jpg");
    // The first rectangle starts left of and above the viewport's origin, the second starts inside
    // it, so the image's own first columns and rows are cut in one case and kept in the other.
    for (const auto& rect : {std::array<int, 4>{-5, -3, 20, 12}, std::array<int, 4>{4, 2, 40, 33}}) {
        const std::string faults =
            clipping_fault(30, 20, 45, 40, [&] { readimagefile(name.c_str(), rect[0], rect[1], rect[2], rect[3]); });
        EXPECT_EQ(faults, "");
    }
}

// ---- Round trips --------------------------------------------------------------

TEST_F(ImageFiles, WrittenRegionsReadBackPixelForPixel)
{
    struct Case {
        const char* name;
        const char* magic;
    };
    // The last extension decides the format, in either letter case: PNG for .png and .PNG, BMP for
    // the rest, even .jpg. In "\x89PNG" the hex escape stops at P because P is no hex digit; a
    // letter from A to F there would be taken into the number.
    const Case cases[] = {{"region.bmp", "BM"}, {"region.png", "\x89PNG"}, {"REGION.PNG", "\x89PNG"},
                          {"region.png.bmp", "BM"}, {"region.jpg", "BM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsSession session;
        // Every colour of the mode, in a pattern that no flip, transposition
        // or stride mistake leaves alike.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 11; ++x)
                putpixel(100 + x, 50 + y, (x * 3 + y * 5 + x * y) % 16);
        // Taken before the file is written and read back, as the reference for both steps. The
        // corners are inclusive, so the region is 11 by 7.
        const std::string region = screen_text(100, 50, 110, 56);
        // Viewport and clipping play no part in what is written.
        setviewport(300, 300, 310, 310, 1);
        writeimagefile(path(c.name).c_str(), 100, 50, 110, 56);
        EXPECT_EQ(graphresult(), grOk);
        const std::vector<std::uint8_t> bytes = file_bytes(path(c.name));
        // Guards the iterator arithmetic on the next line, as the longer of the two signatures has
        // 4 bytes.
        ASSERT_GE(bytes.size(), 4U);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(std::strlen(c.magic))), c.magic);
        // Back to the full screen, or the narrow viewport set above would shift and clip the image
        // being read.
        setviewport(0, 0, 639, 479, 1);
        readimagefile(path(c.name).c_str(), 400, 200, INT_MAX, INT_MAX);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(screen_text(400, 200, 410, 206), region);
        // The column just right of the image must still be black in all 7 rows, which shows that
        // the file's width is 11 and not more.
        EXPECT_EQ(screen_text(411, 200, 411, 206), ".\n.\n.\n.\n.\n.\n.\n");
    }
}

TEST_F(ImageFiles, TheWholeScreenAndPartsBeyondItAreCutToTheScreen)
{
    GraphicsSession session;
    fill_screen(3);
    // Marks opposite corners with different colours, so a file that is flipped or one row or
    // column short fails on its first or last pixel.
    putpixel(0, 0, 14);
    putpixel(639, 479, 12);
    writeimagefile(path("whole.png").c_str());
    // The corners come in reverse order and reach past the screen. Sorted they are 630 to 700 and
    // 470 to 500; cut to the screen they leave 630 to 639 and 470 to 479, which is 10 by 10 with
    // the marked pixel (639, 479) last.
    writeimagefile(path("beyond.bmp").c_str(), 700, 500, 630, 470);
    RgbImage whole;
    ASSERT_EQ(read_image_file(path("whole.png").c_str(), whole), ImageFileError::none);
    EXPECT_EQ(whole.width, 640);
    EXPECT_EQ(whole.height, 480);
    EXPECT_EQ(whole.pixels.front(), 0xFFFF55U);
    EXPECT_EQ(whole.pixels.back(), 0xFF5555U);
    RgbImage beyond;
    ASSERT_EQ(read_image_file(path("beyond.bmp").c_str(), beyond), ImageFileError::none);
    EXPECT_EQ(beyond.width, 10);
    EXPECT_EQ(beyond.height, 10);
    EXPECT_EQ(beyond.pixels.back(), 0xFF5555U);
    EXPECT_EQ(beyond.pixels.front(), 0x00AAAAU);
}

TEST_F(ImageFiles, WritesTheShownPageThroughThePaletteInForce)
{
    GraphicsSession session;
    setactivepage(1);
    fill_screen(2); // drawn but not shown
    setactivepage(0);
    putpixel(0, 0, 1);
    // Comes after the pixel is drawn: the file has to hold the colour that number 1 shows now,
    // light red, not the blue it stood for at drawing time.
    setpalette(1, EGA_LIGHTRED);
    // Makes the page that isn't shown the active one again. If the writer took the active page,
    // both pixels would come out green, 0x00AA00.
    setactivepage(1);
    writeimagefile(path("shown.bmp").c_str(), 0, 0, 1, 0);
    RgbImage image;
    ASSERT_EQ(read_image_file(path("shown.bmp").c_str(), image), ImageFileError::none);
    // Stops the test before the indexing below if the file has another size.
    ASSERT_EQ(image.pixels.size(), 2U);
    EXPECT_EQ(image.pixels[0], 0xFF5555U);
    EXPECT_EQ(image.pixels[1], 0x000000U);
}

TEST_F(ImageFiles, CallsFromCTakeTheNameAloneOrAllFourCorners)
{
    if (!gif_files_supported())
        GTEST_SKIP() << "built without giflib";
    GraphicsSession session;
    fill_screen(6);
    putpixel(2, 3, 13);
    image_files_c_name_only(fixture("letter_f.gif").c_str(), path("c_whole.bmp").c_str());
    RgbImage whole;
    ASSERT_EQ(read_image_file(path("c_whole.bmp").c_str(), whole), ImageFileError::none);
    EXPECT_EQ(whole.width, 640);
    EXPECT_EQ(whole.height, 480);
    EXPECT_EQ(screen_text(0, 0, 3, 4), letter_f);

    fill_screen(6);
    putpixel(2, 3, 13);
    image_files_c_corners(fixture("letter_f.gif").c_str(), path("c_part.bmp").c_str());
    RgbImage part;
    ASSERT_EQ(read_image_file(path("c_part.bmp").c_str(), part), ImageFileError::none);
    EXPECT_EQ(part.width, 4);
    EXPECT_EQ(part.height, 5);
    EXPECT_EQ(part.pixels[0], 0xFF55FFU);
    // Twice the image's size: 8 x 10.
    EXPECT_EQ(screen_text(20, 30, 27, 31), "44444411\n44444411\n");
}

TEST(ImageFilesUnsupported, WithoutTheImageLibrariesBothCallsReportAnError)
{
    // The reverse of the fixture's check, and the reason this is a plain TEST: as an ImageFiles
    // test it would be skipped in just the build it is meant for.
    if (image_files_supported())
        GTEST_SKIP() << "built with the stb image headers";
    GraphicsSession session;
    fill_screen(9);
    readimagefile(fixture("letter_f.png").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(count_pixels(9), 640L * 480L);
    // With image support a missing folder gives grIOerror, so grError here shows that the missing
    // support is reported ahead of the path. Nothing can be left on disk either way.
    writeimagefile("/nonexistent-folder/unsupported.bmp", 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grError);
}

TEST(ImageFilesUnsupported, WithoutGiflibAGifIsRefusedLikeAnUnknownFormat)
{
    if (!image_files_supported() || gif_files_supported())
        GTEST_SKIP() << "built with giflib, or without any image library";
    RgbImage image;
    EXPECT_EQ(read_image_file(fixture("letter_f.gif").c_str(), image), ImageFileError::damaged);
    GraphicsSession session;
    readimagefile(fixture("letter_f.gif").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grError);
    readimagefile(fixture("letter_f.bmp").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grOk);
}

// ---- Nearest colours ---------------------------------------------------------

TEST(NearestColour, NearestBySquaredDistanceWithTiesToTheLowerNumber)
{
    struct Case {
        const char* what;
        int driver, mode;
        std::uint32_t rgb;
        int expected;
    };
    // Distances are sums of squares over the three components. For 0xFF0000, red 0xAA0000 is 85 *
    // 85 = 7225 away and light red 0xFF5555 is 2 * 7225 = 14450. In the two colour mode 0x80 is
    // 127 from white and 128 from black, and 0x7F the other way round.
    const Case cases[] = {
        {"black", VGA, VGAHI, 0x000000, 0},
        {"white", VGA, VGAHI, 0xFFFFFF, 15},
        {"red, shown by 4 and by 9 alike", VGA, VGAHI, 0xAA0000, 4},
        {"bright red: one component off red, two off light red", VGA, VGAHI, 0xFF0000, 4},
        {"808080: 42 from light grey, 43 from dark grey", VGA, VGAHI, 0x808080, 7},
        {"7F7F7F: 43 from light grey, 42 from dark grey", VGA, VGAHI, 0x7F7F7F, 8},
        {"the top byte is ignored", VGA, VGAHI, 0xFF00AA00, 2},
        {"two colours: 808080 is nearer white", CGA, CGAHI, 0x808080, 1},
        {"two colours: 7F7F7F is nearer black", CGA, CGAHI, 0x7F7F7F, 0},
        {"256 colours: red is standard colour 4 before any later copy", IBM8514, IBM8514HI, 0xAA0000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsSession session(c.driver, c.mode);
        // Makes colour 9 the same red as colour 4, which creates the tie that must go to the lower
        // number.
        if (c.driver == VGA)
            setpalette(9, EGA_RED);
        EXPECT_EQ(nearest_colour(shown_colours(state()), c.rgb), c.expected);
    }
}

TEST(RgbBlocks, WholeRowsAreCutToTheClipRectangle)
{
    GraphicsSession session;
    fill_screen(9);
    setviewport(10, 10, 12, 11, 1);
    // 4 x 3 block at screen (9, 9): one column and one row fall outside on
    // each side but the right, which the viewport cuts after column 12.
    std::vector<std::uint32_t> block(12, 0xFFFFFF);
    block[5] = 0x0000AA; // block (1, 1), screen (10, 10)
    // The position is in screen coordinates, not relative to the viewport: (9, 9) lies one pixel
    // outside a viewport that starts at (10, 10).
    draw_rgb_block(state(), 9, 9, 4, 3, block);
    EXPECT_EQ(screen_text(9, 9, 13, 12), "99999\n91ff9\n9fff9\n99999\n");
    // A span shorter than the block's size draws nothing.
    fill_screen(9);
    // A 4 by 3 block needs 12 values and the span has 11, so drawing it would read past the end.
    draw_rgb_block(state(), 10, 10, 4, 3, std::span<const std::uint32_t>(block.data(), 11));
    draw_rgb_block(state(), 10, 10, 0, 3, block);
    EXPECT_EQ(count_pixels(9), 640L * 480L);
}

// ---- Refused files and names -------------------------------------------------

namespace {

// A PNG of the given size up to the start of its pixel data: the
// signature, a header chunk with its check sum, and an empty data chunk.
std::vector<std::uint8_t> png_header(std::uint32_t width, std::uint32_t height)
{
    // After the 8 signature bytes comes the header chunk's length, 13: four bytes each for width
    // and height and five single bytes.
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    // PNG stores its numbers with the highest byte first.
    const auto put32 = [&](std::uint32_t v) {
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // Remembers where the chunk's type starts, because a PNG check sum covers the type and the
    // data but not the length before them.
    const std::size_t chunk = bytes.size();
    for (char c : {'I', 'H', 'D', 'R'})
        bytes.push_back(static_cast<std::uint8_t>(c));
    put32(width);
    put32(height);
    for (int b : {8, 2, 0, 0, 0}) // 8-bit RGB, no interlace
        bytes.push_back(static_cast<std::uint8_t>(b));
    // The check sum has to be right, so that a reader which verifies it gets as far as judging the
    // size and doesn't report damage instead.
    put32(static_cast<std::uint32_t>(crc32(0, bytes.data() + chunk, static_cast<uInt>(bytes.size() - chunk))));
    put32(0);
    for (char c : {'I', 'D', 'A', 'T'})
        bytes.push_back(static_cast<std::uint8_t>(c));
    // The data chunk is empty, so its check sum covers just the four letters of its type.
    put32(static_cast<std::uint32_t>(crc32(0, bytes.data() + bytes.size() - 4, 4)));
    return bytes;
}

// The fixture BMP with its width field (bytes 18..21) changed.
std::vector<std::uint8_t> bmp_with_width(std::uint32_t width)
{
    std::vector<std::uint8_t> bytes = file_bytes(fixture("letter_f.bmp"));
    // BMP stores its numbers with the lowest byte first: 20000 is 0x4E20 and becomes 20 4E 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(18 + i)] = static_cast<std::uint8_t>(width >> (8 * i));
    return bytes;
}

} // namespace

TEST_F(ImageFiles, DamagedAndHugeFilesDrawNothingAndReportAnError)
{
    const std::vector<std::uint8_t> png = file_bytes(fixture("letter_f.png"));
    const auto first_half = [](const char* name) {
        const std::vector<std::uint8_t> whole = file_bytes(fixture(name));
        return std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    };
    std::vector<std::uint8_t> wrong_magic = png;
    wrong_magic[1] = 'Q';
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ImageFileError error;
    };
    // The first Huffman table of the JPEG fixture with counts adding up to
    // far more than the 256 symbols a table holds.
    std::vector<std::uint8_t> huffman = file_bytes(fixture("quadrants.jpg"));
    // FF C4 marks a Huffman table. Two length bytes and one byte for the table's class and number
    // follow, so the 16 counts start at i + 5. Filled with 255 they add up to 4080. Writing the
    // condition as i + 1 < size avoids the wrap-around that size - 1 would have on an empty
    // vector.
    for (std::size_t i = 0; i + 1 < huffman.size(); ++i)
        if (huffman[i] == 0xFF && huffman[i + 1] == 0xC4) {
            std::fill_n(huffman.begin() + static_cast<long>(i + 5), 16, 0xFF);
            break;
        }
    // Two FF bytes take the place of the file's first one, which puts one fill byte ahead of the
    // first marker's code and moves everything after it by one.
    std::vector<std::uint8_t> with_fill_bytes{0xFF, 0xFF};
    with_fill_bytes.insert(with_fill_bytes.end(), huffman.begin() + 1, huffman.end());
    // The 40 bytes of the truncated PNG keep its signature and header chunk, 33 bytes together, so
    // the size is readable and the pixels are not. The png_header files have no pixel data either
    // but must give too_large, so the limits are applied to the header before any pixels are
    // decoded. 16384 by 4097 is one row more than 2 to the power of 26 pixels.
    const Case cases[] = {
        {"empty", {}, ImageFileError::damaged},
        {"JPEG Huffman table of more than 256 symbols", huffman, ImageFileError::damaged},
        {"the same after fill bytes, which the decoder skips", with_fill_bytes, ImageFileError::damaged},
        {"truncated PNG", std::vector<std::uint8_t>(png.begin(), png.begin() + 40), ImageFileError::damaged},
        {"truncated BMP", first_half("letter_f.bmp"), ImageFileError::damaged},
        {"truncated palette BMP", first_half("letter_f_indexed.bmp"), ImageFileError::damaged},
        {"truncated GIF", first_half("letter_f.gif"), ImageFileError::damaged},
        {"truncated JPEG", first_half("quadrants.jpg"), ImageFileError::damaged},
        {"PNG with a wrong magic", wrong_magic, ImageFileError::damaged},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, ImageFileError::damaged},
        {"PNG wider than the side limit", png_header(16385, 1), ImageFileError::too_large},
        {"PNG beyond the pixel limit", png_header(16384, 4097), ImageFileError::too_large},
        {"BMP wider than the side limit", bmp_with_width(20000), ImageFileError::too_large},
        {"BMP wider than its pixel data", bmp_with_width(4000), ImageFileError::damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbImage image;
        // Each case is decoded from memory first, where the kind of error can be told, then read
        // from a file, where both kinds become grError.
        EXPECT_EQ(decode_image(c.bytes, image), c.error);
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.pixels.empty());

        GraphicsSession session;
        fill_screen(9);
        put_file(path("damaged"), c.bytes);
        readimagefile(path("damaged").c_str(), 0, 0, 99, 99);
        EXPECT_EQ(graphresult(), grError);
        EXPECT_EQ(count_pixels(9), 640L * 480L);
    }
}

TEST_F(ImageFiles, MissingFilesAndNullNamesDrawNothingAndReportAnError)
{
    struct Case {
        const char* what;
        std::string name;
        // A separate flag, since a std::string can't stand for a null pointer; the name is ignored
        // when it is set.
        bool null_name;
        int result;
    };
    const Case cases[] = {
        {"missing file", path("missing.png"), false, grFileNotFound},
        {"empty name", "", false, grFileNotFound},
        {"a folder", folder_.string(), false, grFileNotFound},
        {"null name", "", true, grError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsSession session;
        fill_screen(9);
        readimagefile(c.null_name ? nullptr : c.name.c_str(), 0, 0, 99, 99);
        EXPECT_EQ(graphresult(), c.result);
        EXPECT_EQ(count_pixels(9), 640L * 480L);
    }
}

TEST_F(ImageFiles, WritesThatCannotHappenReportAnErrorAndLeaveNoFile)
{
    GraphicsSession session;
    writeimagefile(nullptr, 0, 0, 9, 9);
    // Asked after each call and not once at the end, so that every refusal is seen with its own
    // code: grError for a null name or an area off the screen, grIOerror when the file can't be
    // created.
    EXPECT_EQ(graphresult(), grError);
    writeimagefile(path("off.bmp").c_str(), 640, 0, 700, 10);
    EXPECT_EQ(graphresult(), grError);
    writeimagefile(path("off.bmp").c_str(), -20, -20, -1, -1);
    EXPECT_EQ(graphresult(), grError);
    writeimagefile(path("no-such-folder/x.png").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grIOerror);
    writeimagefile(folder_.string().c_str(), 0, 0, 9, 9); // a folder's name
    EXPECT_EQ(graphresult(), grIOerror);
    // An empty listing also rules out a temporary file left behind by a failed write.
    EXPECT_EQ(names_in(folder_.string()), std::vector<std::string>{});
}

TEST_F(ImageFiles, ARewrittenFileIsReplacedWhole)
{
    GraphicsSession session;
    fill_screen(4);
    writeimagefile(path("again.png").c_str(), 0, 0, 19, 9);
    fill_screen(2);
    // The second picture is smaller, 5 by 5 after 20 by 10, so remains of the first would show in
    // the size or the colour.
    writeimagefile(path("again.png").c_str(), 0, 0, 4, 4);
    RgbImage image;
    ASSERT_EQ(read_image_file(path("again.png").c_str(), image), ImageFileError::none);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.pixels[0], 0x00AA00U);
    // The name is alone in the folder, so a rewrite leaves neither a temporary file nor a backup.
    EXPECT_EQ(names_in(folder_.string()), std::vector<std::string>{"again.png"});
}

// A link has its target replaced, and stays a link to it; a device is
// written through, and stays a device.
TEST_F(ImageFiles, ALinkKeepsLeadingToItsTargetAndADeviceIsWrittenThrough)
{
    GraphicsSession session;
    fill_screen(4);
    put_file(path("target.bmp"), {'o', 'l', 'd'});
    fs::create_symlink("target.bmp", path("link.bmp"));
    writeimagefile(path("link.bmp").c_str(), 0, 0, 2, 1);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(fs::is_symlink(path("link.bmp")));
    RgbImage image;
    ASSERT_EQ(read_image_file(path("target.bmp").c_str(), image), ImageFileError::none);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.pixels[0], 0xAA0000U);
    EXPECT_EQ(names_in(folder_.string()), (std::vector<std::string>{"link.bmp", "target.bmp"}));
    // A full disk: the device stays a device, and the call reports it.
    writeimagefile("/dev/full", 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grIOerror);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(ImageFiles, BeforeInitgraphNothingIsReadOrWritten)
{
    // No session is opened in this test. The fixture exists, so the error can only come from the
    // missing initgraph and not from the file.
    readimagefile(fixture("letter_f.png").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    writeimagefile(path("closed.bmp").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(names_in(folder_.string()), std::vector<std::string>{});
}

TEST_F(ImageFiles, BothCallsAreTraced)
{
    GraphicsSession session;
    // Starts after the session is open, so the expected list holds the three image calls and no
    // line for opening the graphics.
    TraceCapture trace;
    readimagefile("in.gif", 1, 2, 3, 4);
    writeimagefile("missing-folder/a\"b.png", -1, 0, INT_MAX, INT_MAX);
    readimagefile(nullptr, 0, 0, 0, 0);
    // Calls are traced even when they fail. A quote in a name gets a backslash, a null name is
    // written as null without quotes, and INT_MAX appears as its plain number.
    const std::vector<std::string> expected{"readimagefile(\"in.gif\",1,2,3,4)",
                                            "writeimagefile(\"missing-folder/a\\\"b.png\",-1,0,2147483647,2147483647)",
                                            "readimagefile(null,0,0,0,0)"};
    EXPECT_EQ(trace.take(), expected);
}

// ---- Files made byte by byte ---------------------------------------------------

namespace {

using plotshow::testing::bmp_file;
using plotshow::testing::BmpLayout;
using plotshow::testing::gif_file;
using plotshow::testing::GifLayout;
using plotshow::testing::grey_jpeg;
using plotshow::testing::JpegScan;
using plotshow::testing::LzwCodes;

// Runs the call on a thread whose stack holds 128 KiB, so that a decoder
// recursing as deep as its input asks overflows it.
void on_small_stack(void (*call)(void*), void* context)
{
    struct Start {
        void (*call)(void*);
        void* context;
    } start{call, context};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
    pthread_t thread;
    const auto body = [](void* from) -> void* {
        const auto* s = static_cast<Start*>(from);
        s->call(s->context);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &start), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

struct Decoding {
    std::vector<std::uint8_t> bytes;
    RgbImage image;
    ImageFileError error = ImageFileError::none;
};

void decode_on_small_stack(Decoding& d)
{
    on_small_stack([](void* from) {
        auto* s = static_cast<Decoding*>(from);
        s->error = decode_image(s->bytes, s->image);
    }, &d);
}

long long pixels_of(const RgbImage& image, std::uint32_t colour)
{
    return std::count(image.pixels.begin(), image.pixels.end(), colour);
}

// Progressive scans of a grey JPEG: each coefficient in turn, the DC
// first, from its highest approximation bit (13) down to its lowest, 896
// scans in all; past those, the last coefficient's lowest bit again, which
// the decoder takes without a warning.
std::vector<JpegScan> grey_scans(int count)
{
    std::vector<JpegScan> scans;
    for (int k = 0; k < 64; ++k)
        for (int low = 13; low >= 0; --low)
            scans.push_back({k, k, low == 13 ? 0 : low + 1, low});
    scans.resize(static_cast<std::size_t>(count), JpegScan{63, 63, 0, 0});
    return scans;
}

} // namespace

TEST_F(ImageFiles, BmpPixelsNamingNoPaletteEntryAndDataInsideTheHeaderAreRefused)
{
    std::vector<std::uint32_t> every_index(255);
    for (std::uint32_t i = 0; i < 255; ++i)
        every_index[i] = i + 1;
    const std::vector<std::uint32_t> zero{0};
    const std::vector<std::uint32_t> one{1};
    const std::vector<std::uint32_t> two_three{2, 3};
    const std::vector<std::uint32_t> blue{0x0000AA};
    struct Case {
        const char* what;
        BmpLayout layout;
        const std::vector<std::uint32_t>& values;
        ImageFileError error;
    };
    const Case cases[] = {
        {"8 bits, one palette entry, indexes 1 to 255", {255, 1, 8, {0x123456}}, every_index, ImageFileError::damaged},
        {"8 bits, one palette entry, index 0", {1, 1, 8, {0x123456}}, zero, ImageFileError::none},
        {"1 bit, one palette entry, index 1", {1, 1, 1, {0x123456}}, one, ImageFileError::damaged},
        {"4 bits, three palette entries, index 3", {2, 1, 4, {1, 2, 3}}, two_three, ImageFileError::damaged},
        {"data offset 0, 24 bits", {1, 1, 24, {}, 0, {}, 0}, blue, ImageFileError::damaged},
        {"data offset 0, 8 bits", {1, 1, 8, {0x123456}, 0, {}, 0}, zero, ImageFileError::damaged},
        {"data offset inside the header", {1, 1, 24, {}, 0, {}, 30}, blue, ImageFileError::damaged},
        {"a palette that starts past the data", {1, 1, 8, {0x123456}, 0, {}, 54 + 2}, zero, ImageFileError::damaged},
        {"rows top first, beyond the side limit", {1, INT_MIN, 24, {}}, blue, ImageFileError::too_large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows of a height beyond the limit are not written: the header
        // alone refuses it.
        BmpLayout layout = c.layout;
        if (layout.height == INT_MIN)
            layout.height = -1;
        std::vector<std::uint8_t> bytes = bmp_file(layout, c.values);
        if (c.layout.height == INT_MIN)
            for (int i = 0; i < 4; ++i)
                bytes[static_cast<std::size_t>(22 + i)] = i == 3 ? 0x80 : 0;
        RgbImage image;
        EXPECT_EQ(decode_image(bytes, image), c.error);
        if (c.error == ImageFileError::none) {
            EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0x123456});
        }
    }
}

TEST_F(ImageFiles, TopDownBmpsReadAsTheirBottomUpForms)
{
    // 3 x 2 pixels, each different, so that a flip, a shift or a swapped
    // component shows.
    struct Case {
        const char* what;
        BmpLayout layout;
        std::vector<std::uint32_t> values;
        std::vector<std::uint32_t> expected;
    };
    const std::vector<std::uint32_t> palette{0x000000, 0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55};
    const Case cases[] = {
        {"1 bit", {3, 2, 1, {0x112233, 0xFFEEDD}}, {1, 0, 0, 0, 1, 1},
         {0xFFEEDD, 0x112233, 0x112233, 0x112233, 0xFFEEDD, 0xFFEEDD}},
        {"4 bits", {3, 2, 4, palette}, {1, 2, 3, 4, 0, 1}, {0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55, 0x000000, 0xAA0000}},
        {"8 bits", {3, 2, 8, palette}, {4, 3, 2, 1, 0, 4}, {0xFFFF55, 0x0000AA, 0x00AA00, 0xAA0000, 0x000000, 0xFFFF55}},
        {"16 bits, 5 5 5", {3, 2, 16, {}}, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x4210},
         {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x848484}},
        {"16 bits, 5 6 5 masks", {3, 2, 16, {}, 3, {0xF800, 0x07E0, 0x001F}}, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0x8410},
         {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x848284}},
        {"24 bits", {3, 2, 24, {}}, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}},
        {"32 bits, no alpha anywhere", {3, 2, 32, {}}, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}},
        {"32 bits, alpha laid over black", {3, 2, 32, {}}, {0xFF0000AA, 0x80FFFFFF, 0x00FFFFFF, 0xFF123456, 0, 0xFF000000},
         {0x0000AA, 0x808080, 0x000000, 0x123456, 0x000000, 0x000000}},
        {"32 bits, masks", {3, 2, 32, {}, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}}, {0xAA, 0xAA00, 0xAA0000, 0x030201, 0, 0xFFFFFF},
         {0xAA0000, 0x00AA00, 0x0000AA, 0x010203, 0x000000, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpLayout top_down = c.layout;
        top_down.height = -top_down.height;
        RgbImage bottom_up_image;
        RgbImage top_down_image;
        ASSERT_EQ(decode_image(bmp_file(c.layout, c.values), bottom_up_image), ImageFileError::none);
        ASSERT_EQ(decode_image(bmp_file(top_down, c.values), top_down_image), ImageFileError::none);
        EXPECT_EQ(bottom_up_image.pixels, c.expected);
        EXPECT_EQ(top_down_image.pixels, c.expected);
        EXPECT_EQ(top_down_image.width, 3);
        EXPECT_EQ(top_down_image.height, 2);
    }
}

TEST_F(ImageFiles, GifDecodingStopsWhenThePictureIsFullAndNeedsNoDeepStack)
{
    if (!gif_files_supported())
        GTEST_SKIP() << "built without giflib";
    // The longest chain the code table can hold: after the literal 0, each
    // code is the one being defined, one pixel longer than the last, up to
    // 3839 pixels at code 4095, which then repeats.
    const auto longest_chains = [](int repeats) {
        LzwCodes codes(8);
        codes.put(codes.clear_code());
        codes.put(0);
        while (codes.next_code() < 4096)
            codes.put(codes.next_code());
        for (int i = 0; i < repeats; ++i)
            codes.put(4095);
        codes.put(codes.end_code());
        return codes.bytes();
    };
    const std::vector<std::uint32_t> palette{0x123456, 0xFFFFFF};
    {
        SCOPED_TRACE("a picture that needs every chain: 3840 x 1920 pixels");
        Decoding d;
        d.bytes = gif_file({3840, 1920, palette}, longest_chains(1));
        decode_on_small_stack(d);
        EXPECT_EQ(d.error, ImageFileError::none);
        EXPECT_EQ(pixels_of(d.image, 0x123456), 3840L * 1920L);
    }
    {
        // Decoded whole this costs 3839 steps a code: 1.7 seconds for these
        // 60 KB on the earlier decoder, and a stack as deep as the chain.
        SCOPED_TRACE("one pixel, then 40,000 of the longest chains");
        Decoding d;
        d.bytes = gif_file({1, 1, palette}, longest_chains(40000));
        decode_on_small_stack(d);
        EXPECT_EQ(d.error, ImageFileError::none);
        EXPECT_EQ(d.image.pixels, std::vector<std::uint32_t>{0x123456});
    }
    {
        // What follows the last pixel the picture needs is not decoded at
        // all: a code the table does not hold yet is not looked at.
        SCOPED_TRACE("one pixel, then a code not yet defined");
        LzwCodes codes(8);
        codes.put(codes.clear_code());
        codes.put(1);
        codes.put(4000);
        RgbImage image;
        EXPECT_EQ(decode_image(gif_file({1, 1, palette}, codes.bytes()), image), ImageFileError::none);
        EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0xFFFFFF});
    }
    // Clear codes give no pixel, and are not read without end: a picture
    // may take a clear a pixel and 4096 more. The data are given to the
    // decoder a sub-block at a time, and the one under way when the count
    // is passed is read whole: 4400 clears pass it by more than a sub-block.
    for (const int clears : {4097, 4400}) {
        SCOPED_TRACE(clears);
        LzwCodes codes(8);
        for (int i = 0; i < clears; ++i)
            codes.put(codes.clear_code());
        codes.put(1);
        RgbImage image;
        EXPECT_EQ(decode_image(gif_file({1, 1, palette}, codes.bytes()), image),
                  clears == 4097 ? ImageFileError::none : ImageFileError::damaged);
    }
    // The clear codes are told from the others by the codes' widths, which
    // grow with the table: 3000 pixels sent as codes of 9 to 12 bits, then
    // clear codes, then the last pixel. 3001 pixels may take 7097 clears.
    for (const int clears : {7000, 7400}) {
        SCOPED_TRACE(clears);
        LzwCodes codes(8);
        codes.put(codes.clear_code());
        for (int i = 0; i < 3000; ++i)
            codes.put(i % 2);
        for (int i = 0; i < clears; ++i)
            codes.put(codes.clear_code());
        codes.put(1);
        RgbImage image;
        EXPECT_EQ(decode_image(gif_file({3001, 1, palette}, codes.bytes()), image),
                  clears == 7000 ? ImageFileError::none : ImageFileError::damaged);
        if (clears == 7000) {
            EXPECT_EQ(pixels_of(image, 0xFFFFFF), 1501);
        }
    }
}

TEST_F(ImageFiles, GifFirstFramesReadWithTheirPlaceInterlaceAndTransparency)
{
    if (!gif_files_supported())
        GTEST_SKIP() << "built without giflib";
    const auto literals = [](int code_size, std::vector<std::uint8_t> indexes, bool end = true) {
        LzwCodes codes(code_size);
        codes.put(codes.clear_code());
        codes.put_literals(indexes);
        if (end)
            codes.put(codes.end_code());
        return codes.bytes();
    };
    const std::vector<std::uint32_t> four{0x000000, 0xAA0000, 0x00AA00, 0x0000AA};
    std::vector<std::uint8_t> long_run(600);
    for (std::size_t i = 0; i < long_run.size(); ++i)
        long_run[i] = static_cast<std::uint8_t>(i % 4);
    std::vector<std::uint32_t> long_run_colours;
    for (std::uint8_t i : long_run)
        long_run_colours.push_back(four[i]);
    GifLayout interlaced{1, 9, four};
    interlaced.interlaced = true;
    GifLayout placed{3, 3, four};
    placed.left = 1;
    placed.top = 1;
    placed.width = 2;
    placed.height = 1;
    GifLayout transparent{3, 1, four};
    transparent.transparent = 2;
    GifLayout local{2, 1, four};
    local.local_palette = {0xFFFFFF, 0x555555};
    GifLayout small_code{600, 1, four};
    small_code.code_size = 2;
    struct Case {
        const char* what;
        GifLayout layout;
        std::vector<std::uint8_t> lzw;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        // Stored rows 0 and 8, then 4, then 2 and 6, then the odd ones.
        {"interlaced rows", interlaced, literals(8, {1, 1, 2, 3, 3, 0, 0, 0, 0}),
         {0xAA0000, 0x000000, 0x0000AA, 0x000000, 0x00AA00, 0x000000, 0x0000AA, 0x000000, 0xAA0000}},
        {"a frame smaller than the screen: black around it", placed, literals(8, {1, 2}),
         {0, 0, 0, 0, 0xAA0000, 0x00AA00, 0, 0, 0}},
        {"the transparent index is black", transparent, literals(8, {1, 2, 3}), {0xAA0000, 0x000000, 0x0000AA}},
        {"a local palette in place of the global one", local, literals(8, {1, 0}), {0x555555, 0xFFFFFF}},
        {"2-bit codes, the table cleared as it fills", small_code, literals(2, long_run), long_run_colours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbImage image;
        ASSERT_EQ(decode_image(gif_file(c.layout, c.lzw), image), ImageFileError::none);
        EXPECT_EQ(image.pixels, c.expected);
    }

    GifLayout beyond{3, 3, four};
    beyond.left = 2;
    beyond.width = 2;
    beyond.height = 1;
    GifLayout no_palette{1, 1, {}};
    GifLayout wide_code{1, 1, four};
    wide_code.code_size = 9;
    LzwCodes undefined(8);
    undefined.put(undefined.clear_code());
    undefined.put(1);
    undefined.put(300);
    struct Refusal {
        const char* what;
        GifLayout layout;
        std::vector<std::uint8_t> lzw;
    };
    const Refusal refusals[] = {
        {"an index past the palette", {2, 1, {0x123456, 0xFFFFFF}}, literals(8, {1, 2})},
        {"a frame that passes the screen's edge", beyond, literals(8, {1, 2})},
        {"fewer pixels than the frame", {3, 1, four}, literals(8, {1, 2})},
        {"data that stop before the frame is full", {3, 1, four}, literals(8, {1, 2}, false)},
        {"no palette at all", no_palette, literals(8, {0})},
        {"codes of more than 8 bits a pixel", wide_code, literals(9, {0})},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        RgbImage image;
        EXPECT_EQ(decode_image(gif_file(r.layout, r.lzw), image), ImageFileError::damaged);
    }
    // A code the table does not hold yet is not refused: giflib reads it as
    // the string before it and one pixel more, taken from the file alone,
    // so that a file always gives the same picture.
    RgbImage first;
    RgbImage second;
    ASSERT_EQ(decode_image(gif_file({3, 1, four}, undefined.bytes()), first), ImageFileError::none);
    ASSERT_EQ(decode_image(gif_file({3, 1, four}, undefined.bytes()), second), ImageFileError::none);
    ASSERT_EQ(first.pixels.size(), 3u);
    EXPECT_EQ(first.pixels[0], 0xAA0000u);
    EXPECT_EQ(first.pixels[1], 0xAA0000u);
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(ImageFiles, JpegScansAreBoundedByTheSamplesTheyDecode)
{
    // 2048 x 2048 grey: 2^22 samples a scan, so 512 scans reach the limit
    // of 2^31 and one more passes it. The refusal comes before the scan
    // that would pass it is decoded.
    ASSERT_EQ(image_file_scan_sample_limit, 512LL * 2048 * 2048);
    struct Case {
        int scans;
        ImageFileError error;
    };
    for (const Case& c : {Case{512, ImageFileError::none}, Case{513, ImageFileError::too_large}}) {
        SCOPED_TRACE(c.scans);
        const std::vector<JpegScan> scans = grey_scans(c.scans);
        RgbImage image;
        EXPECT_EQ(decode_image(grey_jpeg(2048, 2048, true, scans), image), c.error);
        if (c.error == ImageFileError::none) {
            EXPECT_EQ(pixels_of(image, 0x808080), 2048L * 2048L);
        }
    }
    // A small picture may have every scan a progression allows, but not
    // more than 1000 scans, which cost their set-up however small it is.
    RgbImage small;
    EXPECT_EQ(decode_image(grey_jpeg(16, 16, true, grey_scans(1000)), small), ImageFileError::none);
    EXPECT_EQ(pixels_of(small, 0x808080), 256);
    EXPECT_EQ(decode_image(grey_jpeg(16, 16, true, grey_scans(1001)), small), ImageFileError::too_large);
}

TEST_F(ImageFiles, JpegDecoderMemoryPastItsLimitIsNoMemory)
{
    // A progressive 1024 x 1024 grey picture keeps 2 MiB of coefficients;
    // a baseline one of the same size keeps a row of blocks.
    ImageReadLimits limits;
    limits.decoder_memory = 1 << 20;
    const std::vector<JpegScan> scans = grey_scans(10);
    const std::vector<std::uint8_t> progressive = grey_jpeg(1024, 1024, true, scans);
    RgbImage image;
    EXPECT_EQ(decode_image(progressive, image, limits), ImageFileError::no_memory);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(decode_image(progressive, image), ImageFileError::none);
    EXPECT_EQ(pixels_of(image, 0x808080), 1024L * 1024L);
    EXPECT_EQ(decode_image(grey_jpeg(1024, 1024, false, {}), image, limits), ImageFileError::none);
    EXPECT_EQ(pixels_of(image, 0x808080), 1024L * 1024L);
}
