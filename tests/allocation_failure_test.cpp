// Memory that runs out under a public call. Every allocation of this
// program's C++ heap goes through the operator new below, so a test can
// make the Nth allocation of a call fail, for N = 1, 2, ... until the call
// runs without reaching it. Each time no exception may leave the call (the
// functions are called from C), the call gives its documented error or
// does its whole work, and the session goes on working. A window opened
// past the address-space limit is tried in a child process, as the issue
// of a real machine's memory.
#include <chart.h>
#include <graphics.h>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "child_cases.h"
#include "folder_names.h"
#include "program_run.h"
#include "graphics_state.h"
#include "sessions.h"
#include "test_support.h"

namespace {

// While failing_allocation is above 0, the calling thread's allocations
// are counted from 1 and the one of that number fails; the test
// framework's own allocations happen while it is 0.
constinit thread_local long allocations_counted = 0;
constinit thread_local long failing_allocation = 0;

void* allocate(std::size_t size) noexcept
{
    if (failing_allocation > 0 && ++allocations_counted == failing_allocation)
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (failing_allocation > 0 && ++allocations_counted == failing_allocation)
        throw std::bad_alloc();
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
// The nothrow forms are replaced too: a sanitizer's runtime brings its
// own, which would not count.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
// Kept out of line, so the compiler sees no free() of what new gave.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using plotshow::platform::state;

// ---- Failing one allocation after another -------------------------------

struct Attempt {
    long failing; // the allocation that failed
    bool reached; // the call made that many allocations
    bool escaped; // an exception left the call
};

// Runs prepare, then call with its Nth allocation failing, then check,
// for N = 1, 2, ... until the call makes fewer than N allocations. Each
// attempt runs in a thread of its own, so it starts from a session of its
// own, with no buffer or cache that an earlier attempt made. Returns how
// many allocations the call makes when none fails.
long fail_each_allocation(const std::function<void()>& prepare, const std::function<void()>& call,
                          const std::function<void(const Attempt&)>& check)
{
    for (long n = 1; n < 200000; ++n) {
        bool reached = false;
        std::thread([&] {
            prepare();
            allocations_counted = 0;
            failing_allocation = n;
            bool escaped = false;
            try {
                call();
            } catch (...) {
                escaped = true;
            }
            reached = allocations_counted >= n;
            failing_allocation = 0;
            const Attempt attempt{n, reached, escaped};
            SCOPED_TRACE("allocation " + std::to_string(n) + (reached ? " failed" : " was never made"));
            EXPECT_FALSE(escaped) << "an exception left the call";
            check(attempt);
            closegraph();
        }).join();
        if (!reached || ::testing::Test::HasFailure())
            return n - 1;
    }
    ADD_FAILURE() << "the call never ran out of allocations";
    return 0;
}

// The active page's pixels as bytes, indexed or RGB.
std::vector<std::uint8_t> picture()
{
    const auto& s = state();
    if (s.rgb_pixels) {
        const auto& px = s.rgb_screen.pixels;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(px.data());
        return {bytes, bytes + px.size() * sizeof(px[0])};
    }
    return s.screen.pixels;
}

// The session still draws: a pixel put reads back and leaves no error.
void expect_session_draws()
{
    graphresult();
    putpixel(3, 2, 2);
    EXPECT_EQ(getpixel(3, 2), 2u) << "the session draws after the failure";
    EXPECT_EQ(graphresult(), grOk);
}

void open_vga(const char* device = "null")
{
    setenv("GRAPHICS_DEVICE", device, 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
}

// ---- Drawing calls: all of their work or none of it ---------------------

enum class Allocates { some, none };

struct DrawingCase {
    const char* name;
    int driver;         // initgraph's, or 0 for an initwindow screen
    int mode;
    void (*scene)();    // drawn first, without failures
    void (*call)();     // the call under failing allocations
    int error;          // what a failed call gives
    bool may_drop_work; // the call may end without its work and say grOk
    Allocates allocates;
};

void nothing() {}

void walled_room()
{
    setcolor(WHITE);
    rectangle(20, 20, 300, 200);
    circle(150, 110, 40);
    line(20, 120, 300, 60);
}

// More points than the scratch buffer on the stack holds; made before any
// allocation fails.
const std::vector<int> many_points = [] {
    std::vector<int> points;
    for (int i = 0; i < 900; ++i) {
        points.push_back(100 + (i * 37) % 400);
        points.push_back(50 + (i * 91) % 300);
    }
    return points;
}();

void big_polygon()
{
    setfillstyle(HATCH_FILL, LIGHTRED);
    fillpoly(900, many_points.data());
}

void flood_room()
{
    setfillstyle(SLASH_FILL, GREEN);
    floodfill(30, 30, WHITE);
}

void curves()
{
    setfillstyle(SOLID_FILL, CYAN);
    fillellipse(200, 150, 90, 60);
    ellipse(200, 150, 10, 300, 120, 80);
    pieslice(400, 300, 30, 200, 70);
}

void stroked_text()
{
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    outtextxy(10, 250, "Quarterly sales 1,234");
    settextstyle(GOTHIC_FONT, VERT_DIR, 2);
    outtextxy(500, 300, "Gothic");
}

void image_round_trip()
{
    static std::array<unsigned char, 16 + 101 * 71> buffer;
    getimage(20, 20, 120, 90, buffer.data());
    putimage(200, 100, buffer.data(), XOR_PUT);
}

void chart_window()
{
    chart_init();
    set_window_rect(0, 0, 639, 479, 1);
    set_axis_ranges(0, 10, 10, 0);
    draw_border();
}

void chart_pie()
{
    static PieSlice slices[5] = {{1, 15, 1, 0, "North", 0, 0},
                                 {2, 15, 2, 1, "South", 0, 0},
                                 {3, 15, 7, 0, "East", 0, 0},
                                 {4, 15, 1, 0, nullptr, 0, 0},
                                 {5, 15, 9, 0, "West", 0, 0}};
    static const double values[] = {3, 1, 4, 1, 5};
    PieSpec pie{};
    make_pie(5, 5, 3, 0.5, &pie);
    pie.n_slices = 5;
    pie.slices = slices;
    plot_pie(pie, values);
}

const DrawingCase drawing_cases[] = {
    {"fillpoly", VGA, VGAHI, nothing, big_polygon, grNoScanMem, false, Allocates::some},
    {"floodfill", VGA, VGAHI, walled_room, flood_room, grNoFloodMem, false, Allocates::some},
    {"floodfill_256_colours", IBM8514, IBM8514LO, walled_room, flood_room, grNoFloodMem, false, Allocates::some},
    {"floodfill_rgb", 0, 0, walled_room, flood_room, grNoFloodMem, false, Allocates::some},
    {"curves", VGA, VGAHI, nothing, curves, grNoLoadMem, false, Allocates::some},
    {"stroked_text", VGA, VGAHI, nothing, stroked_text, grNoLoadMem, false, Allocates::some},
    {"stroked_text_rgb", 0, 0, nothing, stroked_text, grNoLoadMem, false, Allocates::some},
    // getimage and putimage work in the caller's buffer only.
    {"image_round_trip", VGA, VGAHI, walled_room, image_round_trip, grNoLoadMem, false, Allocates::none},
    // The chart library's plots draw nothing of a plot whose working
    // memory cannot be had, as documented, and say nothing of it. (The
    // smooth line's spline step ends the program instead, by design, so
    // it is left out here.)
    {"chart_pie", VGA, VGAHI, chart_window, chart_pie, grNoLoadMem, true, Allocates::some},
};

void PrintTo(const DrawingCase& c, std::ostream* out) { *out << c.name; }

class FailingDrawing : public ::testing::TestWithParam<DrawingCase> {};

void open_drawing_case(const DrawingCase& c)
{
    closegraph();
    setenv("GRAPHICS_DEVICE", "null", 1);
    if (c.driver == 0) {
        ASSERT_GT(initwindow(640, 480), 0);
    } else {
        int driver = c.driver;
        int mode = c.mode;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    c.scene();
    graphresult();
}

// A failed call draws nothing and gives its error; a call that goes on
// without a buffer draws what it draws with one.
TEST_P(FailingDrawing, DrawsAllOrNothingAndTheSessionGoesOn)
{
    const DrawingCase& c = GetParam();
    open_drawing_case(c);
    const std::vector<std::uint8_t> before = picture();
    c.call();
    ASSERT_EQ(graphresult(), grOk);
    const std::vector<std::uint8_t> whole = picture();
    ASSERT_NE(before, whole) << "the call draws";

    const long allocations = fail_each_allocation(
        [&] { open_drawing_case(c); },
        c.call,
        [&](const Attempt& a) {
            const int result = graphresult();
            const std::vector<std::uint8_t> after = picture();
            if (result == grOk) {
                const bool dropped = c.may_drop_work && after == before;
                EXPECT_TRUE(dropped || after == whole) << "a call that says grOk did all of its work";
            } else {
                EXPECT_EQ(result, c.error);
                EXPECT_TRUE(after == before) << "a failed call draws nothing";
            }
            if (a.reached) {
                expect_session_draws();
                // The same call again, with memory, does the whole work.
                putpixel(3, 2, 0);
                if (after != whole) {
                    c.call();
                    EXPECT_EQ(graphresult(), grOk);
                    EXPECT_TRUE(picture() == whole) << "the call works again once memory is back";
                }
            }
        });
    closegraph();
    if (c.allocates == Allocates::some) {
        EXPECT_GT(allocations, 0) << "the call allocates";
    } else {
        EXPECT_EQ(allocations, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, FailingDrawing, ::testing::ValuesIn(drawing_cases),
                         [](const ::testing::TestParamInfo<DrawingCase>& param) { return std::string(param.param.name); });

// The chart library makes its state at its first call in a session: a
// call that cannot make it says so, and the next call makes it.
TEST(FailingChart, FirstCallWithoutMemoryLeavesTheNextToStart)
{
    const auto framed = [] {
        chart_window();
        draw_title("Sales by region");
        return picture();
    };
    std::vector<std::uint8_t> expected;
    std::thread([&] {
        open_vga();
        expected = framed();
        closegraph();
    }).join();
    const long allocations = fail_each_allocation([] { open_vga(); }, [] { chart_init(); },
                                                  [&](const Attempt&) {
                                                      const int result = graphresult();
                                                      EXPECT_TRUE(result == grOk || result == grNoLoadMem);
                                                      EXPECT_TRUE(framed() == expected);
                                                      expect_session_draws();
                                                  });
    EXPECT_GT(allocations, 0);
}

// setwritemode(XOR_PUT) takes the exclusive-or outlines' scratch page at
// once: without memory it gives grError and copy mode stays.
TEST(FailingWriteMode, ExclusiveOrModeWithoutMemoryKeepsCopyMode)
{
    const auto check = [](const Attempt&) {
        const int result = graphresult();
        EXPECT_TRUE(result == grOk || result == grError) << result;
        setcolor(WHITE);
        line(0, 0, 9, 0);
        line(0, 0, 9, 0);
        EXPECT_EQ(getpixel(5, 0), result == grOk ? 0u : 15u) << "twice in exclusive-or mode leaves nothing";
        expect_session_draws();
    };
    const long allocations = fail_each_allocation([] { open_vga(); }, [] { setwritemode(XOR_PUT); }, check);
    EXPECT_GT(allocations, 0);
}

// ---- Opening screens ---------------------------------------------------

TEST(FailingOpen, InitGraphFailsWithNoLoadMemAndLeavesGraphicsClosed)
{
    for (const char* device : {"null", "png"}) {
        SCOPED_TRACE(device);
        plotshow::testing::ScratchFolder folder;
        setenv("GRAPHICS_OUTPUT", folder.path().c_str(), 1);
        fail_each_allocation([] { closegraph(); }, [&] { open_vga(device); },
                             [](const Attempt& a) {
                                 const int result = graphresult();
                                 if (result == grOk) {
                                     expect_session_draws();
                                     return;
                                 }
                                 EXPECT_TRUE(a.reached) << "only a failure fails";
                                 EXPECT_EQ(result, grNoLoadMem);
                                 putpixel(1, 1, 1);
                                 EXPECT_EQ(graphresult(), grNoInitGraph) << "graphics stays closed";
                                 open_vga("null");
                                 EXPECT_EQ(graphresult(), grOk) << "the next initgraph opens";
                             });
        closegraph();
        unsetenv("GRAPHICS_OUTPUT");
    }
}

// A first window that finds no memory leaves graphics closed, as it was.
TEST(FailingOpen, InitWindowAloneFailsWithNoLoadMemAndLeavesGraphicsClosed)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    const long allocations = fail_each_allocation(
        // The thread's session is made first: a thread's first call is a
        // case of its own below.
        [] { static_cast<void>(getmaxx()); },
        [] { static_cast<void>(initwindow(200, 100, "a first window with a long title")); },
        [](const Attempt&) {
            const int result = graphresult();
            if (result == grOk) {
                EXPECT_EQ(getmaxx(), 199);
                expect_session_draws();
                return;
            }
            EXPECT_EQ(result, grNoLoadMem);
            putpixel(1, 1, 1);
            EXPECT_EQ(graphresult(), grNoInitGraph) << "graphics stays closed";
            EXPECT_EQ(getmaxx(), 639) << "closed graphics answers as before";
            EXPECT_GT(initwindow(200, 100), 0) << "the next initwindow opens";
            expect_session_draws();
        });
    EXPECT_GT(allocations, 0);
}

// A second window that finds no memory is not opened: the thread goes on
// drawing on its first window, which keeps its picture.
TEST(FailingOpen, InitWindowFailsAndTheOtherWindowGoesOn)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    // Window ids are the process's session numbers: the thread's first
    // window takes the lowest free one.
    int first = 0;
    int sessions = 0;
    fail_each_allocation(
        [&] {
            first = initwindow(64, 48);
            ASSERT_GT(first, 0);
            putpixel(5, 5, RED);
            sessions = plotshow::platform::session_count();
        },
        [] { static_cast<void>(initwindow(320, 200, "a second window with a long title")); },
        [&](const Attempt& a) {
            const int current = getcurrentwindow();
            const int result = graphresult();
            if (current != first) {
                EXPECT_EQ(result, grOk);
                EXPECT_EQ(getmaxx(), 319);
                expect_session_draws();
                setcurrentwindow(first);
            } else {
                EXPECT_TRUE(a.reached);
                EXPECT_EQ(result, grNoLoadMem);
                EXPECT_EQ(plotshow::platform::session_count(), sessions) << "no half-open window is left";
            }
            EXPECT_EQ(getmaxx(), 63);
            EXPECT_EQ(getpixel(5, 5), static_cast<unsigned>(RED));
            expect_session_draws();
        });
}

// A mode whose pages find no memory is not entered: the old one stays,
// pixels and all.
TEST(FailingOpen, SetGraphModeKeepsTheOldModeWithoutMemory)
{
    fail_each_allocation(
        [] {
            closegraph();
            open_vga();
            putpixel(600, 400, YELLOW);
        },
        [] { setgraphmode(VGAMED); },
        [](const Attempt&) {
            if (graphresult() == grOk) {
                EXPECT_EQ(getmaxy(), 349);
            } else {
                EXPECT_EQ(getmaxy(), 479);
                EXPECT_EQ(getpixel(600, 400), static_cast<unsigned>(YELLOW));
                EXPECT_EQ(graphresult(), grOk);
                setgraphmode(VGAMED);
                EXPECT_EQ(graphresult(), grOk) << "the mode is entered once memory is back";
            }
            expect_session_draws();
        });
    closegraph();
}

// ---- Image files, snapshots, the trace, a thread's first call ----------

TEST(FailingFiles, ImageFilesFailWithNoLoadMemAndLeaveNothingBehind)
{
    plotshow::testing::ScratchFolder folder;
    for (const char* name : {"picture.bmp", "picture.png"}) {
        SCOPED_TRACE(name);
        const std::string path = (fs::path(folder.path()) / name).string();
        fail_each_allocation(
            [&] {
                closegraph();
                open_vga();
                walled_room();
                fs::remove(path);
            },
            [&] { writeimagefile(path.c_str(), 0, 0, 320, 240); },
            [&](const Attempt&) {
                const int result = graphresult();
                if (result == grOk) {
                    EXPECT_TRUE(fs::exists(path));
                } else {
                    EXPECT_EQ(result, grNoLoadMem);
                    EXPECT_FALSE(fs::exists(path)) << "no file is left";
                }
                EXPECT_EQ(plotshow::testing::names_in(folder.path()).size(), result == grOk ? 1u : 0u)
                    << "no temporary file is left";
                expect_session_draws();
            });
        // Read back into a cleared screen: all of the picture or none.
        closegraph();
        open_vga();
        walled_room();
        writeimagefile(path.c_str(), 0, 0, 320, 240);
        ASSERT_EQ(graphresult(), grOk);
        cleardevice();
        const std::vector<std::uint8_t> blank = picture();
        readimagefile(path.c_str(), 0, 0);
        const std::vector<std::uint8_t> read = picture();
        ASSERT_NE(read, blank);
        fail_each_allocation([] { open_vga(); }, [&] { readimagefile(path.c_str(), 0, 0); },
                             [&](const Attempt&) {
                                 const int result = graphresult();
                                 if (result == grOk) {
                                     EXPECT_TRUE(picture() == read);
                                 } else {
                                     EXPECT_EQ(result, grNoLoadMem);
                                     EXPECT_TRUE(picture() == blank) << "a refused file draws nothing";
                                 }
                                 expect_session_draws();
                             });
        closegraph();
        fs::remove(path);
    }
}

// The last snapshot that finds no memory is lost with a line; graphics
// closes all the same, and opens again.
TEST(FailingFiles, ClosingWithASnapshotThatFindsNoMemoryStillCloses)
{
    plotshow::testing::ScratchFolder folder;
    setenv("GRAPHICS_OUTPUT", folder.path().c_str(), 1);
    fail_each_allocation(
        [&] {
            closegraph();
            fs::remove_all(folder.path());
            fs::create_directory(folder.path());
            open_vga("png");
            walled_room();
        },
        [] { closegraph(); },
        [&](const Attempt&) {
            putpixel(1, 1, 1);
            EXPECT_EQ(graphresult(), grNoInitGraph) << "graphics is closed";
            const std::vector<std::string> names = plotshow::testing::names_in(folder.path());
            EXPECT_LE(names.size(), 1u);
            for (const std::string& name : names)
                EXPECT_NE(name[0], '.') << "no temporary file is left: " << name;
            open_vga("null");
            expect_session_draws();
        });
    closegraph();
    unsetenv("GRAPHICS_OUTPUT");
}

// Traced calls whose trace line finds no memory still do their work.
TEST(FailingTrace, TracedCallsStillWork)
{
    plotshow::testing::TraceCapture capture;
    fail_each_allocation(
        [] {
            closegraph();
            open_vga();
        },
        [] {
            setcolor(LIGHTBLUE);
            line(0, 0, 9, 0);
            outtextxy(50, 50, "traced");
        },
        [](const Attempt&) {
            EXPECT_EQ(getpixel(9, 0), static_cast<unsigned>(LIGHTBLUE));
            EXPECT_EQ(graphresult(), grOk);
            expect_session_draws();
        });
    closegraph();
}

// A thread whose first session cannot be made gets an answer, and its
// next call gets the session.
TEST(FailingThread, FirstCallWithoutMemoryAnswersAndTheNextOpens)
{
    long allocations = 0;
    for (long n = 1;; ++n) {
        bool escaped = false;
        bool reached = false;
        int answer = 0;
        std::thread([&] {
            allocations_counted = 0;
            failing_allocation = n;
            try {
                answer = getmaxcolor();
            } catch (...) {
                escaped = true;
            }
            reached = allocations_counted >= n;
            failing_allocation = 0;
            setenv("GRAPHICS_DEVICE", "null", 1);
            int driver = VGA;
            int mode = VGAHI;
            initgraph(&driver, &mode, "");
            putpixel(1, 1, 3);
            answer = answer * 100 + static_cast<int>(getpixel(1, 1));
            closegraph();
        }).join();
        SCOPED_TRACE("allocation " + std::to_string(n));
        EXPECT_FALSE(escaped);
        EXPECT_EQ(answer % 100, 3) << "the thread's next calls draw";
        if (!reached)
            break;
        ++allocations;
    }
    EXPECT_GT(allocations, 0);
}

// ---- Windows past the address-space limit ------------------------------

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized_memory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized_memory = true;
#else
constexpr bool sanitized_memory = false;
#endif
#else
constexpr bool sanitized_memory = false;
#endif

// Opens windows of 4096 x 4096 under an address-space limit about 1 GiB
// above what the process uses, until one fails; then the first window
// still draws, and once one is closed another opens.
void windows_past_address_space_limit()
{
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = used + (rlim_t{1} << 30);
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        plotshow::testing::say("cannot set the limit");
        return;
    }
    int opened = 0;
    int failed_with = grOk;
    for (int i = 0; i < 64; ++i) {
        const int id = initwindow(4096, 4096);
        if (id < 0) {
            failed_with = graphresult();
            break;
        }
        putpixel(10, 10, 1 + i % 15);
        ++opened;
    }
    plotshow::testing::say("opened " + std::to_string(opened) + ", then " + std::to_string(failed_with));
    plotshow::testing::say("current " + std::to_string(getcurrentwindow()) + " of " +
                           std::to_string(opened));
    setcurrentwindow(1);
    putpixel(100, 100, YELLOW);
    plotshow::testing::say("first window pixels " + std::to_string(getpixel(10, 10)) + " " +
                           std::to_string(getpixel(100, 100)));
    closegraph(2);
    const int again = initwindow(4096, 4096);
    plotshow::testing::say(std::string("after closing one: ") + (again > 0 ? "opens" : "fails"));
}

// A traced call whose trace line finds no memory: the line is not
// written, the trace ends with one line, and the calls go on working.
void trace_line_without_memory()
{
    open_vga();
    putpixel(1, 1, 1);
    allocations_counted = 0;
    failing_allocation = 1;
    outtextxy(10, 10, "a label long enough to need the heap");
    failing_allocation = 0;
    putpixel(2, 2, 2);
    plotshow::testing::say("pixels " + std::to_string(getpixel(1, 1)) + " " + std::to_string(getpixel(2, 2)));
}

constexpr plotshow::testing::ChildCase child_cases[] = {
    {"windows_past_address_space_limit", windows_past_address_space_limit},
    {"trace_line_without_memory", trace_line_without_memory},
};

const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

TEST(AddressSpaceLimit, WindowBeyondItFailsAndTheOthersGoOn)
{
    ASSERT_TRUE(child_checked);
    if (sanitized_memory)
        GTEST_SKIP() << "the sanitizer's shadow memory takes the address space that the limit would measure";
    const plotshow::testing::ProgramRun run =
        plotshow::testing::run_child("windows_past_address_space_limit", {"GRAPHICS_DEVICE=null"});
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> lines = plotshow::testing::lines_of(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    int opened = 0;
    int code = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "opened %d, then %d", &opened, &code), 2) << run.out;
    EXPECT_GE(opened, 2) << "a gibibyte holds a few windows";
    EXPECT_LT(opened, 64) << "the limit stops one";
    EXPECT_EQ(code, grNoLoadMem);
    EXPECT_EQ(lines[1], "current " + std::to_string(opened) + " of " + std::to_string(opened))
        << "the thread stays on the last window that opened";
    EXPECT_EQ(lines[2], "first window pixels 1 14");
    EXPECT_EQ(lines[3], "after closing one: opens");
    EXPECT_EQ(lines[4], "closed");
}

TEST(FailingTrace, ALineWithoutMemoryEndsTheTraceWithOneLine)
{
    ASSERT_TRUE(child_checked);
    plotshow::testing::ScratchFolder folder;
    const std::string trace = folder.file("trace.txt");
    const plotshow::testing::ProgramRun run = plotshow::testing::run_child(
        "trace_line_without_memory", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace});
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(plotshow::testing::lines_of(run.out),
              (std::vector<std::string>{"graphics: no memory for the trace file " + trace +
                                            "; calls are no longer traced",
                                        "pixels 1 2", "closed"}));
    EXPECT_EQ(plotshow::testing::read_lines(trace),
              (std::vector<std::string>{"initgraph(9,2,\"\") = 0", "putpixel(1,1,1)"}))
        << "the trace keeps its whole lines and no part of the lost one";
}

} // namespace
