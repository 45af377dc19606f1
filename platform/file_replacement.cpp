#include "file_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "file_descriptor.h"
#include "output_file.h"
#include "temporary_files.h"
#include "write_signals.h"

namespace plotshow::platform {
namespace {

// Twelve letters or digits from the kernel's random source.
std::string random_letters()
{
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 12> random{};
    std::size_t got = 0;
    while (got < random.size()) {
        const ssize_t n = getrandom(random.data() + got, random.size() - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < random.size()) {
        // No kernel randomness (a very old kernel): the library's source.
        std::random_device device;
        for (unsigned char& r : random)
            r = static_cast<unsigned char>(device());
    }
    std::string text;
    for (unsigned char r : random)
        text += letters[r % letters.size()];
    return text;
}

// A hidden name beside the target that no other user can guess: the dot,
// the target's name, a dot and twelve random letters or digits. A folder
// shared with others (sticky, like /tmp) lets them create names but not
// remove ours, so a name they could foresee would let them block every
// snapshot. The target's name is cut (at a character's start) where the
// whole would pass the folder's limit on names, down to none at all.
std::string temporary_name_for(const std::string& name, long name_limit)
{
    constexpr std::size_t added = 2 + 12;
    std::size_t kept = name_limit > static_cast<long>(added)
                           ? std::min(name.size(), static_cast<std::size_t>(name_limit) - added)
                           : 0;
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0U) == 0x80U)
        --kept;
    // Built by appending: GCC 12 at -O3 misreads "." + string as an
    // overlapping copy (-Wrestrict).
    std::string hidden_name = ".";
    if (kept > 0) {
        hidden_name.append(name, 0, kept);
        hidden_name += '.';
    }
    hidden_name += random_letters();
    return hidden_name;
}

// The limit on one name in folder; the usual 255 when it cannot be told.
long name_limit_of(int folder)
{
    const long limit = fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

// The new file gets the owner and group of the one it replaces where this
// process may give them (root; a group it belongs to), and otherwise
// belongs to the writer: false then.
bool keep_owner(int fd, const struct stat& old)
{
    if (old.st_uid == geteuid() && old.st_gid == getegid())
        return true;
    return fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// And its permissions, set after the owner (a change of owner may clear
// bits). The bits that let a program run as its owner or group are
// dropped, as a write to the old file would have dropped them.
bool keep_mode(int fd, const struct stat& old) { return fchmod(fd, old.st_mode & 0777) == 0; }

bool write_stream(int fd, const std::function<bool(std::FILE*, std::string&)>& write, std::string& why)
{
    std::FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        why = std::strerror(errno);
        close(fd);
        return false;
    }
    // Whatever ends the write, memory running out included, the stream
    // is closed; the caller removes the temporary file.
    bool written = false;
    try {
        written = write(out, why);
    } catch (...) {
        std::fclose(out);
        throw;
    }
    if (std::fclose(out) != 0 && written) {
        why = std::strerror(errno);
        written = false;
    }
    return written;
}

// A device, a FIFO or a socket is written through, opened as the trace
// file is: renaming over it would replace the node itself.
bool write_through(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                   std::string& why)
{
    const int fd = open_output_file(path.c_str(), why);
    if (fd < 0)
        return false;
    const WriteSignalsHeld held;
    return write_stream(fd, write, why);
}

} // namespace

bool replace_file(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                  std::string& why)
{
    std::string target;
    if (!resolve_final_links(path, target, why))
        return false;
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode))
        return write_through(path, write, why);
    const bool replacing = exists && S_ISREG(old.st_mode);

    // Beside the target, so the rename stays within one folder and one
    // file system, and through the folder's descriptor, so the names are
    // short and a handler can remove the temporary file by its name alone;
    // created only if the name is new (O_EXCL), with a new name on the rare
    // clash.
    const std::filesystem::path target_path(target);
    const std::string folder_name = target_path.has_parent_path() ? target_path.parent_path().string() : ".";
    const std::string name = target_path.filename().string();
    const FileDescriptor folder(open(folder_name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        why = std::strerror(errno);
        return false;
    }
    const long name_limit = name_limit_of(folder.get());
    TemporaryFileWatch watch;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporary_name_for(name, name_limit);
        watch.watch(folder.get(), temporary);
        fd = openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    replacing ? old.st_mode & 0777 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    if (replacing) {
        // Neither failure stops the write: the file is then the writer's,
        // with the mode it was made with, never wider than the old one.
        keep_owner(fd, old);
        keep_mode(fd, old);
    }
    // Past the file size limit the writes fail instead of ending the program.
    const WriteSignalsHeld held;
    bool written = false;
    try {
        written = write_stream(fd, write, why);
    } catch (...) {
        unlinkat(folder.get(), temporary.c_str(), 0);
        throw;
    }
    if (written && renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        why = std::strerror(errno);
        written = false;
    }
    if (!written)
        unlinkat(folder.get(), temporary.c_str(), 0);
    return written;
}

} // namespace plotshow::platform
