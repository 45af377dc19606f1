// GRAPHICS_ANIMATION: the frames a program shows, read back with giflib's
// own reader: how many, their delays on the program's clock, their
// pictures and colours, the thinning of long runs, and the file put in
// place only at the end.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "graphics_state.h"
#include "headless_clock.h"
#include "program_run.h"

#if PLOTSHOW_HAVE_GIFLIB
#include <gif_lib.h>

using plotshow::testing::ScratchFolder;

namespace {

// A run on the null device and the program's clock, recording into path.
class Recording {
public:
    // The variables are set before the test opens graphics, and the clock is reconfigured because
    // GRAPHICS_CLOCK has just changed. The object opens no screen itself: the test calls initgraph
    // or initwindow while it is alive.
    explicit Recording(const std::string& path)
    {
        setenv("GRAPHICS_DEVICE", "null", 1);
        setenv("GRAPHICS_CLOCK", "program", 1);
        setenv("GRAPHICS_ANIMATION", path.c_str(), 1);
        plotshow::platform::reconfigure_clock(plotshow::platform::state());
    }
    // Closing comes first, while the recording variables are still set, because the animation file
    // is put in place when graphics closes. Only then are the variables removed and the clock
    // configured again without them. GRAPHICS_DEVICE stays at null.
    ~Recording()
    {
        closegraph();
        unsetenv("GRAPHICS_ANIMATION");
        unsetenv("GRAPHICS_CLOCK");
        plotshow::platform::reconfigure_clock(plotshow::platform::state());
    }
    // A copy would close graphics and unset the variables a second time, possibly in the middle of
    // another recording.
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// A failed ASSERT here returns from this helper only, so the calling test goes on with the failure
// recorded.
void open_cga()
{
    int driver = CGA;
    int mode = CGAC1;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
}

// The animation as giflib reads it.
struct Animation {
    int width = 0;
    int height = 0;
    std::vector<int> delays; // hundredths of a second
    std::vector<std::vector<unsigned>> frames; // 0xRRGGBB per pixel
};

// A file that cannot be opened or decoded records a test failure and gives back an empty
// Animation, so callers check the number of frames before they index into them.
Animation read_animation(const std::string& path)
{
    Animation a;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
        return a;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot read " << path << ": " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return a;
    }
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        // A frame without a readable control block gets -1, which no expected delay matches, so a
        // missing delay shows up as a mismatch.
        a.delays.push_back(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
        const SavedImage& image = gif->SavedImages[i];
        // A frame's own colour map takes precedence over the one shared by the file. This is what
        // lets two frames give the same pixel number different colours.
        const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        std::vector<unsigned> pixels;
        // Pixels are stored row by row at the image's own width. The tests index them by screen
        // width, so they also rely on each frame covering the whole screen.
        const int count = image.ImageDesc.Width * image.ImageDesc.Height;
        for (int p = 0; p < count; ++p) {
            const GifColorType c = map->Colors[image.RasterBits[p]];
            // Red goes in the top byte: 10, 200, 30 becomes 0x0AC81E.
            pixels.push_back(unsigned{c.Red} << 16 | unsigned{c.Green} << 8 | c.Blue);
        }
        a.frames.push_back(pixels);
    }
    // The saved images and colour maps belong to gif, so everything needed has been copied out
    // before this.
    DGifCloseFile(gif, &error);
    return a;
}

struct ShowCase {
    const char* name;
    std::function<void()> program;
    // Runs parallel to bar_at, one entry a frame.
    std::vector<int> delays;
    std::vector<int> bar_at; // where each frame's bar starts (its left edge), -1: none
};

TEST(Animation, AFrameEachTimeAPictureIsShownWithTheClocksDelays)
{
    const std::vector<ShowCase> cases{
        // cleardevice steps 10 ms; the frame it would take of a cleared
        // screen is the one delay showed already, so it is no new frame.
        {"delay loop",
         [] {
             for (int i = 0; i < 4; ++i) {
                 cleardevice();
                 bar(i * 10, 0, i * 10 + 5, 5);
                 // A picture lasts for its own delay plus the 10 ms of the next cleardevice: 40 +
                 // 10, 50 + 10 and 60 + 10 ms give 5, 6 and 7 hundredths. The last picture has no
                 // successor and gets 100.
                 delay(40 + 10 * i);
             }
         },
         {5, 6, 7, 100},
         {0, 10, 20, 30}},
        // Only cleardevice shows these pictures: each is taken before it
        // is cleared. The end shows the blank screen for the last second.
        {"clears without delay",
         [] {
             for (int i = 0; i < 3; ++i) {
                 bar(i * 10, 0, i * 10 + 5, 5);
                 cleardevice();
             }
         },
         {1, 1, 1, 100},
         {0, 10, 20, -1}},
        // The hidden page shows when flipped to.
        {"page flips",
         [] {
             for (int i = 0; i < 3; ++i) {
                 // Draws on pages 1, 0, 1 in turn, the one not being shown. The third pass returns
                 // to page 1, where clearviewport has to remove the first bar.
                 setactivepage(1 - i % 2);
                 clearviewport();
                 bar(i * 10, 0, i * 10 + 5, 5);
                 setvisualpage(1 - i % 2);
             }
         },
         {1, 1, 100},
         {0, 10, 20}},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string path = scratch.file("run.gif");
        {
            // The inner block ends the recording, which puts the file in place before it is read
            // below.
            const Recording recording(path);
            int driver = EGA;
            int mode = EGAHI;
            initgraph(&driver, &mode, "");
            ASSERT_EQ(graphresult(), grOk);
            setfillstyle(SOLID_FILL, LIGHTRED);
            c.program();
        }
        const Animation a = read_animation(path);
        EXPECT_EQ(a.width, 640);
        EXPECT_EQ(a.height, 350);
        EXPECT_EQ(a.delays, c.delays);
        ASSERT_EQ(a.frames.size(), c.bar_at.size());
        for (std::size_t i = 0; i < a.frames.size(); ++i) {
            SCOPED_TRACE(i);
            // Row 2 lies inside the bars, which span rows 0 to 5, and 40 columns reach past the
            // furthest bar, at 30 to 35. Both edges count as bar.
            for (int x = 0; x < 40; ++x) {
                const bool in_bar = c.bar_at[i] >= 0 && x >= c.bar_at[i] && x <= c.bar_at[i] + 5;
                EXPECT_EQ(a.frames[i][static_cast<std::size_t>(2 * 640 + x)], in_bar ? 0xFF5555u : 0u) << x;
            }
        }
    }
}

TEST(Animation, ThePaletteInForceIsEachFramesColours)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("palette.gif");
    {
        const Recording recording(path);
        int driver = EGA;
        int mode = EGAHI;
        initgraph(&driver, &mode, "");
        putpixel(3, 3, 1);
        delay(100);
        // The pixel is not drawn again, so only the palette distinguishes the two frames, and the
        // first must keep the colours it was shown with.
        setpalette(1, EGA_YELLOW); // the same number, another colour
        delay(100);
    }
    const Animation a = read_animation(path);
    ASSERT_EQ(a.frames.size(), 2u);
    EXPECT_EQ(a.frames[0][3 * 640 + 3], 0x0000AAu) << "colour 1 is blue at first";
    EXPECT_EQ(a.frames[1][3 * 640 + 3], 0xFFFF55u);
}

TEST(Animation, LongRunsAreThinnedEvenlyToAThousandFrames)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("long.gif");
    constexpr int shown = 2500;
    std::string said;
    {
        const Recording recording(path);
        open_cga();
        for (int i = 0; i < shown; ++i) {
            // Frame i has exactly i + 1 lit pixels, so counting them later tells which source
            // frame was kept. The 2500 pixels fill less than eight rows of 320, so none is drawn
            // twice.
            putpixel(i % 320, i / 320, 3); // each frame one pixel more
            delay(20);
        }
        ::testing::internal::CaptureStderr();
        // Closed by hand so that the thinning message falls inside the capture; the destructor's
        // own closegraph comes after it.
        closegraph();
        said = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(said, "graphics: GRAPHICS_ANIMATION " + path + ": 2500 frames thinned evenly to 1000\n");
    const Animation a = read_animation(path);
    ASSERT_EQ(a.frames.size(), 1000u);
    long total = 0;
    for (const int d : a.delays)
        total += d;
    // Frames of 20 ms (2 hundredths): the kept ones last until the next
    // kept one, the last kept (frame 2497) for a second.
    auto kept = [](std::size_t j) { return static_cast<long>(j * shown / 1000); };
    // kept(999) is 999 * 2500 / 1000 = 2497, so the total is 2497 * 2 + 100 = 5094 hundredths.
    EXPECT_EQ(total, kept(999) * 2 + 100);
    for (const std::size_t j : {std::size_t{0}, std::size_t{1}, std::size_t{399}, std::size_t{999}}) {
        SCOPED_TRACE(j);
        long lit = 0;
        for (const unsigned p : a.frames[j])
            lit += p != 0 ? 1 : 0;
        EXPECT_EQ(lit, kept(j) + 1);
        // The gaps alternate because of the integer division: frames 0, 2, 5 are kept first, so
        // the first delay is 4 and the second 6.
        EXPECT_EQ(a.delays[j], j + 1 < 1000 ? (kept(j + 1) - kept(j)) * 2 : 100);
    }
}

TEST(Animation, RgbScreensKeepTheirFewColoursAndAreReducedBeyond256)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("rgb.gif");
    {
        const Recording recording(path);
        ASSERT_GE(initwindow(64, 48), 0);
        setfillstyle(SOLID_FILL, COLOR(10, 200, 30));
        bar(0, 0, 31, 47);
        setfillstyle(SOLID_FILL, COLOR(250, 5, 128));
        bar(32, 0, 63, 47);
        delay(50);
        // Each pixel gets a colour of its own, and the largest channel values, 252, 235 and 220,
        // stay within a byte.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                putpixel(x, y, COLOR(x * 4, y * 5, (x + y) * 2));
        delay(50);
    }
    const Animation a = read_animation(path);
    ASSERT_EQ(a.frames.size(), 2u);
    EXPECT_EQ(a.width, 64);
    EXPECT_EQ(a.frames[0][0], 0x0AC81Eu) << "few colours are kept exactly";
    EXPECT_EQ(a.frames[0][63], 0xFA0580u);
    // 3072 colours: each pixel shows a colour near its own (a 6 x 7 x 6
    // cube would be off by up to 25).
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const unsigned p = a.frames[1][static_cast<std::size_t>(y * 64 + x)];
            const int want[3] = {x * 4, y * 5, (x + y) * 2};
            const int got[3] = {static_cast<int>(p >> 16), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(want[k] - got[k]));
        }
    EXPECT_LE(worst, 16);
}

TEST(Animation, TheFileIsPutInPlaceOnlyAtTheEnd)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("run.gif");
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before recording starts.
    std::ofstream(path) << "before";
    {
        const Recording recording(path);
        open_cga();
        for (int i = 0; i < 10; ++i) {
            putpixel(i, 0, 2);
            delay(10);
        }
        std::ifstream in(path);
        const std::string during((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(during, "before") << "nothing is written while the program runs";
    }
    // Ten delays give ten frames: closing adds none for a picture already shown.
    EXPECT_EQ(read_animation(path).frames.size(), 10u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left beside it";

    // A folder that does not exist: one line, no file, the program goes on.
    const std::string nowhere = scratch.file("missing/run.gif");
    std::string said;
    {
        const Recording recording(nowhere);
        open_cga();
        delay(10);
        ::testing::internal::CaptureStderr();
        closegraph();
        said = ::testing::internal::GetCapturedStderr();
    }
    // Position 0 means the message starts with this text; the reason that follows is left open.
    EXPECT_EQ(said.find("graphics: GRAPHICS_ANIMATION " + nowhere + ": cannot write the animation: "), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

} // namespace

#else

TEST(Animation, WithoutGiflibTheVariableSaysSoAndWritesNothing)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    setenv("GRAPHICS_ANIMATION", "/tmp/never.gif", 1);
    ::testing::internal::CaptureStderr();
    int driver = CGA;
    int mode = CGAC1;
    initgraph(&driver, &mode, "");
    delay(10);
    closegraph();
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("GRAPHICS_ANIMATION");
    // Capture spans opening, delay and closing, so exact equality also rules out a repeated
    // message.
    EXPECT_EQ(said, "graphics: GRAPHICS_ANIMATION /tmp/never.gif: this build has no GIF support (giflib); no animation "
                    "is written\n");
}

#endif
