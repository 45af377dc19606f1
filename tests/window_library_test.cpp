// The window library is loaded only on the way to a window: a run on the
// png or null device, or one that falls back to png, never maps it; a
// window asked for when the library cannot be loaded is refused with one
// line, and the default choice falls back to png. Each case is a child
// process, since a process loads the library (or fails to) once.
#include <graphics.h>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "folder_names.h"
#include "program_run.h"

using plotshow::testing::names_in;
using plotshow::testing::read_lines;
using plotshow::testing::run_program;
using plotshow::testing::ScratchFolder;

namespace {

constexpr const char* child_variable = "PLOTSHOW_WINDOW_LIBRARY_CHILD";
// The display the child names; unset, it names none.
constexpr const char* child_display = "PLOTSHOW_WINDOW_LIBRARY_DISPLAY";

// True when a file whose name holds part is mapped into this process.
bool mapped(const char* part)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// Draws and closes one session, then says what initgraph gave, the
// desktop's width and whether SDL2 and the X library are mapped.
[[noreturn]] void run_child(const char* stderr_path)
{
    const int fd = open(stderr_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    const char* display = std::getenv(child_display);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(name);
    if (display != nullptr)
        setenv("DISPLAY", display, 1);

    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    std::printf("initgraph %d\n", graphresult());
    setfillstyle(SOLID_FILL, RED);
    bar(10, 10, 100, 100);
    getch();
    closegraph();
    std::printf("desktop %d\n", getmaxwidth());
    std::printf("sdl %s\n", mapped("libSDL2") ? "yes" : "no");
    std::printf("x %s\n", mapped("libX11") ? "yes" : "no");
    std::exit(0);
}

const bool child_checked = [] {
    if (const char* stderr_path = std::getenv(child_variable))
        run_child(stderr_path);
    return true;
}();

struct LoadCase {
    const char* name;
    std::optional<std::string> device;  // GRAPHICS_DEVICE, or unset
    std::optional<std::string> display; // DISPLAY, or unset
    bool missing_library;               // GRAPHICS_WINDOW_LIBRARY names no file
    int opened;                         // what initgraph gives
    bool snapshot;                      // a screen-1.png is written
    bool loaded;                        // SDL2 is mapped afterwards
    const char* complaint;              // a word of the one stderr line, or null for none but the snapshot's
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class WindowLibraryLoad : public ::testing::TestWithParam<LoadCase> {};

// A display number no X server of this machine listens on.
constexpr const char* absent_display = ":7391";

TEST_P(WindowLibraryLoad, HappensOnlyOnTheWayToAWindow)
{
    const LoadCase& c = GetParam();
    ScratchFolder scratch;
    const std::string output = scratch.file("out");
    std::vector<std::string> env{"GRAPHICS_OUTPUT=" + output,
                                 std::string(child_variable) + "=" + scratch.file("stderr.txt")};
    if (c.device)
        env.push_back("GRAPHICS_DEVICE=" + *c.device);
    if (c.display)
        env.push_back(std::string(child_display) + "=" + *c.display);
    if (c.missing_library)
        env.push_back("GRAPHICS_WINDOW_LIBRARY=" + scratch.file("no-such-library.so"));
    if (c.loaded) {
        // In a sanitized build the leak checker would report what the
        // system's display libraries keep at exit, which is beyond this
        // program. The child inherits this test's environment.
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string kept = options != nullptr && *options != '\0' ? std::string(options) + ":" : "";
        setenv("ASAN_OPTIONS", (kept + "detect_leaks=0").c_str(), 1);
    }
    const auto run = run_program({"/proc/self/exe"}, env);
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0);
    const std::string expected = "initgraph " + std::to_string(c.opened) + "\ndesktop 1920\nsdl " +
                                 (c.loaded ? "yes" : "no") + "\nx " + (c.loaded ? "yes" : "no") + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(names_in(output), c.snapshot ? std::vector<std::string>{"screen-1.png"} : std::vector<std::string>{});
    const std::vector<std::string> lines = read_lines(scratch.file("stderr.txt"));
    if (c.complaint == nullptr) {
        EXPECT_EQ(lines, c.snapshot ? std::vector<std::string>{"graphics: snapshot written to " + output + "/screen-1.png"}
                                    : std::vector<std::string>{});
    } else {
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_NE(lines[0].find(c.complaint), std::string::npos) << lines[0];
    }
}

#if PLOTSHOW_HAVE_SDL2
// The last cases load the library for a display that is not there: the
// check of the mapped files sees a loaded library.
INSTANTIATE_TEST_SUITE_P(
    Devices, WindowLibraryLoad,
    ::testing::Values(
        LoadCase{"png_with_a_display", "png", absent_display, false, grOk, true, false, nullptr},
        LoadCase{"null_with_a_display", "null", absent_display, false, grOk, false, false, nullptr},
        LoadCase{"default_without_display", std::nullopt, std::nullopt, false, grOk, true, false, nullptr},
        LoadCase{"window_without_display", "window", std::nullopt, false, grNotDetected, false, false, "no display"},
        LoadCase{"default_without_library", std::nullopt, absent_display, true, grOk, true, false, nullptr},
        LoadCase{"window_without_library", "window", absent_display, true, grNotDetected, false, false,
                 "cannot load the window library"},
        LoadCase{"default_with_absent_display", std::nullopt, absent_display, false, grOk, true, true, nullptr},
        LoadCase{"window_with_absent_display", "window", absent_display, false, grNotDetected, false, true,
                 absent_display}),
    [](const ::testing::TestParamInfo<LoadCase>& param_info) { return std::string(param_info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(
    Devices, WindowLibraryLoad,
    ::testing::Values(
        LoadCase{"png_with_a_display", "png", absent_display, false, grOk, true, false, nullptr},
        LoadCase{"default_with_a_display", std::nullopt, absent_display, false, grOk, true, false, nullptr},
        LoadCase{"window_with_a_display", "window", absent_display, false, grNotDetected, false, false,
                 "no window support"}),
    [](const ::testing::TestParamInfo<LoadCase>& param_info) { return std::string(param_info.param.name); });
#endif

} // namespace
