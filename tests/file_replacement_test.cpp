// Files replaced whole, as writeimagefile and the png device replace them:
// a name that is a symbolic link keeps its target's old contents when the
// write fails, as a plain file does; the file replaced keeps its mode (and
// its owner where the writer may give it); every name the folder takes
// can be written, however little room it leaves for a temporary name; and
// a program ended in the middle of a write, by a signal or by exit,
// leaves no hidden temporary file behind.
//
// The file size limit, signals and exit belong to the whole process, so
// those cases run in a child.
#include <graphics.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "child_cases.h"
#include "file_replacement.h"
#include "folder_names.h"
#include "image_files.h"
#include "program_run.h"
#include "test_support.h"

namespace fs = std::filesystem;
using plotshow::platform::image_files_supported;
using plotshow::platform::read_image_file;
using plotshow::platform::RgbImage;
using plotshow::testing::ChildCase;
using plotshow::testing::GraphicsSession;
using plotshow::testing::lines_of;
using plotshow::testing::names_in;
using plotshow::testing::run_child;
using plotshow::testing::say;
using plotshow::testing::set_file_size_limit;
using plotshow::testing::ScratchFolder;

namespace {

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The width of the image file at path, or -1 when it is none.
int image_width(const std::string& path)
{
    RgbImage image;
    return read_image_file(path.c_str(), image) == plotshow::platform::ImageFileError::none ? image.width : -1;
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// ---- The child ---------------------------------------------------------

// A 100 x 100 BMP, 30 KB, past a limit of 1000 bytes, then again once the
// limit is lifted. After the failure the file the name leads to
// (PLOTSHOW_REAL_FILE) is told: its text, or that it is absent.
void image_past_file_size_limit()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 99, 99);
    const std::string name = variable("PLOTSHOW_NAME");
    const std::string real = variable("PLOTSHOW_REAL_FILE");
    set_file_size_limit(1000);
    writeimagefile(name.c_str(), 0, 0, 99, 99);
    say("past the limit " + std::to_string(graphresult()));
    say(fs::exists(real) ? "then " + file_text(real) : "then absent");
    set_file_size_limit(RLIM_INFINITY);
    writeimagefile(name.c_str(), 0, 0, 99, 99);
    say("within the limit " + std::to_string(graphresult()));
}

volatile sig_atomic_t handler_calls = 0;

void count_signal(int) { handler_calls = handler_calls + 1; }

std::string action_of(int signal_number)
{
    struct sigaction action {};
    sigaction(signal_number, nullptr, &action);
    if (action.sa_handler == SIG_DFL)
        return "default";
    if (action.sa_handler == SIG_IGN)
        return "ignored";
    return action.sa_handler == count_signal ? "the program's" : "another";
}

// PLOTSHOW_TARGET is replaced; half way through the new contents the
// write is interrupted as PLOTSHOW_ENDING says: by PLOTSHOW_SIGNAL with
// its default action ("signal"), one the program handles ("handled") or
// ignores ("ignored"), by exit ("exit"), or not at all ("none").
void interrupted_replacement()
{
    const std::string target = variable("PLOTSHOW_TARGET");
    const std::string ending = variable("PLOTSHOW_ENDING");
    const int signal_number = std::atoi(variable("PLOTSHOW_SIGNAL").c_str());
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (ending == "handled")
        signal(signal_number, count_signal);
    if (ending == "ignored")
        signal(signal_number, SIG_IGN);
    std::string why;
    const bool written = plotshow::platform::replace_file(
        target,
        [&](std::FILE* out, std::string&) {
            std::fputs("new ", out);
            std::fflush(out);
            if (ending == "exit")
                std::exit(3);
            if (ending != "none")
                raise(signal_number);
            std::fputs("contents\n", out);
            return true;
        },
        why);
    say("written " + std::to_string(written) + ", handler calls " + std::to_string(handler_calls) + ", action " +
        action_of(signal_number));
}

constexpr ChildCase child_cases[] = {
    {"image_past_file_size_limit", image_past_file_size_limit},
    {"interrupted_replacement", interrupted_replacement},
};

const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

// ---- A failed write through a symbolic link ----------------------------

// The names made in a scratch folder before the write: each a plain file
// with its text, or a symbolic link with what it holds.
struct Entry {
    const char* name;
    const char* link_to; // null: a plain file
    const char* text;
};

struct LinkCase {
    const char* name;
    std::vector<Entry> entries; // made in this order
    const char* written;        // the name given to writeimagefile
    const char* real;           // the file the name leads to
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class FailedWriteThroughALink : public ::testing::TestWithParam<LinkCase> {};

// Past the file size limit every name keeps what it held, and nothing is
// left beside it; within the limit the file the links lead to is
// replaced, and every link stays a link to the same place.
TEST_P(FailedWriteThroughALink, KeepsTheTargetsOldContentsAndTheLink)
{
    if (!image_files_supported())
        GTEST_SKIP() << "built without the stb image headers";
    const LinkCase& c = GetParam();
    ScratchFolder scratch;
    // "ROOT/" starts a link that holds an absolute name in the folder.
    const auto link_text = [&](const std::string& to) {
        return to.rfind("ROOT/", 0) == 0 ? scratch.file(to.substr(5)) : to;
    };
    std::set<std::string> names; // every name expected in the end, folders included
    const auto expect_name = [&](const std::string& relative) {
        for (fs::path part = relative; !part.empty(); part = part.parent_path())
            names.insert(part.string());
    };
    for (const Entry& e : c.entries) {
        const std::string at = scratch.file(e.name);
        fs::create_directories(fs::path(at).parent_path());
        if (e.link_to == nullptr)
            put_text(at, e.text);
        else
            fs::create_symlink(link_text(e.link_to), at);
        expect_name(e.name);
    }
    expect_name(c.real);
    const std::string real = scratch.file(c.real);
    const bool had_real = fs::exists(real);

    const auto run = run_child("image_past_file_size_limit", {"GRAPHICS_DEVICE=null",
                                                              "PLOTSHOW_NAME=" + scratch.file(c.written),
                                                              "PLOTSHOW_REAL_FILE=" + real});
    ASSERT_TRUE(run.exited) << run.out;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 4U) << run.out;
    EXPECT_EQ(lines[0], "past the limit " + std::to_string(grIOerror));
    EXPECT_EQ(lines[1], had_real ? "then old contents" : "then absent") << "the old contents, whole";
    EXPECT_EQ(lines[2], "within the limit " + std::to_string(grOk));
    EXPECT_EQ(image_width(real), 100) << "the new file is in place";
    for (const Entry& e : c.entries) {
        if (e.link_to == nullptr)
            continue;
        const fs::path at = scratch.file(e.name);
        ASSERT_TRUE(fs::is_symlink(at)) << e.name << " is still a link";
        EXPECT_EQ(fs::read_symlink(at).string(), link_text(e.link_to)) << e.name << " leads where it led";
    }
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.path()))
        found.insert(entry.path().lexically_relative(scratch.path()).string());
    EXPECT_EQ(found, names) << "no temporary file is left, and no other name is made";
}

INSTANTIATE_TEST_SUITE_P(
    Names, FailedWriteThroughALink,
    ::testing::Values(
        LinkCase{"plain_file", {{"target.bmp", nullptr, "old contents"}}, "target.bmp", "target.bmp"},
        LinkCase{"relative_link",
                 {{"target.bmp", nullptr, "old contents"}, {"link.bmp", "target.bmp", nullptr}},
                 "link.bmp",
                 "target.bmp"},
        LinkCase{"chain_of_links",
                 {{"target.bmp", nullptr, "old contents"},
                  {"link.bmp", "target.bmp", nullptr},
                  {"outer.bmp", "link.bmp", nullptr}},
                 "outer.bmp",
                 "target.bmp"},
        LinkCase{"absolute_link_in_another_folder",
                 {{"real/target.bmp", nullptr, "old contents"}, {"names/link.bmp", "ROOT/real/target.bmp", nullptr}},
                 "names/link.bmp",
                 "real/target.bmp"},
        // "../target.bmp" from the folder the link is in, which is reached
        // through a link: the system's "..", not the text's.
        LinkCase{"relative_link_in_a_linked_folder",
                 {{"target.bmp", nullptr, "old contents"},
                  {"deep/sub/link.bmp", "../../target.bmp", nullptr},
                  {"short", "deep/sub", nullptr}},
                 "short/link.bmp",
                 "target.bmp"},
        LinkCase{"dangling_link", {{"link.bmp", "new.bmp", nullptr}}, "link.bmp", "new.bmp"}),
    [](const ::testing::TestParamInfo<LinkCase>& case_info) { return std::string(case_info.param.name); });

// ---- What the file replaced keeps ----------------------------------------

class ReplacedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!image_files_supported())
            GTEST_SKIP() << "built without the stb image headers";
    }
    mode_t mode_of(const std::string& path) const
    {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }
    ScratchFolder scratch;
};

// The permissions of the file replaced, whatever the umask; a new file
// gets 0666 less the umask. The bits that run a program as its owner go,
// as a write to the file would drop them.
TEST_F(ReplacedFile, KeepsItsPermissions)
{
    GraphicsSession session;
    struct ModeCase {
        mode_t before;
        mode_t after;
    };
    const mode_t umask_before = umask(027);
    for (const ModeCase c : {ModeCase{0600, 0600}, ModeCase{0644, 0644}, ModeCase{0604, 0604},
                             ModeCase{0755, 0755}, ModeCase{0444, 0444}, ModeCase{04755, 0755}}) {
        const std::string path = scratch.file("chart-" + std::to_string(c.before) + ".bmp");
        put_text(path, "old contents");
        chmod(path.c_str(), c.before);
        writeimagefile(path.c_str(), 0, 0, 9, 9);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_EQ(image_width(path), 10);
        EXPECT_EQ(mode_of(path), c.after) << "was " << std::oct << c.before;
    }
    writeimagefile(scratch.file("new.bmp").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(mode_of(scratch.file("new.bmp")), 0640U);
    umask(umask_before);

    // Through a link: the file's permissions, and the link stays.
    put_text(scratch.file("private.bmp"), "old contents");
    chmod(scratch.file("private.bmp").c_str(), 0600);
    fs::create_symlink("private.bmp", scratch.file("link.bmp"));
    writeimagefile(scratch.file("link.bmp").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(mode_of(scratch.file("private.bmp")), 0600U);
    EXPECT_TRUE(fs::is_symlink(scratch.file("link.bmp")));
}

// Only root may give a file to another user: the owner and group are
// kept then.
TEST_F(ReplacedFile, KeepsItsOwnerWhereTheWriterMayGiveIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another user";
    GraphicsSession session;
    const std::string path = scratch.file("theirs.png");
    put_text(path, "old contents");
    ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
    chmod(path.c_str(), 0640);
    writeimagefile(path.c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grOk);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321U);
    EXPECT_EQ(info.st_gid, 4322U);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(image_width(path), 10);
}

// Replacing is a new file under the name: another hard link to the old
// one keeps the old contents.
TEST_F(ReplacedFile, ItsOtherHardLinksKeepTheOldContents)
{
    GraphicsSession session;
    put_text(scratch.file("chart.bmp"), "old contents");
    fs::create_hard_link(scratch.file("chart.bmp"), scratch.file("copy.bmp"));
    writeimagefile(scratch.file("chart.bmp").c_str(), 0, 0, 9, 9);
    EXPECT_EQ(image_width(scratch.file("chart.bmp")), 10);
    EXPECT_EQ(file_text(scratch.file("copy.bmp")), "old contents");
    EXPECT_EQ(fs::hard_link_count(scratch.file("copy.bmp")), 1U);
}

// ---- Names as long as the folder takes ------------------------------------

// From a short name to the longest the folder takes (255 bytes here),
// also in characters of two bytes, each is written whole and nothing is
// left beside it; one byte longer fails as the system says.
TEST_F(ReplacedFile, EveryNameTheFolderTakesIsWritten)
{
    GraphicsSession session;
    const long limit = pathconf(scratch.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    const auto name_of = [](std::size_t bytes, const std::string& letter) {
        std::string name;
        while (name.size() + letter.size() + 4 <= bytes)
            name += letter;
        name.append(bytes - 4 - name.size(), 'x');
        return name + ".bmp";
    };
    const auto length = static_cast<std::size_t>(limit);
    for (const std::string& name : {name_of(8, "a"), name_of(length - 14, "a"), name_of(length - 13, "a"),
                                    name_of(length - 5, "a"), name_of(length, "a"), name_of(length, "\xC3\xA9"),
                                    name_of(length - 1, "\xC3\xA9")}) {
        writeimagefile(scratch.file(name).c_str(), 0, 0, 9, 9);
        EXPECT_EQ(graphresult(), grOk) << name.size() << " bytes";
        EXPECT_EQ(image_width(scratch.file(name)), 10) << name.size() << " bytes";
        EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{name});
        fs::remove(scratch.file(name));
    }
    writeimagefile(scratch.file(name_of(length + 1, "a")).c_str(), 0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grIOerror);
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{});
}

// The temporary name of the longest name is still hidden and unguessable,
// and keeps whole characters of the name it stands for.
TEST_F(ReplacedFile, TheTemporaryNameOfALongNameIsCutAtACharacter)
{
    const long limit = pathconf(scratch.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    std::string name;
    while (name.size() + 2 + 4 <= static_cast<std::size_t>(limit))
        name += "\xC3\xA9";
    name += std::string(static_cast<std::size_t>(limit) - 4 - name.size(), 'x') + ".png";
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE), 0);
    std::string why;
    ASSERT_TRUE(plotshow::platform::replace_file(
        scratch.file(name), [](std::FILE* out, std::string&) { return std::fputs("new\n", out) >= 0; }, why))
        << why;
    alignas(inotify_event) std::array<char, 4096> events{};
    const ssize_t got = read(watch, events.data(), events.size());
    close(watch);
    ASSERT_GT(got, static_cast<ssize_t>(sizeof(inotify_event)));
    inotify_event event{};
    std::memcpy(&event, events.data(), sizeof event);
    const std::string created(events.data() + sizeof event);
    ASSERT_EQ(created.size(), static_cast<std::size_t>(limit) - 1) << created;
    const std::string kept = created.substr(1, created.size() - 14);
    EXPECT_EQ(created.front(), '.');
    EXPECT_EQ(name.substr(0, kept.size()), kept);
    EXPECT_EQ(kept.size() % 2, 0U) << "whole characters of two bytes";
    EXPECT_EQ(created[created.size() - 13], '.');
    for (char c : created.substr(created.size() - 12))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << created;
    EXPECT_EQ(file_text(scratch.file(name)), "new\n");
}

// ---- A program ended in the middle of a write -----------------------------

struct Ending {
    const char* name;
    const char* how;   // PLOTSHOW_ENDING
    int signal_number; // PLOTSHOW_SIGNAL
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class EndedInTheMiddleOfAWrite : public ::testing::TestWithParam<Ending> {};

// The program ends as it would have: by the signal (or with exit's
// status); the file keeps its old contents and no temporary is left.
TEST_P(EndedInTheMiddleOfAWrite, LeavesNoTemporaryFile)
{
    const Ending& e = GetParam();
    ScratchFolder scratch;
    put_text(scratch.file("chart.png"), "old contents\n");
    const auto run = run_child("interrupted_replacement", {"PLOTSHOW_TARGET=" + scratch.file("chart.png"),
                                                           std::string("PLOTSHOW_ENDING=") + e.how,
                                                           "PLOTSHOW_SIGNAL=" + std::to_string(e.signal_number)});
    if (e.signal_number == 0) {
        ASSERT_TRUE(run.exited) << run.out;
        EXPECT_EQ(run.status, 3);
    } else {
        ASSERT_FALSE(run.exited) << run.out;
        EXPECT_EQ(run.signal, e.signal_number) << "ended by the signal, as without the library";
    }
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"chart.png"});
    EXPECT_EQ(file_text(scratch.file("chart.png")), "old contents\n");
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedInTheMiddleOfAWrite,
                         ::testing::Values(Ending{"terminate", "signal", SIGTERM}, Ending{"interrupt", "signal", SIGINT},
                                           Ending{"hang_up", "signal", SIGHUP}, Ending{"quit", "signal", SIGQUIT},
                                           Ending{"alarm", "signal", SIGALRM}, Ending{"user", "signal", SIGUSR1},
                                           Ending{"exit", "exit", 0}),
                         [](const ::testing::TestParamInfo<Ending>& case_info) {
                             return std::string(case_info.param.name);
                         });

// A signal the program handles or ignores does not end it, so the write
// goes on and is put in place; afterwards each signal's action is what
// the program had set, the default one included.
TEST(WriteGoingOn, AfterASignalThatDoesNotEndTheProgram)
{
    struct Going {
        const char* how;
        const char* says;
    };
    for (const Going g : {Going{"handled", "written 1, handler calls 1, action the program's"},
                          Going{"ignored", "written 1, handler calls 0, action ignored"},
                          Going{"none", "written 1, handler calls 0, action default"}}) {
        ScratchFolder scratch;
        put_text(scratch.file("chart.png"), "old contents\n");
        const auto run = run_child("interrupted_replacement", {"PLOTSHOW_TARGET=" + scratch.file("chart.png"),
                                                               std::string("PLOTSHOW_ENDING=") + g.how,
                                                               "PLOTSHOW_SIGNAL=" + std::to_string(SIGTERM)});
        ASSERT_TRUE(run.exited) << g.how << ": " << run.out;
        EXPECT_EQ(lines_of(run.out), (std::vector<std::string>{g.says, "closed"})) << g.how;
        EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"chart.png"}) << g.how;
        EXPECT_EQ(file_text(scratch.file("chart.png")), "new contents\n") << g.how;
    }
}

} // namespace
