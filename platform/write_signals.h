// Keeps the signals that a failing write raises from ending the program
// while the platform writes its own files (snapshots, the trace): SIGXFSZ
// past the file size limit and SIGPIPE on a pipe whose reader has gone.
// Such a write then fails with EFBIG or EPIPE like any other failing write.
#pragma once

#include <signal.h>

namespace plotshow::platform {

// While alive, SIGXFSZ and SIGPIPE are blocked in the calling thread. On
// destruction, a signal that a write of this thread raised meanwhile is
// taken off, a signal sent by anyone else is kept for the program, and the
// thread's mask is restored. Dispositions and handlers are never touched,
// so a program's own handler stays in force and sees its own writes fail.
class WriteSignalsHeld {
public:
    WriteSignalsHeld();
    ~WriteSignalsHeld();
    WriteSignalsHeld(const WriteSignalsHeld&) = delete;
    WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

private:
    sigset_t held_;          // the two signals
    sigset_t previous_mask_; // the thread's mask before
    sigset_t pending_before_;
    bool blocked_ = false;
};

} // namespace plotshow::platform
