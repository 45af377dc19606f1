// Image files: readimagefile drawing every format it reads, scaled into
// larger and smaller rectangles, clipped, and through the palette's
// nearest colours; writeimagefile writing what the screen shows as BMP and
// PNG so that reading it back gives the same pixels; and both refusing
// missing, damaged and huge files and null names without drawing.
#include <graphics.h>

#include <gtest/gtest.h>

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
#include <span>
#include <string>
#include <vector>

#include <zlib.h>

#include "folder_names.h"
#include "graphics_state.h"
#include "image_files.h"
#include "raster_checks.h"
#include "rgb_blocks.h"
#include "screen_view.h"
#include "test_support.h"

extern "C" void image_files_c_name_only(const char* read_name, const char* write_name);
extern "C" void image_files_c_corners(const char* read_name, const char* write_name);

using namespace plotshow::platform;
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

std::string fixture(const std::string& name) { return std::string(PLOTSHOW_SOURCE_DIR) + "/tests/fixtures/images/" + name; }

// The fixture "F" in the standard colours' numbers: red 4, white f, blue 1
// at the top right, yellow e at the bottom left.
const char* const letter_f = "4441\n"
                             "4fff\n"
                             "44ff\n"
                             "4fff\n"
                             "efff\n";

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
        if (!image_files_supported())
            GTEST_SKIP() << "built without the stb image headers";
        folder_ = fs::temp_directory_path() /
                  ("plotshow-image-files-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }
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
    GraphicsSession session;
    readimagefile(fixture("quadrants.jpg").c_str(), 0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(graphresult(), grOk);
    const std::string red(8, '4');
    const std::string green(8, '2');
    const std::string blue(8, '1');
    const std::string yellow(8, 'e');
    std::string expected;
    for (int y = 0; y < 16; ++y)
        expected += (y < 8 ? red + green : blue + yellow) + "\n";
    EXPECT_EQ(screen_text(0, 0, 15, 15), expected);
}

TEST_F(ImageFiles, TransparentPixelsAreLaidOverBlack)
{
    GraphicsSession session;
    fill_screen(15);
    readimagefile(fixture("transparent_middle.png").c_str(), 0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(screen_text(0, 0, 2, 0), "4.1\n");
}

TEST_F(ImageFiles, TheNameAloneDrawsAtTheViewportOriginAtTheImagesSize)
{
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
        EXPECT_EQ(screen_text(std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                              std::max(c.top, c.bottom)),
                  c.expected);
    }
}

TEST_F(ImageFiles, ARectangleFarBeyondTheScreenCostsOnlyTheScreen)
{
    GraphicsSession session;
    // The image's top-left pixel alone covers the whole screen.
    readimagefile(fixture("letter_f.bmp").c_str(), 0, 0, INT_MAX - 1, INT_MAX - 1);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(count_pixels(4), 640L * 480L);
    // Wholly off the screen: nothing drawn, and no error.
    fill_screen(9);
    readimagefile(fixture("letter_f.bmp").c_str(), INT_MIN, INT_MIN, -1, -1);
    readimagefile(fixture("letter_f.bmp").c_str(), 640, 0, INT_MAX - 1, 100);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(count_pixels(9), 640L * 480L);
}

TEST_F(ImageFiles, ClippedDrawingIsTheUnclippedDrawingCutToTheViewport)
{
    GraphicsSession session;
    const std::string name = fixture("quadrants.jpg");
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
        const std::string region = screen_text(100, 50, 110, 56);
        // Viewport and clipping play no part in what is written.
        setviewport(300, 300, 310, 310, 1);
        writeimagefile(path(c.name).c_str(), 100, 50, 110, 56);
        EXPECT_EQ(graphresult(), grOk);
        const std::vector<std::uint8_t> bytes = file_bytes(path(c.name));
        ASSERT_GE(bytes.size(), 4U);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(std::strlen(c.magic))), c.magic);
        setviewport(0, 0, 639, 479, 1);
        readimagefile(path(c.name).c_str(), 400, 200, INT_MAX, INT_MAX);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(screen_text(400, 200, 410, 206), region);
        EXPECT_EQ(screen_text(411, 200, 411, 206), ".\n.\n.\n.\n.\n.\n.\n");
    }
}

TEST_F(ImageFiles, TheWholeScreenAndPartsBeyondItAreCutToTheScreen)
{
    GraphicsSession session;
    fill_screen(3);
    putpixel(0, 0, 14);
    putpixel(639, 479, 12);
    writeimagefile(path("whole.png").c_str());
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
    setpalette(1, EGA_LIGHTRED);
    setactivepage(1);
    writeimagefile(path("shown.bmp").c_str(), 0, 0, 1, 0);
    RgbImage image;
    ASSERT_EQ(read_image_file(path("shown.bmp").c_str(), image), ImageFileError::none);
    ASSERT_EQ(image.pixels.size(), 2U);
    EXPECT_EQ(image.pixels[0], 0xFF5555U);
    EXPECT_EQ(image.pixels[1], 0x000000U);
}

TEST_F(ImageFiles, CallsFromCTakeTheNameAloneOrAllFourCorners)
{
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
    if (image_files_supported())
        GTEST_SKIP() << "built with the stb image headers";
    GraphicsSession session;
    fill_screen(9);
    readimagefile(fixture("letter_f.png").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(count_pixels(9), 640L * 480L);
    writeimagefile("/nonexistent-folder/unsupported.bmp", 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grError);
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
    draw_rgb_block(state(), 9, 9, 4, 3, block);
    EXPECT_EQ(screen_text(9, 9, 13, 12), "99999\n91ff9\n9fff9\n99999\n");
    // A span shorter than the block's size draws nothing.
    fill_screen(9);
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
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const auto put32 = [&](std::uint32_t v) {
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    const std::size_t chunk = bytes.size();
    for (char c : {'I', 'H', 'D', 'R'})
        bytes.push_back(static_cast<std::uint8_t>(c));
    put32(width);
    put32(height);
    for (int b : {8, 2, 0, 0, 0}) // 8-bit RGB, no interlace
        bytes.push_back(static_cast<std::uint8_t>(b));
    put32(static_cast<std::uint32_t>(crc32(0, bytes.data() + chunk, static_cast<uInt>(bytes.size() - chunk))));
    put32(0);
    for (char c : {'I', 'D', 'A', 'T'})
        bytes.push_back(static_cast<std::uint8_t>(c));
    put32(static_cast<std::uint32_t>(crc32(0, bytes.data() + bytes.size() - 4, 4)));
    return bytes;
}

// The fixture BMP with its width field (bytes 18..21) changed.
std::vector<std::uint8_t> bmp_with_width(std::uint32_t width)
{
    std::vector<std::uint8_t> bytes = file_bytes(fixture("letter_f.bmp"));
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
    for (std::size_t i = 0; i + 1 < huffman.size(); ++i)
        if (huffman[i] == 0xFF && huffman[i + 1] == 0xC4) {
            std::fill_n(huffman.begin() + static_cast<long>(i + 5), 16, 0xFF);
            break;
        }
    std::vector<std::uint8_t> with_fill_bytes{0xFF, 0xFF};
    with_fill_bytes.insert(with_fill_bytes.end(), huffman.begin() + 1, huffman.end());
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
    EXPECT_EQ(graphresult(), grError);
    writeimagefile(path("off.bmp").c_str(), 640, 0, 700, 10);
    EXPECT_EQ(graphresult(), grError);
    writeimagefile(path("off.bmp").c_str(), -20, -20, -1, -1);
    EXPECT_EQ(graphresult(), grError);
    writeimagefile(path("no-such-folder/x.png").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grIOerror);
    writeimagefile(folder_.string().c_str(), 0, 0, 9, 9); // a folder's name
    EXPECT_EQ(graphresult(), grIOerror);
    EXPECT_EQ(names_in(folder_.string()), std::vector<std::string>{});
}

TEST_F(ImageFiles, ARewrittenFileIsReplacedWhole)
{
    GraphicsSession session;
    fill_screen(4);
    writeimagefile(path("again.png").c_str(), 0, 0, 19, 9);
    fill_screen(2);
    writeimagefile(path("again.png").c_str(), 0, 0, 4, 4);
    RgbImage image;
    ASSERT_EQ(read_image_file(path("again.png").c_str(), image), ImageFileError::none);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.pixels[0], 0x00AA00U);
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
    readimagefile(fixture("letter_f.png").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    writeimagefile(path("closed.bmp").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(names_in(folder_.string()), std::vector<std::string>{});
}

TEST_F(ImageFiles, BothCallsAreTraced)
{
    GraphicsSession session;
    TraceCapture trace;
    readimagefile("in.gif", 1, 2, 3, 4);
    writeimagefile("missing-folder/a\"b.png", -1, 0, INT_MAX, INT_MAX);
    readimagefile(nullptr, 0, 0, 0, 0);
    const std::vector<std::string> expected{"readimagefile(\"in.gif\",1,2,3,4)",
                                            "writeimagefile(\"missing-folder/a\\\"b.png\",-1,0,2147483647,2147483647)",
                                            "readimagefile(null,0,0,0,0)"};
    EXPECT_EQ(trace.take(), expected);
}
