// The hidden temporary files the platform is writing, known to the whole
// process so that a program ended in the middle of a write leaves none
// behind: they are removed at exit and when a signal arrives whose
// default action ends the program (SIGHUP, SIGINT, SIGQUIT, SIGTERM,
// SIGALRM, SIGUSR1, SIGUSR2), before the signal does what it would have
// done.
#pragma once

#include <string>

namespace plotshow::platform {

// While at least one watch lives, each of those signals that has its
// default action gets a handler that removes the watched files and then
// ends the program with the signal as before; a signal the program
// handles or ignores is left alone, as the program goes on after it and
// so does the write. The last watch to end puts the default action back,
// unless the program has set another since. At most 32 files are watched
// at once; a write beyond them is made all the same, unwatched.
class TemporaryFileWatch {
public:
    TemporaryFileWatch();
    ~TemporaryFileWatch();
    TemporaryFileWatch(const TemporaryFileWatch&) = delete;
    TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;

    // The file about to be made: name in the folder open as folder (a
    // descriptor that stays open while the file is watched). Called again
    // for a new name after a clash.
    void watch(int folder, const std::string& name);
    // The file is gone or has its final name: nothing to remove any more.
    void forget();

private:
    int slot_ = -1; // -1: all slots busy, the file is not watched
};

// Removes the watched files of this process now; async-signal-safe, for
// another handler that ends the program instead of the watch's own.
void remove_temporary_files_now() noexcept;

// True for the handler the watches set, which another handler that also
// removes the files may replace.
bool is_temporary_files_handler(void (*handler)(int)) noexcept;

} // namespace plotshow::platform
