#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace plotshow::platform {
namespace {

struct stat folder_of(const char* path, bool& found)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    struct stat info {};
    found = stat(folder.c_str(), &info) == 0;
    return info;
}

// A folder where anyone may create names but only their owner may remove
// them, like /tmp: there a name planted by another user is not to be
// trusted. The rule is the kernel's protected_symlinks and
// protected_regular, applied whether or not those are switched on.
bool owned_by_a_stranger_in_a_shared_folder(const char* path, uid_t owner)
{
    bool found = false;
    const struct stat folder = folder_of(path, found);
    if (!found)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && owner != geteuid() && owner != folder.st_uid;
}

constexpr int open_flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

constexpr const char* stranger_link = "a symbolic link of another user in a shared folder is not followed";

// As many links in a row as the kernel follows before it gives ELOOP.
constexpr int link_hops = 40;

} // namespace

bool resolve_final_links(const std::string& path, std::string& resolved, std::string& why)
{
    std::string name = path;
    for (int hop = 0;; ++hop) {
        struct stat info {};
        // A name that cannot be looked at is left for the open to report.
        if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = name;
            return true;
        }
        if (hop == link_hops) {
            why = std::strerror(ELOOP);
            return false;
        }
        if (owned_by_a_stranger_in_a_shared_folder(name.c_str(), info.st_uid)) {
            why = stranger_link;
            return false;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(name.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            why = std::strerror(length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG);
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target is relative to the folder that holds the link,
        // whatever links lead to that folder: the parent is kept as text.
        const std::filesystem::path folder = std::filesystem::path(name).parent_path();
        name = target.front() == '/' || folder.empty() ? target : (folder / target).string();
    }
}

int open_output_file(const char* path, std::string& why)
{
    // What the name holds is judged before the open, so the reason given
    // is the same whether or not the kernel refuses it too. A link that
    // appears in between is not followed (O_NOFOLLOW), a file that appears
    // is judged again once open, and a shared folder does not let another
    // user replace a link of ours.
    struct stat planted {};
    const bool exists = lstat(path, &planted) == 0;
    const bool is_link = exists && S_ISLNK(planted.st_mode);
    if (exists && (is_link || S_ISREG(planted.st_mode)) &&
        owned_by_a_stranger_in_a_shared_folder(path, planted.st_uid)) {
        why = is_link ? stranger_link : "a file of another user in a shared folder is not written";
        return -1;
    }
    const int fd = open(path, is_link ? open_flags & ~O_NOFOLLOW : open_flags, 0666);
    if (fd < 0) {
        const int reason = errno;
        struct stat info {};
        if (reason == ENXIO && stat(path, &info) == 0 && S_ISFIFO(info.st_mode))
            why = "no process reads the FIFO";
        else
            why = std::strerror(reason);
        return -1;
    }
    struct stat info {};
    bool refused = false;
    if (fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        refused = true;
    } else if (!is_link && S_ISREG(info.st_mode) && owned_by_a_stranger_in_a_shared_folder(path, info.st_uid)) {
        why = "a file of another user in a shared folder is not written";
        refused = true;
    } else {
        // Writes wait for a slow reader as usual; only the open did not.
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
            (S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0)) {
            why = std::strerror(errno);
            refused = true;
        }
    }
    if (refused) {
        close(fd);
        return -1;
    }
    return fd;
}

bool write_whole(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace plotshow::platform
