// SIGTERM, SIGINT and SIGHUP while graphics is open: the program is asked
// to end, and ends with its last picture. The handler only notes the
// signal (and wakes an input wait through a pipe); the next graphics call,
// or the input wait at once, writes the last picture of every open session
// and ends the program with the signal's default action. A second signal
// ends it at once, removing the temporary files of writes in progress.
// The handlers are set only while graphics is open, and only over the
// default action: a program's own handler, or SIG_IGN, is left alone.
#pragma once

#include <csignal>

namespace plotshow::platform {

namespace end_signal_detail {
// The signal that asked the program to end; 0 while none has.
extern volatile std::sig_atomic_t requested;
void end_now();
} // namespace end_signal_detail

// A session opened or closed: the first opening sets the handlers, the
// last closing puts the default action back.
void graphics_opened();
void graphics_closed();

// The read end of a pipe that becomes readable when an end is asked for,
// for input waits to poll beside their descriptor; -1 before any handler
// was set.
int end_signal_fd();

// Sleeps for milliseconds of real time; an end asked for meanwhile ends
// the program at once.
void sleep_unless_asked_to_end(unsigned milliseconds);

// At a graphics call or in an input wait: when an end was asked for,
// writes the last pictures and ends the program with the signal; returns
// otherwise. The check is one load.
inline void end_if_requested()
{
    if (end_signal_detail::requested != 0) [[unlikely]]
        end_signal_detail::end_now();
}

} // namespace plotshow::platform
