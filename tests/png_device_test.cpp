// The png device: snapshots read back pixel for pixel and palette entry for
// entry, written only when the screen changed, into a folder made when
// missing; snapshots that cannot be written cost one line on standard
// error and nothing else. Also the PNG writer on a full disk.
#include <graphics.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "indexed_png.h"
#include "png_writer.h"
#include "folder_names.h"
#include "program_run.h"
#include "standard_input.h"
#include "test_support.h"

namespace fs = std::filesystem;
using plotshow::testing::OpenFile;
using plotshow::testing::PngPixels;
using plotshow::testing::PseudoTerminal;
using plotshow::testing::names_in;
using plotshow::testing::ScratchFolder;
using plotshow::testing::StandardInput;

namespace {

// Snapshot numbers of the screen-N.png files in a folder, ascending. The
// numbering runs on through the process, so tests compare numbers with
// each other rather than with fixed values.
std::vector<int> snapshot_numbers(const std::string& folder)
{
    // A name has to match the pattern from end to end, so a hidden temporary name such as
    // ".screen-7.png.abc" is passed over and just the digits between "screen-" and ".png" are
    // converted.
    std::vector<int> numbers;
    const std::regex pattern("screen-([0-9]+)\\.png");
    for (const std::string& name : names_in(folder)) {
        std::smatch match;
        if (std::regex_match(name, match, pattern))
            numbers.push_back(std::stoi(match[1]));
    }
    // Sorting the numbers rather than the names puts 9 before 10, where text order would put
    // "screen-10.png" first. Tests rely on this when they take element 0 as the earliest snapshot.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so callers check the size before they index into the result.
std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the name that snapshot_numbers takes apart, so a number found there leads back to its
// file. The text must also equal the path in the device's message, which the tests compare in
// full.
std::string snapshot_path(const std::string& folder, int number)
{
    return folder + "/screen-" + std::to_string(number) + ".png";
}

// Both corners belong to the rectangle: 10, 5 to 12, 24 is 3 pixels wide and 20 high. It draws
// with putpixel alone, so the result depends on no fill style or line setting.
void fill_rect(int left, int top, int right, int bottom, int color)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            putpixel(x, y, color);
}

// A png session writing into a scratch folder, with standard input at its
// end so that getch returns at once.
class PngDevice : public ::testing::Test {
protected:
    // The driver and mode are by-value copies because initgraph takes pointers to them. The
    // assertion returns from this helper only, so each caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void open(int driver, int mode, const std::string& folder)
    {
        setenv("GRAPHICS_DEVICE", "png", 1);
        setenv("GRAPHICS_OUTPUT", folder.c_str(), 1);
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    // This runs after a failed assertion too, and after tests that have already closed their
    // session, so closegraph can be a second call here. The fixture's members still exist at this
    // point, so a last snapshot still has its scratch folder to go to.
    void TearDown() override
    {
        closegraph();
        unsetenv("GRAPHICS_OUTPUT");
    }

    ScratchFolder scratch;
    // The order of these two members matters. The input is built from this file's descriptor, so
    // the file has to be opened first, and as members are destroyed in reverse, it is closed after
    // the input object has gone.
    OpenFile end_of_input{"/dev/null", O_RDONLY};
    StandardInput input{end_of_input.fd()};
};

// ---- Round trip ----------------------------------------------------------

struct RoundTripCase {
    const char* name;
    int driver;
    int mode;
    // The depth expected in the file's header: 4 bits for 16 colours, 2 for 4 and 1 for 2. It is
    // stated separately so that a file with needlessly wide pixels fails even when it reads back
    // correctly.
    int bit_depth;
    int background;                      // setbkcolor argument
    int remapped_entry;                  // setpalette(remapped_entry, remapped_to)
    int remapped_to;
    std::array<int, 4> colors;           // stem, top arm, middle arm, corners
    std::vector<std::uint32_t> palette;  // expected PLTE, in entry order
};

// GoogleTest finds this function by its name and parameter type and uses it to show a case in
// messages. Without it the struct would be shown as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

// TEST_P needs a fixture that also carries the parameter. Deriving from PngDevice gives each case
// its own scratch folder, input at its end and closing of the session.
class PngRoundTrip : public PngDevice, public ::testing::WithParamInterface<RoundTripCase> {};

// An "F" in distinct colours, away from every edge, plus one pixel in three
// corners: a flipped, mirrored or mis-strided image cannot match.
TEST_P(PngRoundTrip, SnapshotHoldsTheScreenAndThePaletteExactly)
{
    const RoundTripCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.driver, c.mode, scratch.path()));
    setbkcolor(c.background);
    setpalette(c.remapped_entry, c.remapped_to);
    const auto [stem, top, middle, corner] = c.colors;
    // The stem covers x 10 to 12. The top arm runs on to x 22 and the middle arm just to 18, so
    // the figure has no symmetry that could hide a flip.
    fill_rect(10, 5, 12, 24, stem);
    fill_rect(13, 5, 22, 7, top);
    fill_rect(13, 13, 18, 15, middle);
    // These are the highest valid coordinates, not sizes, hence the + 1 where they are compared
    // with the image's width and height.
    const int right = getmaxx();
    const int bottom = getmaxy();
    putpixel(right, 0, corner);
    putpixel(0, bottom, corner);
    putpixel(right, bottom, corner);
    // The copy is taken while the session is still open. No getch comes before closegraph in this
    // test, so the one snapshot found afterwards is the one closegraph wrote.
    const std::vector<std::uint8_t> screen = plotshow::testing::screen_copy();
    closegraph();

    const std::vector<int> numbers = snapshot_numbers(scratch.path());
    ASSERT_EQ(numbers.size(), 1U);
    const std::string path = snapshot_path(scratch.path(), numbers[0]);
    const std::string bytes = file_bytes(path);
    // A PNG file starts with 8 signature bytes, then the first chunk's 4-byte length and 4-byte
    // type, then width and height at 4 bytes each. That places the bit depth at offset 24 and the
    // colour type at 25, and this check keeps both reads in range.
    ASSERT_GT(bytes.size(), 26U);
    EXPECT_EQ(static_cast<int>(bytes[24]), c.bit_depth) << "IHDR bit depth";
    EXPECT_EQ(static_cast<int>(bytes[25]), 3) << "IHDR colour type: palette";

    PngPixels png;
    std::string why;
    ASSERT_TRUE(plotshow::testing::read_indexed_png(path, png, why)) << why;
    EXPECT_EQ(png.width, right + 1);
    EXPECT_EQ(png.height, bottom + 1);
    EXPECT_EQ(png.palette, c.palette);
    // This must stop the test on a mismatch: std::mismatch below is given no end for the second
    // range and would read past a shorter image.
    ASSERT_EQ(png.pixels.size(), screen.size());
    auto at = [&](int x, int y) { return png.pixels[static_cast<std::size_t>(y * png.width + x)]; };
    // These points are compared with the colours that were drawn, not with the screen copy, so a
    // copy that is wrong in the same way as the file is still noticed. For example, the top arm
    // ends at x 22, so (25, 6) must be background.
    EXPECT_EQ(at(11, 20), stem);
    EXPECT_EQ(at(20, 6), top);
    EXPECT_EQ(at(25, 6), 0) << "right of the top arm";
    EXPECT_EQ(at(16, 14), middle);
    EXPECT_EQ(at(20, 14), 0) << "right of the middle arm";
    EXPECT_EQ(at(right, bottom), corner);
    EXPECT_EQ(at(0, 0), 0);
    // Reporting just the first difference keeps a failure readable, as a VGAHI image has 307200
    // pixels. The index is turned back into a position: at width 640, index 1290 is x 10, y 2.
    const auto first_difference = std::mismatch(screen.begin(), screen.end(), png.pixels.begin());
    if (first_difference.first != screen.end()) {
        const auto index = first_difference.first - screen.begin();
        ADD_FAILURE() << "first differing pixel at (" << index % png.width << ", " << index / png.width << ")";
    }
}

// In each expected palette, entry 0 is the setbkcolor colour and the remapped entry is the
// setpalette colour; in the EGA case these are brown, AA5500, and at entry 5 yellow, FFFF55. The
// case names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, PngRoundTrip,
    ::testing::Values(
        // setpalette takes EGA colours: 12 is rgbRGB 001100, red AA and blue 55.
        RoundTripCase{"vga_16_colours", VGA, VGAHI, 4, BLUE, 1, 12, {14, 2, 9, 5},
                      {0x0000AA, 0xAA0055, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555,
                       0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}},
        RoundTripCase{"ega_16_colours", EGA, EGAHI, 4, BROWN, 5, EGA_YELLOW, {5, 6, 15, 8},
                      {0xAA5500, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xFFFF55, 0xAA5500, 0xAAAAAA, 0x555555,
                       0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}},
        RoundTripCase{"cga_4_colours", CGA, CGAC1, 2, GREEN, 2, YELLOW, {1, 2, 3, 1},
                      {0x00AA00, 0x55FFFF, 0xFFFF55, 0xFFFFFF}},
        RoundTripCase{"cga_2_colours", CGA, CGAHI, 1, BLUE, 1, LIGHTGREEN, {1, 1, 1, 1}, {0x0000AA, 0x55FF55}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param_info) { return std::string(param_info.param.name); });

// ---- When snapshots are written -------------------------------------------

TEST_F(PngDevice, WritesOnlyWhenPixelsOrPaletteChangedAndNumbersRunOn)
{
    ASSERT_NO_FATAL_FAILURE(open(VGA, VGAHI, scratch.path()));
    ::testing::internal::CaptureStderr();
    // With input at its end, getch returns -1 without waiting, yet it is still a point where a
    // changed screen is written. Here nothing has been drawn since the session was opened, so no
    // file may appear.
    EXPECT_EQ(getch(), -1);
    EXPECT_TRUE(snapshot_numbers(scratch.path()).empty()) << "a cleared screen is no new picture";

    putpixel(3, 3, RED);
    getch();
    getch();
    ASSERT_EQ(snapshot_numbers(scratch.path()).size(), 1U) << "two key waits, one change";
    const int first = snapshot_numbers(scratch.path())[0];
    const std::string first_bytes = file_bytes(snapshot_path(scratch.path(), first));

    // The pixel already has this colour, so the picture is the same as the one last written. A
    // device that merely noted that a drawing call was made would fail here.
    putpixel(3, 3, RED);
    getch();
    EXPECT_EQ(snapshot_numbers(scratch.path()).size(), 1U) << "drawing the same pixel again changes nothing";

    // This changes the colour behind entry 0 and leaves the stored pixel numbers as they were, so
    // comparing pixels alone would miss it.
    setbkcolor(GREEN);
    getch();
    EXPECT_EQ(snapshot_numbers(scratch.path()), (std::vector<int>{first, first + 1})) << "a palette change alone";

    closegraph();
    EXPECT_EQ(snapshot_numbers(scratch.path()).size(), 2U) << "closegraph after no change";

    // A second session goes on counting and leaves the first files alone.
    ASSERT_NO_FATAL_FAILURE(open(VGA, VGAHI, scratch.path()));
    putpixel(5, 5, RED);
    closegraph();
    EXPECT_EQ(snapshot_numbers(scratch.path()), (std::vector<int>{first, first + 1, first + 2}));
    EXPECT_EQ(file_bytes(snapshot_path(scratch.path(), first)), first_bytes);
    // The expected text is built from the numbers really used. Three snapshots give three lines,
    // and the key waits and the closegraph that wrote nothing must add none, since the whole text
    // is compared.
    std::string each_told;
    for (int n = first; n <= first + 2; ++n)
        each_told += "graphics: snapshot written to " + snapshot_path(scratch.path(), n) + "\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), each_told) << "one line per snapshot, none for the others";
    EXPECT_EQ(names_in(scratch.path()).size(), 3U) << "no temporary file is left";
}

TEST_F(PngDevice, FolderIsMadeWhenMissingAndMadeAgainWhenRemoved)
{
    const std::string folder = scratch.file("a/b/c");
    ASSERT_NO_FATAL_FAILURE(open(VGA, VGAHI, folder));
    putpixel(1, 1, RED);
    getch();
    EXPECT_EQ(snapshot_numbers(folder).size(), 1U);

    // The folder vanishes while the session is open, so making it once at the start would not be
    // enough. The new pixel is needed to cause another write, and the count is 1 again because the
    // earlier snapshot went with the folder.
    fs::remove_all(scratch.file("a"));
    putpixel(2, 2, RED);
    getch();
    EXPECT_EQ(snapshot_numbers(folder).size(), 1U) << "the removed folder is made again";
}

TEST_F(PngDevice, SnapshotThatCannotBeWrittenCostsOneLineAndTheRunGoesOn)
{
    // A folder below a regular file cannot be made, even by root.
    { std::ofstream(scratch.file("plain")) << "x"; }
    const std::string folder = scratch.file("plain/snapshots");
    ASSERT_NO_FATAL_FAILURE(open(VGA, VGAHI, folder));
    putpixel(1, 1, RED);

    ::testing::internal::CaptureStderr();
    // The return value is the same as after a successful snapshot, so a program waiting for a key
    // does not see the failure.
    EXPECT_EQ(getch(), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The message is matched up to the number only, because the number depends on how many
    // snapshots this process has taken before.
    EXPECT_NE(said.find(folder + "/screen-"), std::string::npos) << "names the file: " << said;
    EXPECT_NE(said.find(std::strerror(ENOTDIR)), std::string::npos) << "gives the reason: " << said;

    ::testing::internal::CaptureStderr();
    // The new pixel makes a new picture, so getch tries again and fails with a second message. The
    // closegraph that follows finds the same picture and must not repeat the attempt's message.
    putpixel(2, 2, RED);
    EXPECT_EQ(getpixel(2, 2), static_cast<unsigned>(RED)) << "drawing goes on";
    getch();
    closegraph();
    const std::string later = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(later.begin(), later.end(), '\n'), 1)
        << "one line for the new picture, none for closegraph on the same one: " << later;
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"plain"});
}

// Said on standard error (a pipe here, no terminal), whatever standard
// input is, unless GRAPHICS_QUIET asks for silence.
TEST_F(PngDevice, SaysWhereEachSnapshotWentUnlessAskedToBeQuiet)
{
    struct Telling {
        const char* input; // "terminal" or a file
        const char* quiet; // GRAPHICS_QUIET, or null
        bool says;
    };
    // Unset, empty and "0" all leave the messages on, while "1" and "yes" turn them off. The
    // terminal appears once with each outcome, so the kind of input cannot be what decides.
    for (const Telling t : {Telling{"terminal", nullptr, true}, Telling{"/dev/null", nullptr, true},
                            Telling{"/dev/null", "", true}, Telling{"/dev/null", "0", true},
                            Telling{"/dev/null", "1", false}, Telling{"terminal", "yes", false}}) {
        const std::string name = std::string(t.input) + ", GRAPHICS_QUIET " + (t.quiet != nullptr ? t.quiet : "unset");
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        const bool terminal = std::string(t.input) == "terminal";
        // The file is opened in the terminal cases too, where its descriptor is not used. Both
        // sources are declared before the input object built on them, so they outlive it in each
        // round.
        const OpenFile file(terminal ? "/dev/null" : t.input, O_RDONLY);
        const StandardInput from(terminal ? pty.terminal() : file.fd());
        if (t.quiet != nullptr)
            setenv("GRAPHICS_QUIET", t.quiet, 1);
        ScratchFolder own;
        ASSERT_NO_FATAL_FAILURE(open(VGA, VGAHI, own.path()));
        // The variable is gone before the first snapshot, so the quiet cases hold only if it is
        // read while the session opens. Removing it here also keeps it from the next case.
        unsetenv("GRAPHICS_QUIET");
        putpixel(1, 1, RED);
        // A terminal has no end of input as /dev/null has, so getch would wait. The key is typed
        // ahead to let it return.
        if (terminal) {
            ASSERT_TRUE(pty.type("k"));
        }
        ::testing::internal::CaptureStderr();
        getch();
        // This second change gives closegraph something to write, so each case covers both places
        // where a message can come from: getch and closegraph.
        putpixel(2, 1, RED);
        closegraph();
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::vector<int> numbers = snapshot_numbers(own.path());
        // Two files are expected in the quiet cases as well, which shows that silence affects the
        // messages and not the snapshots.
        ASSERT_EQ(numbers.size(), 2U) << name;
        EXPECT_EQ(said, t.says ? "graphics: snapshot written to " + snapshot_path(own.path(), numbers[0]) +
                                     "\ngraphics: snapshot written to " + snapshot_path(own.path(), numbers[1]) + "\n"
                               : "")
            << name;
    }
}

// ---- Where snapshots go -------------------------------------------------

// The system resolves "link/.." to the parent of the link's target; a
// path tidied by text would mean the folder that holds the link.
TEST_F(PngDevice, OutputThroughALinkAndUpIsTheParentOfTheLinksTarget)
{
    fs::create_directories(scratch.file("real/deep"));
    fs::create_directory(scratch.file("a"));
    // The first argument is the target and the second is the link. Both paths come from
    // scratch.file, so the link does not depend on the current folder.
    fs::create_directory_symlink(scratch.file("real/deep"), scratch.file("a/link"));
    ASSERT_NO_FATAL_FAILURE(open(VGA, VGAHI, scratch.file("a/link/..")));
    putpixel(1, 1, RED);
    getch();
    EXPECT_EQ(snapshot_numbers(scratch.file("real")).size(), 1U) << "beside deep, the link's target";
    EXPECT_EQ(names_in(scratch.file("a")), std::vector<std::string>{"link"}) << "nothing beside the link";
}

// Each write goes through a new hidden name beside the target that no one
// can foresee, renamed into place: watched as the folder sees it.
TEST(PngWriter, TemporaryNameIsHiddenBesideTheTargetAndNewEachTime)
{
    ScratchFolder scratch;
    // Non-blocking mode lets the later read return at once with an error when no events were
    // recorded; otherwise the test would hang. The watch must be added before the first save, or
    // that file's creation would go unseen.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO), 0);
    const std::array<std::uint32_t, 2> palette{0x000000, 0xFFFFFF};
    const std::array<std::uint8_t, 4> pixels{0, 1, 1, 0};
    std::string why;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(plotshow::platform::save_indexed_png(scratch.file("chart.png"), {2, 2, pixels, palette}, why))
            << why;

    std::vector<std::string> created;
    std::vector<std::string> moved_from;
    std::vector<std::string> moved_to;
    // The kernel places event structures in this buffer, hence the alignment. Two saves should
    // give six events: a creation, a move away and a move in for each.
    alignas(inotify_event) std::array<char, 4096> events{};
    const ssize_t got = read(watch, events.data(), events.size());
    close(watch);
    // If the read failed, got is -1 and the loop does not run; the size check on the created names
    // then reports it.
    for (ssize_t at = 0; at < got;) {
        inotify_event event{};
        // The header is copied out and the name follows it in the buffer. The name is padded with
        // null bytes that event.len counts, so the string stops at the first null, while the step
        // to the next event has to use the full length.
        std::memcpy(&event, events.data() + at, sizeof event);
        const std::string name = event.len > 0 ? std::string(events.data() + at + sizeof event) : "";
        if ((event.mask & IN_CREATE) != 0)
            created.push_back(name);
        if ((event.mask & IN_MOVED_FROM) != 0)
            moved_from.push_back(name);
        if ((event.mask & IN_MOVED_TO) != 0)
            moved_to.push_back(name);
        at += static_cast<ssize_t>(sizeof event + event.len);
    }
    ASSERT_EQ(created.size(), 2U);
    const std::regex hidden_random("\\.chart\\.png\\.[A-Za-z0-9]{12}");
    for (const std::string& name : created)
        EXPECT_TRUE(std::regex_match(name, hidden_random)) << name;
    EXPECT_NE(created[0], created[1]);
    // The order is compared too, so each temporary file must be the very one that was moved, first
    // to first and second to second.
    EXPECT_EQ(moved_from, created) << "each renamed into place";
    EXPECT_EQ(moved_to, (std::vector<std::string>{"chart.png", "chart.png"}));
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"chart.png"});
}

// ---- The writer's packing and compression ----------------------------------

// Noise in the colour numbers or RGB values a file can hold, so nothing
// compresses away and a large image spans several data chunks.
std::vector<std::uint8_t> noise_pixels(std::size_t count, unsigned colors)
{
    std::vector<std::uint8_t> pixels(count);
    // The fixed start value gives the same noise on each run, so a failure can be repeated. The
    // unsigned product wraps at 32 bits, which is well defined.
    std::uint32_t state = 987654321U;
    for (std::uint8_t& p : pixels) {
        state = state * 1103515245U + 12345U;
        // The low bits of such a generator repeat after short cycles, so the value is taken from
        // bit 16 upward. The number of colours must be from 1 to 256: zero would divide by zero
        // and more would not fit a byte.
        p = static_cast<std::uint8_t>((state >> 16) % colors);
    }
    return pixels;
}

// Widths that end a row inside a byte at every depth below 8, a row
// longer than the writer's blocks, and noise over several data chunks.
TEST(PngWriter, IndexedFilesReadBackToTheSamePixelsAtEveryDepthAndWidth)
{
    struct Case {
        const char* name;
        int width;
        int height;
        unsigned colors;
        int bit_depth;
    };
    // At 1 bit a pixel, 9 pixels need two bytes and leave 7 bits unused; 5 pixels at 2 bits take
    // 10 bits, and 641 at 4 bits take 320 and a half bytes. A writer that ran rows together
    // without filling the last byte would shift the rows after the first.
    for (const Case& c : {Case{"1 pixel, 2 colours", 1, 1, 2, 1}, Case{"7 wide, 2 colours", 7, 3, 2, 1},
                          Case{"9 wide, 2 colours", 9, 2, 2, 1}, Case{"5 wide, 4 colours", 5, 4, 4, 2},
                          Case{"3 wide, 16 colours", 3, 5, 16, 4}, Case{"641 wide, 16 colours", 641, 3, 16, 4},
                          Case{"3 wide, 256 colours", 3, 2, 256, 8},
                          Case{"40000 wide, 256 colours", 40000, 2, 256, 8},
                          Case{"640 x 480 of noise, 16 colours", 640, 480, 16, 4}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> pixels =
            noise_pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), c.colors);
        std::vector<std::uint32_t> palette(c.colors);
        // Multiplying by an odd number in the low byte makes all entries differ, up to 256 of
        // them, so swapped entries show. The mask matters at entry 255, where the product is
        // 0x10100FD and needs a 25th bit.
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = (static_cast<std::uint32_t>(0x010203U * i) ^ 0x804020U) & 0xFFFFFFU;
        ScratchFolder scratch;
        const std::string path = scratch.file("image.png");
        std::string why;
        ASSERT_TRUE(plotshow::platform::save_indexed_png(path, {c.width, c.height, pixels, palette}, why)) << why;
        const std::string bytes = file_bytes(path);
        ASSERT_GT(bytes.size(), 26U);
        EXPECT_EQ(static_cast<int>(bytes[24]), c.bit_depth) << "IHDR bit depth";
        PngPixels png;
        ASSERT_TRUE(plotshow::testing::read_indexed_png(path, png, why)) << why;
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.palette, palette);
        // Comparing inside EXPECT_TRUE keeps a failure to one short line; EXPECT_EQ would print
        // elements of both vectors.
        EXPECT_TRUE(png.pixels == pixels) << "the colour numbers differ";
    }
}

TEST(PngWriter, TrueColourFilesReadBackToTheSamePixels)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (const Case& c : {Case{"1 pixel", 1, 1}, Case{"3 x 2", 3, 2}, Case{"700 x 300 of noise", 700, 300},
                          Case{"12000 wide", 12000, 2}}) {
        SCOPED_TRACE(c.name);
        const auto count = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
        const std::vector<std::uint8_t> bytes = noise_pixels(3 * count, 256);
        std::vector<std::uint32_t> pixels(count);
        std::vector<std::uint32_t> expected(count);
        // The input has red in its lowest byte and the expected value has it in the highest of
        // three. With red 12, green 34 and blue 56 in hex, the pixel is A5563412 and the expected
        // colour 123456, so a swap of red and blue is caught.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t red = bytes[3 * i];
            const std::uint32_t green = bytes[3 * i + 1];
            const std::uint32_t blue = bytes[3 * i + 2];
            // The top byte of a pixel is not a colour: it must not show.
            pixels[i] = 0xA5000000U | blue << 16 | green << 8 | red;
            expected[i] = red << 16 | green << 8 | blue;
        }
        ScratchFolder scratch;
        const std::string path = scratch.file("image.png");
        std::string why;
        ASSERT_TRUE(plotshow::platform::save_rgb_png(path, {c.width, c.height, pixels}, why)) << why;
        plotshow::testing::RgbPngPixels png;
        ASSERT_TRUE(plotshow::testing::read_rgb_png(path, png, why)) << why;
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_TRUE(png.pixels == expected) << "the colours differ";
    }
}

// One encoder keeps its compressor from file to file: each file holds its
// own image, also after a write that failed halfway.
TEST(PngWriter, OneEncoderWritesFileAfterFileAndAfterAFailure)
{
    constexpr int width = 640;
    constexpr int height = 480;
    const std::vector<std::uint8_t> noise = noise_pixels(static_cast<std::size_t>(width) * height, 16);
    std::vector<std::uint8_t> stripes_pixels(noise.size());
    // Dividing by the width gives the row, so each row has one colour and row 17 has colour 1.
    // This compresses well and looks nothing like the noise, so data left over from an earlier
    // file would show.
    for (std::size_t i = 0; i < stripes_pixels.size(); ++i)
        stripes_pixels[i] = static_cast<std::uint8_t>((i / width) % 16);
    // The const reference makes &stripes the same pointer type as &noise. The list in the loop
    // below needs both pairs to have one type, and would not compile with a pointer to the
    // non-const vector.
    const std::vector<std::uint8_t>& stripes = stripes_pixels;
    const std::array<std::uint32_t, 16> palette{0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
    plotshow::platform::PngEncoder encoder;
    ScratchFolder scratch;
    std::string why;
    ASSERT_TRUE(encoder.save_indexed(scratch.file("noise.png"), {width, height, noise, palette}, why)) << why;
    // On Linux, /dev/full can be opened but refuses each write with "no space left". The packed
    // noise is far larger than a stream buffer, so the encoder is interrupted with its compression
    // under way.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(encoder.write_indexed(full, {width, height, noise, palette}, why));
    std::fclose(full);
    // The same encoder is used straight after the failure. Anything the broken write left in its
    // compressor would spoil this file, which is read back below.
    ASSERT_TRUE(encoder.save_indexed(scratch.file("stripes.png"), {width, height, stripes, palette}, why)) << why;
    for (const auto& [name, pixels] : {std::pair{"noise.png", &noise}, std::pair{"stripes.png", &stripes}}) {
        SCOPED_TRACE(name);
        PngPixels png;
        ASSERT_TRUE(plotshow::testing::read_indexed_png(scratch.file(name), png, why)) << why;
        EXPECT_TRUE(png.pixels == *pixels) << "the colour numbers differ";
    }
}

// ---- The writer on a full disk -------------------------------------------

TEST(PngWriter, FullDiskIsReportedWhetherTheDataFitsTheStreamBufferOrNot)
{
    constexpr int width = 640;
    constexpr int height = 480;
    std::vector<std::uint8_t> noise(static_cast<std::size_t>(width) * height);
    std::uint32_t state = 12345;
    for (std::uint8_t& p : noise) {
        state = state * 1103515245U + 12345U;
        p = static_cast<std::uint8_t>((state >> 16) & 15U);
    }
    const std::array<std::uint32_t, 16> palette{};
    const std::array<std::uint8_t, 4> tiny{0, 1, 1, 0};
    struct Case {
        const char* name;
        plotshow::platform::IndexedImage image;
    };
    // The tiny image fits in the stream's buffer, so its writes seem to succeed and the error
    // appears when the buffer is flushed. The noise overflows the buffer earlier. Both must return
    // false with the same reason.
    for (const Case& c : {Case{"2 x 2 pixels: fails at the final flush", {2, 2, tiny, std::span(palette).first(2)}},
                          Case{"640 x 480 of noise: fails while writing its data", {width, height, noise, palette}}}) {
        SCOPED_TRACE(c.name);
        std::FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        std::string why;
        EXPECT_FALSE(plotshow::platform::write_indexed_png(full, c.image, why));
        EXPECT_EQ(why, std::strerror(ENOSPC));
        // The writer is handed an open stream and leaves closing it to the caller. The result is
        // ignored because the failure has already been checked.
        std::fclose(full);
    }
}

} // namespace
