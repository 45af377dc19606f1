// Standard input split as the old console split it. Line input (scanf,
// gets, fgets, getchar, cin) took a whole line from the console, its end
// included, into a buffer of its own; getch and kbhit read the keyboard,
// which holds what no line input has taken yet. Here the bytes of file
// descriptor 0 are read into one keyboard buffer; getch takes them one at
// a time, and stdio's stdin is a stream over the same buffer that hands
// stdio one line per read, so stdio never holds more than the line that
// line input is in, and the keys after it stay the keyboard's.
//
// The split is made the first time the keyboard is read. What stdio had
// read from the descriptor by then is taken over: the rest of the line
// that line input is in stays line input's, the bytes after it go to the
// keyboard. To see both, the FILE fields of the C library of our systems
// (glibc) are read, which its public <bits/types/struct_FILE.h> declares:
// the unread part of the get area, and while bytes pushed back by ungetc
// sit in the separate backup area, the rest of the main area that glibc
// parks in the save fields. cin, synced with stdio as by default, is moved
// onto the new stdin with it.
#include "input_bytes.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_sync_filebuf.h>
#include <iostream>
#include <mutex>
#include <stdio_ext.h>
#include <string>

#include "end_signals.h"
#include "never_destroyed.h"

namespace plotshow::platform {
namespace {

// glibc's own flag for "reading from the backup area" (libio.h).
constexpr int glibc_in_backup = 0x100;
constexpr std::size_t read_size = 4096;

// Bytes that a FILE has read from its descriptor (or had pushed back) and
// not yet handed out.
std::size_t stdio_held_bytes(const FILE* in)
{
#if defined(__GLIBC__)
    std::ptrdiff_t count = in->_IO_read_end - in->_IO_read_ptr;
    if ((in->_flags & glibc_in_backup) != 0)
        count += in->_IO_save_end - in->_IO_save_base;
    return count > 0 ? static_cast<std::size_t>(count) : 0;
#else
#error "stdio_held_bytes needs the count of bytes in stdio's input buffer on this C library"
#endif
}

// True when line input stopped inside a line: the last byte it took was
// no line end, or it looked at a byte and put it back (scanf's "%d" does
// at the end of a number).
bool line_in_progress(const FILE* in)
{
    if (in->_IO_read_base == nullptr)
        return false; // never read
    if ((in->_flags & glibc_in_backup) != 0)
        return true;
    if (in->_IO_read_ptr > in->_IO_read_base)
        return in->_IO_read_ptr[-1] != '\n';
    return in->_IO_read_end > in->_IO_read_ptr;
}

// Waits until the descriptor is readable: true when it is, false when the
// wait ran out; an interrupted wait, or an end asked for by a signal, is
// reported through interrupted.
bool wait_readable(int wait_ms, bool& interrupted)
{
    std::array<pollfd, 2> p{pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{end_signal_fd(), POLLIN, 0}};
    const int n = poll(p.data(), p[1].fd >= 0 ? 2 : 1, wait_ms);
    interrupted = (n < 0 && errno == EINTR) || (n > 0 && p[1].revents != 0);
    return n > 0 && !interrupted;
}

class Console {
public:
    std::size_t held()
    {
        const std::lock_guard lock(mutex_);
        split();
        return bytes_.size() - first_;
    }

    int take(int wait_ms)
    {
        const std::lock_guard lock(mutex_);
        split();
        if (first_ == bytes_.size()) {
            // On a terminal one byte at a time: a line typed after the key
            // stays in the terminal for line input, with its editing.
            const std::size_t most = isatty(STDIN_FILENO) != 0 ? 1 : read_size;
            const int got = fill(wait_ms, most);
            if (got < 0)
                return got;
        }
        return static_cast<unsigned char>(bytes_[first_++]);
    }

    void untake(int byte)
    {
        const std::lock_guard lock(mutex_);
        if (first_ > 0)
            bytes_[--first_] = static_cast<char>(byte);
        else
            bytes_.insert(bytes_.begin(), static_cast<char>(byte));
    }

    bool ready()
    {
        if (held() > 0)
            return true;
        bool interrupted = false;
        return wait_readable(0, interrupted);
    }

    void forget()
    {
        const std::lock_guard lock(mutex_);
        split(false);
        bytes_.clear();
        first_ = 0;
        line_rest_.clear();
        ended_ = false;
        __fpurge(stdin);
        std::clearerr(stdin);
    }

private:
    // The stream that stdin becomes: one line of the keyboard per read.
    static ssize_t read_line(void* cookie, char* out, std::size_t size)
    {
        Console& console = *static_cast<Console*>(cookie);
        const std::lock_guard lock(console.mutex_);
        return console.give_line(out, size);
    }
    // stdin cannot seek; fflush(stdin) then keeps what it holds.
    static int no_seek(void*, off64_t*, int)
    {
        errno = ESPIPE;
        return -1;
    }

    // Reads what the descriptor has (at most most bytes), waiting at most
    // wait_ms for it (negative: as long as it takes, also when the
    // descriptor is non-blocking). 1 when bytes came, or what
    // take_input_byte gives besides a byte.
    int fill(int wait_ms, std::size_t most)
    {
        if (ended_)
            return input_ended;
        for (;;) {
            bool interrupted = false;
            if (wait_ms >= 0 && !wait_readable(wait_ms, interrupted))
                return interrupted ? input_interrupted : no_byte_in_time;
            // A blocking wait polls the pipe of the end signals beside it.
            if (wait_ms < 0 && end_signal_fd() >= 0 && !wait_readable(-1, interrupted) && interrupted)
                return input_interrupted;
            char chunk[read_size];
            const ssize_t n = ::read(STDIN_FILENO, chunk, std::min(most, sizeof chunk));
            if (n > 0) {
                bytes_.erase(0, first_); // what is taken goes; what is left is a line at most, mostly
                first_ = 0;
                bytes_.append(chunk, static_cast<std::size_t>(n));
                return 1;
            }
            if (n == 0) {
                ended_ = true;
                return input_ended;
            }
            if (errno == EINTR)
                return input_interrupted;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                ended_ = true;
                return input_ended;
            }
            // Non-blocking standard input with nothing there yet: wait for
            // it rather than report an end that has not come.
            if (wait_ms >= 0)
                return no_byte_in_time;
            if (!wait_readable(-1, interrupted) && interrupted)
                return input_interrupted;
        }
    }

    // The next line for stdio, its end included (or as much of it as fits,
    // or what is left before the end of input); 0 at the end.
    ssize_t give_line(char* out, std::size_t size)
    {
        if (!line_rest_.empty()) {
            const std::size_t n = std::min(size, line_rest_.size());
            std::memcpy(out, line_rest_.data(), n);
            line_rest_.erase(0, n);
            return static_cast<ssize_t>(n);
        }
        for (;;) {
            const std::size_t length = bytes_.size() - first_;
            const std::size_t end = bytes_.find('\n', first_);
            if (end != std::string::npos || length >= size || (ended_ && length > 0)) {
                const std::size_t n = std::min({size, length, end == std::string::npos ? length : end - first_ + 1});
                std::memcpy(out, bytes_.data() + first_, n);
                first_ += n;
                return static_cast<ssize_t>(n);
            }
            if (ended_)
                return 0;
            // On a terminal, a line comes whole in one read.
            if (fill(-1, read_size) == input_interrupted) {
                end_if_requested();
                errno = EINTR;
                return -1;
            }
        }
    }

    // Makes the split once: takes over what stdio holds (unless it is to be
    // forgotten anyway), then stdin and cin read lines of the keyboard.
    void split(bool keep_what_stdio_holds = true)
    {
        if (split_)
            return;
        split_ = true;
        FILE* old = stdin;
        FILE* lines = fopencookie(this, "r", cookie_io_functions_t{read_line, nullptr, no_seek, nullptr});
        if (lines == nullptr)
            return; // no memory: line input keeps reading the descriptor as before
        std::setvbuf(lines, nullptr, _IOLBF, BUFSIZ); // a prompt on a terminal shows before the read
        if (keep_what_stdio_holds) {
            const bool in_line = line_in_progress(old);
            std::string held;
            for (std::size_t n = stdio_held_bytes(old); n > 0; --n)
                held.push_back(static_cast<char>(std::getc(old)));
            if (in_line) {
                std::size_t end = held.find('\n');
                while (end == std::string::npos && fill(-1, read_size) == 1) {
                    held += bytes_;
                    bytes_.clear();
                    end = held.find('\n');
                }
                const std::size_t rest = end == std::string::npos ? held.size() : end + 1;
                line_rest_ = held.substr(0, rest);
                held.erase(0, rest);
            }
            bytes_ = held + bytes_;
            first_ = 0;
            if (std::feof(old) != 0 && bytes_.empty())
                ended_ = true;
        }
        stdin = lines;
        using SyncedBuffer = __gnu_cxx::stdio_sync_filebuf<char>;
        auto* synced = dynamic_cast<SyncedBuffer*>(std::cin.rdbuf());
        if (synced != nullptr && synced->file() == old) {
            static NeverDestroyed<SyncedBuffer> cin_lines(lines);
            const std::ios_base::iostate state = std::cin.rdstate();
            std::cin.rdbuf(&cin_lines.get());
            std::cin.clear(state);
        }
    }

    std::mutex mutex_;
    bool split_ = false;
    std::string bytes_; // read from the descriptor, not yet taken
    std::size_t first_ = 0;
    std::string line_rest_; // line input's line when the split was made
    bool ended_ = false;
};

Console& console()
{
    static NeverDestroyed<Console> c;
    return c.get();
}

} // namespace

std::size_t buffered_input_bytes() { return console().held(); }

int take_input_byte(int wait_ms) { return console().take(wait_ms); }

void untake_input_byte(int byte) { console().untake(byte); }

bool input_byte_ready() { return console().ready(); }

void forget_input_bytes() { console().forget(); }

} // namespace plotshow::platform
