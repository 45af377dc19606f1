// How the trace file is opened: through a symbolic link only when no other
// user can have planted it (a link in a sticky world-writable folder must
// belong to this user or the folder's owner, as the kernel's
// protected_symlinks has it), never into another user's file in such a
// folder, and with a descriptor that programs started later do not get.
// The trace file is opened once per process, so each case runs in a child.
#include <graphics.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "child_cases.h"
#include "program_run.h"

namespace fs = std::filesystem;
using plotshow::testing::ChildCase;
using plotshow::testing::lines_of;
using plotshow::testing::run_child;
using plotshow::testing::say;
using plotshow::testing::ScratchFolder;

namespace {

// ---- The child ---------------------------------------------------------

// Makes traced calls and tells how many descriptors beyond the standard
// three refer to the file the trace name leads to, and how many of them a
// started program would get.
void trace_and_count_descriptors()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    say("initgraph " + std::to_string(graphresult()));
    struct stat trace {};
    int found = 0;
    int inherited = 0;
    if (stat(std::getenv("GRAPHICS_TRACE"), &trace) == 0) {
        for (int fd = 3; fd < 1024; ++fd) {
            struct stat info {};
            if (fstat(fd, &info) != 0 || info.st_dev != trace.st_dev || info.st_ino != trace.st_ino)
                continue;
            ++found;
            if ((fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0)
                ++inherited;
        }
    }
    say("trace descriptors " + std::to_string(found) + ", inherited " + std::to_string(inherited));
}

constexpr ChildCase child_cases[] = {
    {"trace_and_count_descriptors", trace_and_count_descriptors},
};

const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

// ---- The parent --------------------------------------------------------

constexpr uid_t another_user = 65534; // the usual "nobody"

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Planted { Link, RegularFile };
enum class Owner { Me, AnotherUser, FolderOwner };

struct OpenCase {
    const char* name;
    Planted planted;
    Owner owner;            // of the planted name
    mode_t folder_mode;     // 01777: shared like /tmp
    bool folder_of_another; // the folder belongs to another user
    bool written;           // the trace goes where the name leads
};

constexpr OpenCase open_cases[] = {
    {"other user's link, shared folder", Planted::Link, Owner::AnotherUser, 01777, false, false},
    {"my link, shared folder", Planted::Link, Owner::Me, 01777, false, true},
    {"folder owner's link, shared folder", Planted::Link, Owner::FolderOwner, 01777, true, true},
    {"other user's link, private folder", Planted::Link, Owner::AnotherUser, 0755, false, true},
    {"other user's link, not sticky", Planted::Link, Owner::AnotherUser,
     0777, false, true},
    {"other user's file, shared folder", Planted::RegularFile, Owner::AnotherUser, 01777, false, false},
    {"my file, shared folder", Planted::RegularFile, Owner::Me, 01777, false, true},
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class TraceFileOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(TraceFileOpening, FollowsOrRefusesAsTheKernelWould)
{
    const OpenCase& c = GetParam();
    if ((c.owner != Owner::Me || c.folder_of_another) && geteuid() != 0)
        GTEST_SKIP() << "only root can give a name to another user";
    ScratchFolder scratch;
    const std::string folder = scratch.file("shared");
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    if (c.folder_of_another) {
        ASSERT_EQ(chown(folder.c_str(), another_user, another_user), 0);
    }

    const std::string name = folder + "/trace.txt";
    const std::string target = c.planted == Planted::Link ? scratch.file("precious.txt") : name;
    const std::string precious = "a file that must keep its text\n";
    { std::ofstream(target) << precious; }
    if (c.planted == Planted::Link) {
        ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
    }
    const uid_t owner = c.owner == Owner::Me ? geteuid() : another_user;
    ASSERT_EQ(lchown(name.c_str(), owner, owner), 0);

    const auto run = run_child("trace_and_count_descriptors", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + name});
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0);
    if (c.written) {
        EXPECT_EQ(lines_of(run.out), (std::vector<std::string>{"initgraph 0", "trace descriptors 1, inherited 0",
                                                               "closed"}));
        EXPECT_EQ(file_text(target), "initgraph(9,2,\"\") = 0\ngraphresult() = 0\nclosegraph()\n");
    } else {
        const std::string why = c.planted == Planted::Link
                                    ? "a symbolic link of another user in a shared folder is not followed"
                                    : "a file of another user in a shared folder is not written";
        EXPECT_EQ(lines_of(run.out),
                  (std::vector<std::string>{"graphics: cannot open trace file " + name + ": " + why +
                                                "; calls are not traced",
                                            "initgraph 0", "trace descriptors 0, inherited 0", "closed"}));
        EXPECT_EQ(file_text(target), precious) << "neither emptied nor written";
    }
}

INSTANTIATE_TEST_SUITE_P(PlantedNames, TraceFileOpening, ::testing::ValuesIn(open_cases),
                         [](const ::testing::TestParamInfo<OpenCase>& param_info) {
                             std::string name;
                             for (const char* p = param_info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0)
                                     name += *p;
                             return name;
                         });

// A link outside any shared folder is followed, as /dev/stderr is.
TEST(TraceFileOpening, LinkToStandardErrorIsFollowed)
{
    const auto run = run_child("trace_and_count_descriptors", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=/dev/stderr"});
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(lines_of(run.out), (std::vector<std::string>{"initgraph(9,2,\"\") = 0", "graphresult() = 0",
                                                           "initgraph 0", "trace descriptors 1, inherited 0",
                                                           "closegraph()", "closed"}));
}

} // namespace
