// Screen images: imagesize for corners in any order and for sizes that do
// not fit, the buffer's layout, getimage reading viewport-relative with
// off-screen pixels as 0, putimage combining by each operation, masked to
// the mode's colours and clipped like every drawing call, and buffers that
// are null or damaged.
#include <graphics.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics_state.h"
#include "raster_checks.h"
#include "test_support.h"

using plotshow::platform::state;
using plotshow::testing::clipping_fault;
using plotshow::testing::fill_screen;
using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;
using plotshow::testing::screen_pixel;

namespace {

// A stored image begins with a 4-byte tag, then width, height and a check word of 4 bytes each;
// the pixels start at byte 16.
constexpr std::size_t header_bytes = 16;

// A buffer the size imagesize gives, followed by guard bytes that no call
// may touch.
struct ImageBuffer {
    // The fill value 0xAB is above 15, the highest colour, so a byte that getimage failed to store
    // cannot pass for a pixel. Pass only sizes of corners that fit: the UINT_MAX of a failed
    // imagesize would be taken as a byte count.
    explicit ImageBuffer(unsigned bytes_given) : bytes(bytes_given + guard, 0xAB), size(bytes_given) {}
    void* data() { return bytes.data(); }
    bool guard_intact() const
    {
        for (std::size_t i = size; i < bytes.size(); ++i)
            if (bytes[i] != 0xAB)
                return false;
        return true;
    }
    // The index is row-major and starts after the header: column c of row r in a 5-wide image is r
    // * 5 + c.
    unsigned char pixel(std::size_t i) const { return bytes[header_bytes + i]; }
    static constexpr std::size_t guard = 64;
    std::vector<unsigned char> bytes;
    unsigned size;
};

// The same corners go to both calls, so the buffer has no slack and one byte too many lands in the
// guard.
ImageBuffer take_image(int l, int t, int r, int b)
{
    ImageBuffer image(imagesize(l, t, r, b));
    getimage(l, t, r, b, image.data());
    return image;
}

// An "F" of 5 x 4 pixels in distinct colours, with a different colour in
// every corner, at screen (x, y): a flip, a transposition or a wrong
// stride shows.
//   1 2 2 2 3
//   4 . . . .
//   5 6 6 . .
//   7 . . . 8
void draw_fixture(int x, int y)
{
    static const unsigned char rows[4][5] = {{1, 2, 2, 2, 3}, {4, 0, 0, 0, 0}, {5, 6, 6, 0, 0}, {7, 0, 0, 0, 8}};
    // Stores straight into the screen rows, past viewport and clipping, so the caller must keep x
    // + 4 and y + 3 on the screen.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            state().screen.row(y + r)[x + c] = rows[r][c];
}

// A background where neighbouring pixels differ, to combine images with.
void draw_background()
{
    // A step right adds 7 and a step down adds 3, modulo 16, so (0,0), (1,0) and (0,1) hold 0, 7
    // and 3.
    auto& screen = state().screen;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            screen.row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3) & 15);
}

TEST(ImageSize, CountsTheHeaderAndOneBytePerPixelForCornersInAnyOrder)
{
    GraphicsSession session;
    struct Case {
        int l, t, r, b;
        unsigned bytes;
    };
    // The size is 16 + (|r - l| + 1) * (|b - t| + 1), both corners included: -5 to 5 is 11 pixels,
    // hence 121. The last case needs 4294901776 bytes, just within 32 bits; its u suffixes keep
    // the product out of signed int, where it would overflow.
    const Case cases[] = {
        {0, 0, 0, 0, 16 + 1},          {0, 0, 9, 4, 16 + 50},       {9, 4, 0, 0, 16 + 50},
        {9, 0, 0, 4, 16 + 50},         {0, 4, 9, 0, 16 + 50},       {-5, -5, 5, 5, 16 + 121},
        {0, 0, 639, 479, 16 + 307200}, {0, 0, 65535, 65534, 16u + 65536u * 65535u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagesize(c.l, c.t, c.r, c.b), c.bytes) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(graphresult(), grOk);
    }
}

TEST(ImageSize, TooBigForUnsignedGivesMinusOneAndGrError)
{
    GraphicsSession session;
    struct Case {
        int l, t, r, b;
    };
    // 65536 * 65536 is 2^32, one row more than the largest case that fits. The full int range
    // squared is 2^64, which would wrap to 0 even in 64-bit arithmetic; 2^31 * 2 in the last case
    // would wrap to 0 in 32 bits.
    const Case cases[] = {{0, 0, 65535, 65535},
                          {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          {INT_MAX, 0, INT_MIN, 0},
                          {0, INT_MIN, 0, INT_MAX},
                          {0, 0, INT_MAX, 1}};
    for (const Case& c : cases) {
        const unsigned bytes = imagesize(c.l, c.t, c.r, c.b);
        EXPECT_EQ(bytes, UINT_MAX);
        EXPECT_EQ(static_cast<int>(bytes), -1);
        EXPECT_EQ(graphresult(), grError);

        // getimage refuses the same corners and stores nothing.
        std::vector<unsigned char> buffer(256, 0xAB);
        // The buffer holds far less than these images need, so the refusal has to come before the
        // first byte is written, header included.
        getimage(c.l, c.t, c.r, c.b, buffer.data());
        EXPECT_EQ(graphresult(), grError);
        EXPECT_EQ(buffer, std::vector<unsigned char>(256, 0xAB));
    }
}

TEST(GetImage, LaysOutTheHeaderAndTheRowsTopToBottom)
{
    GraphicsSession session;
    draw_fixture(20, 10);
    const ImageBuffer image = take_image(20, 10, 24, 13);
    ASSERT_EQ(image.size, 16u + 20u);
    // Width 5 and height 4, least significant byte first, then their check
    // word (5 * 0x9E3779B1) ^ (4 * 0x85EBCA77) ^ 0x5A5A5A5A = 0x5AE013F3.
    const std::vector<unsigned char> header(image.bytes.begin(), image.bytes.begin() + 16);
    // The products are taken modulo 2^32: 0x17156075 and 0x17AF29DC, which xor to 0x00BA49A9
    // before the constant goes in.
    EXPECT_EQ(header, (std::vector<unsigned char>{'I', 'M', 'G', 1, 5, 0, 0, 0, 4, 0, 0, 0, 0xF3, 0x13, 0xE0, 0x5A}));
    const std::vector<unsigned char> pixels(image.bytes.begin() + 16, image.bytes.begin() + 36);
    EXPECT_EQ(pixels, (std::vector<unsigned char>{1, 2, 2, 2, 3, 4, 0, 0, 0, 0, 5, 6, 6, 0, 0, 7, 0, 0, 0, 8}));
    EXPECT_TRUE(image.guard_intact());
}

TEST(GetImage, CornersInAnyOrderStoreTheSameImage)
{
    GraphicsSession session;
    draw_fixture(20, 10);
    const std::vector<unsigned char> in_order = take_image(20, 10, 24, 13).bytes;
    EXPECT_EQ(take_image(24, 13, 20, 10).bytes, in_order);
    EXPECT_EQ(take_image(24, 10, 20, 13).bytes, in_order);
    EXPECT_EQ(take_image(20, 13, 24, 10).bytes, in_order);
}

TEST(GetImage, IsViewportRelativeAndReadsOffScreenPixelsAsZero)
{
    GraphicsSession session;
    fill_screen(7);
    draw_fixture(100, 50);
    setviewport(100, 50, 200, 100, 1);
    // The viewport does not limit what is read, only where (0, 0) is.
    const std::vector<unsigned char> relative = take_image(0, 0, 4, 3).bytes;
    // From here on viewport and screen coordinates agree. The areas below miss the fixture at
    // (100,50), so their on-screen pixels are all 7.
    setviewport(0, 0, 639, 479, 1);
    EXPECT_EQ(relative, take_image(100, 50, 104, 53).bytes);

    struct Case {
        int l, t, r, b;
    };
    // Across the top-left and bottom-right corners, and wholly off.
    const Case cases[] = {{-2, -1, 1, 1}, {637, 477, 641, 481}, {-10, 0, 700, 0}, {1000, 1000, 1003, 1001},
                          {INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 2}, {INT_MAX - 3, 5, INT_MAX, 6}};
    for (const Case& c : cases) {
        const ImageBuffer image = take_image(c.l, c.t, c.r, c.b);
        EXPECT_TRUE(image.guard_intact());
        // In int, this width could overflow, and so could the loop counters below when they step
        // past INT_MAX.
        const long long width = static_cast<long long>(c.r) - c.l + 1;
        std::size_t i = 0;
        for (long long y = c.t; y <= c.b; ++y)
            for (long long x = c.l; x <= c.r; ++x, ++i) {
                // For corners (-2,-1) and (1,1) the image is 4 x 3: a row of zeros, then 0 0 7 7
                // twice.
                const bool on_screen = x >= 0 && x < 640 && y >= 0 && y < 480;
                ASSERT_EQ(image.pixel(i), on_screen ? 7 : 0) << "(" << x << "," << y << ") of a " << width << " wide image";
            }
    }
}

// What each operation makes of a screen pixel and an image pixel, before
// masking.
struct OpCase {
    int op;
    const char* name;
    // The result may have bits above the colour range, so callers mask it: NOT_PUT on 5 gives
    // 0xFFFFFFFA, and & 15 makes that 10.
    std::function<unsigned(unsigned screen, unsigned image)> result;
};
const OpCase op_cases[] = {
    {COPY_PUT, "COPY_PUT", [](unsigned, unsigned p) { return p; }},
    {XOR_PUT, "XOR_PUT", [](unsigned d, unsigned p) { return d ^ p; }},
    {OR_PUT, "OR_PUT", [](unsigned d, unsigned p) { return d | p; }},
    {AND_PUT, "AND_PUT", [](unsigned d, unsigned p) { return d & p; }},
    {NOT_PUT, "NOT_PUT", [](unsigned, unsigned p) { return ~p; }},
};

TEST(PutImage, CombinesEachPixelWithTheScreenByItsOperation)
{
    GraphicsSession session;
    draw_background();
    draw_fixture(20, 10);
    const ImageBuffer image = take_image(20, 10, 24, 13);
    for (const OpCase& c : op_cases) {
        SCOPED_TRACE(c.name);
        draw_background();
        const std::vector<std::uint8_t> before = screen_copy();
        // With the viewport's corner at (300,200), an image put at (3,2) covers x 303 to 307 and y
        // 202 to 205.
        setviewport(300, 200, 400, 300, 1);
        putimage(3, 2, image.bytes.data(), c.op);
        setviewport(0, 0, 639, 479, 1);
        EXPECT_EQ(graphresult(), grOk);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const unsigned old = before[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
                const bool covered = x >= 303 && x <= 307 && y >= 202 && y <= 205;
                // At (303,204) the screen has (2121 + 612) & 15 = 13 and the image, at index 10,
                // has 5, so XOR_PUT gives 8. Outside the image the old pixel must survive.
                const unsigned want =
                    covered ? c.result(old, image.pixel(static_cast<std::size_t>((y - 202) * 5 + (x - 303)))) & 15 : old;
                ASSERT_EQ(screen_pixel(x, y), want) << "(" << x << "," << y << ")";
            }
    }
}

// Works because (d ^ p) ^ p is d again, provided both puts use the same place and nothing is drawn
// between them.
TEST(PutImage, XorTwiceGivesTheScreenBack)
{
    GraphicsSession session;
    draw_background();
    const ImageBuffer image = take_image(0, 0, 37, 21);
    const std::vector<std::uint8_t> before = screen_copy();
    putimage(101, 57, image.bytes.data(), XOR_PUT);
    // Without this check a putimage that drew nothing would pass.
    EXPECT_NE(screen_copy(), before);
    putimage(101, 57, image.bytes.data(), XOR_PUT);
    EXPECT_EQ(screen_copy(), before);
}

// An image taken in 16 colours keeps only the bits of the mode it is put
// in: 4 colours (CGA) keep two, 2 colours (CGAHI) one.
TEST(PutImage, MasksToTheColoursOfTheMode)
{
    std::vector<unsigned char> image;
    {
        GraphicsSession session(VGA, VGAHI);
        // Pixel x gets colour x, so the row holds the 16 values in order and the checks below can
        // use x itself as the image pixel.
        for (int x = 0; x < 16; ++x)
            putpixel(x, 0, x);
        image = take_image(0, 0, 15, 0).bytes;
    }
    struct Case {
        int driver, mode;
        unsigned mask;
    };
    for (const Case& m : {Case{CGA, CGAC1, 3}, Case{CGA, CGAHI, 1}}) {
        GraphicsSession session(m.driver, m.mode);
        for (const OpCase& c : op_cases) {
            SCOPED_TRACE(std::string(c.name) + " with mask " + std::to_string(m.mask));
            // The screen starts within the mode's colours. At x = 7 with mask 3 it holds 37 & 3 =
            // 1; XOR_PUT with 7 gives 6, masked to 2.
            for (int x = 0; x < 16; ++x)
                state().screen.row(5)[x] = static_cast<std::uint8_t>((x * 5 + 2) & m.mask);
            putimage(0, 5, image.data(), c.op);
            for (unsigned x = 0; x < 16; ++x)
                EXPECT_EQ(screen_pixel(static_cast<int>(x), 5), c.result((x * 5 + 2) & m.mask, x) & m.mask) << x;
        }
    }
}

TEST(PutImage, ClipsAtTheViewportAsEveryDrawingCall)
{
    GraphicsSession session;
    draw_fixture(20, 10);
    const ImageBuffer small = take_image(20, 10, 24, 13);
    draw_background();
    // At 64 x 41 pixels this is larger than the 51 x 31 viewport used below, so at (-3,-2) it is
    // cut on all four sides at once.
    const ImageBuffer large = take_image(0, 0, 63, 40);
    struct Place {
        int x, y;
    };
    // Across each edge and corner of the viewport, inside it, and beyond.
    const Place places[] = {{-3, -2}, {-3, 10}, {10, -2}, {48, 28}, {48, 5},   {5, 28}, {10, 10},
                            {-70, 5}, {5, -60}, {200, 5}, {-40, -30}, {-20, 3}};
    // At (48,28) the small image keeps 3 of its 5 columns and 3 of its 4 rows; at (-20,3) it is
    // wholly outside while the large one still reaches in.
    for (const OpCase& c : op_cases)
        for (const ImageBuffer* image : {&small, &large})
            for (const Place& p : places)
                EXPECT_EQ(clipping_fault(200, 100, 250, 130,
                                         [&] { putimage(p.x, p.y, image->bytes.data(), c.op); }),
                          "")
                    << c.name << " at " << p.x << "," << p.y;
}

TEST(PutImage, TheScreenEdgeClipsWithoutWrappingToTheNextRow)
{
    GraphicsSession session;
    draw_fixture(20, 10);
    const ImageBuffer image = take_image(20, 10, 24, 13);
    // Clipping to the viewport is off, so only the screen's own bounds can cut the image.
    setviewport(0, 0, 639, 479, 0);
    struct Place {
        int x, y;
        int kept_columns, kept_rows; // of the image's top-left part that shows
        int screen_x, screen_y;      // where that part lands
        int image_x, image_y;        // the image pixel at its top-left
    };
    // At (-4,477) four columns fall off the left and one row off the bottom, leaving column 4 of
    // rows 0 to 2.
    const Place places[] = {
        {637, 477, 3, 3, 637, 477, 0, 0}, {-2, -1, 3, 3, 0, 0, 2, 1}, {637, -3, 3, 1, 637, 0, 0, 3},
        {-4, 477, 1, 3, 0, 477, 4, 0},
    };
    for (const Place& p : places) {
        fill_screen(0);
        putimage(p.x, p.y, image.bytes.data(), COPY_PUT);
        long lit = 0;
        for (int r = 0; r < p.kept_rows; ++r)
            for (int c = 0; c < p.kept_columns; ++c)
                EXPECT_EQ(screen_pixel(p.screen_x + c, p.screen_y + r),
                          image.pixel(static_cast<std::size_t>((p.image_y + r) * 5 + p.image_x + c)))
                    << p.x << "," << p.y << " pixel " << c << "," << r;
        // A pixel wrapped past x = 639 would light up in another row, outside the part compared
        // above; the count catches it. The first place keeps 1 2 2, 4 0 0 and 5 6 6, so 7 are
        // expected.
        for (std::uint8_t v : screen_copy())
            lit += v != 0 ? 1 : 0;
        long want = 0;
        for (int r = 0; r < p.kept_rows; ++r)
            for (int c = 0; c < p.kept_columns; ++c)
                want += image.pixel(static_cast<std::size_t>((p.image_y + r) * 5 + p.image_x + c)) != 0 ? 1 : 0;
        EXPECT_EQ(lit, want) << "pixels outside the kept part at " << p.x << "," << p.y;
    }
    // Far off: nothing at all, and no overflow on the way.
    fill_screen(0);
    // At -6 the 5-wide image ends at -2, and 640 is the first column past the right edge. From
    // INT_MAX, a far edge computed in int would overflow.
    for (int far : {INT_MIN, INT_MAX, -6, 640})
        for (int op = COPY_PUT; op <= NOT_PUT; ++op) {
            putimage(far, 0, image.bytes.data(), op);
            putimage(0, far, image.bytes.data(), op);
            putimage(far, far, image.bytes.data(), op);
        }
    EXPECT_EQ(plotshow::testing::count_pixels(0), 640L * 480);
}

TEST(PutImage, RefusesANullOrDamagedBufferOrAnUnknownOperation)
{
    GraphicsSession session;
    draw_fixture(20, 10);
    const ImageBuffer image = take_image(20, 10, 24, 13);
    draw_background();
    const std::vector<std::uint8_t> before = screen_copy();

    putimage(0, 0, nullptr, COPY_PUT);
    EXPECT_EQ(graphresult(), grError);
    for (int op : {-1, 5, 100}) {
        putimage(0, 0, image.bytes.data(), op);
        EXPECT_EQ(graphresult(), grError) << "op " << op;
    }
    // Any one bit of the header changed makes it a buffer that is not an
    // image; so do the header of an empty image and one too big to exist.
    for (std::size_t byte = 0; byte < header_bytes; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            // A fresh copy each time leaves exactly one bit wrong. A width of 5 turned into 4 is
            // still plausible by itself; it is the check word that gives it away.
            std::vector<unsigned char> damaged = image.bytes;
            damaged[byte] = static_cast<unsigned char>(damaged[byte] ^ (1u << bit));
            putimage(0, 0, damaged.data(), COPY_PUT);
            EXPECT_EQ(graphresult(), grError) << "byte " << byte << " bit " << bit;
        }
    const std::vector<unsigned char> zero(64, 0);
    putimage(0, 0, zero.data(), COPY_PUT);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(screen_copy(), before);

    getimage(0, 0, 3, 3, nullptr);
    EXPECT_EQ(graphresult(), grError);
}

TEST(Images, DoNothingWhileGraphicsIsClosed)
{
    std::vector<unsigned char> buffer(64, 0xAB);
    getimage(0, 0, 3, 3, buffer.data());
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(buffer, std::vector<unsigned char>(64, 0xAB));
    // The buffer is no image either, yet grNoInitGraph is expected: the closed state has to be
    // noticed before the buffer is judged.
    putimage(0, 0, buffer.data(), COPY_PUT);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    // The size is plain arithmetic, 16 + 4 * 4, and is given without a session.
    EXPECT_EQ(imagesize(0, 0, 3, 3), 32u);
}

TEST(Images, CallsAreTracedWithoutAddresses)
{
    GraphicsSession session;
    std::vector<unsigned char> buffer(imagesize(0, 0, 9, 9));
    plotshow::testing::TraceCapture capture;
    imagesize(9, 9, 0, 0);
    getimage(0, 0, 9, 9, buffer.data());
    putimage(5, 6, buffer.data(), XOR_PUT);
    putimage(5, 6, nullptr, COPY_PUT);
    imagesize(0, 0, 65535, 65535);
    // Refused calls are traced like the others. Buffers show as buf or null, since an address
    // could change from run to run, and operations as numbers.
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"imagesize(9,9,0,0) = 116", "getimage(0,0,9,9,buf)",
                                                        "putimage(5,6,buf,1)", "putimage(5,6,null,0)",
                                                        "imagesize(0,0,65535,65535) = 4294967295"}));
}

TEST(Images, GetimageReadsAndPutimageDrawsTheActivePage)
{
    GraphicsSession session(VGA, VGALO);
    setactivepage(1);
    draw_fixture(20, 10);
    const ImageBuffer image = take_image(20, 10, 24, 13);
    setactivepage(0);
    EXPECT_NE(take_image(20, 10, 24, 13).bytes, image.bytes);
    putimage(40, 30, image.bytes.data(), COPY_PUT);
    EXPECT_EQ(take_image(40, 30, 44, 33).bytes, image.bytes);
    setactivepage(1);
    // The fixture's first pixel is 1, so a put that went to page 1 would leave 1 here.
    EXPECT_EQ(screen_pixel(40, 30), 0u);
}

} // namespace
