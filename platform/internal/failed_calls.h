// What a public function does when the C++ library fails under it, out of
// memory mostly: the functions are called from C, so no exception may
// leave them. Each public function catches what its work throws and ends
// through failed_call, which records grNoLoadMem in the calling thread's
// session (when it has one; a thread whose first session cannot be made
// has none) and gives the call's answer for a failure. Internal to this
// project; not installed.
#pragma once

namespace plotshow::platform {

// Records grNoLoadMem in the calling thread's current session, if any.
void note_failed_call() noexcept;

// The text that a function giving a name gives when it fails.
char* failed_call_text() noexcept;

inline void failed_call() noexcept { note_failed_call(); }

template <typename Result>
Result failed_call(Result answer) noexcept
{
    note_failed_call();
    return answer;
}

} // namespace plotshow::platform
