#include "file_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "write_signals.h"

namespace plotshow::platform {
namespace {

// A hidden name beside the target that no other user can guess: the dot,
// the target's name and twelve random letters or digits. A folder shared
// with others (sticky, like /tmp) lets them create names but not remove
// ours, so a name they could foresee would let them block every snapshot.
std::string temporary_name_for(const std::filesystem::path& target)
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
    // Built by appending: GCC 12 at -O3 misreads "." + string as an
    // overlapping copy (-Wrestrict).
    std::string hidden_name = ".";
    hidden_name += target.filename().string();
    hidden_name += '.';
    for (unsigned char r : random)
        hidden_name += letters[r % letters.size()];
    return (target.parent_path() / hidden_name).string();
}

} // namespace

bool replace_file(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                  std::string& why)
{
    // Beside the target, so the rename stays within one folder and one
    // file system; created only if the name is new (O_EXCL), with a new
    // name on the rare clash.
    const std::filesystem::path target(path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporary_name_for(target);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Past the file size limit the writes fail instead of ending the program.
    const WriteSignalsHeld held;
    std::FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        why = std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    // Whatever ends the write, memory running out included, the temporary
    // file goes before anything else that could fail.
    bool written = false;
    try {
        written = write(out, why);
    } catch (...) {
        std::fclose(out);
        unlink(temporary.c_str());
        throw;
    }
    int reason = 0;
    if (std::fclose(out) != 0 && written) {
        reason = errno;
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = errno;
        written = false;
    }
    if (!written)
        unlink(temporary.c_str());
    if (reason != 0)
        why = std::strerror(reason);
    return written;
}

} // namespace plotshow::platform
