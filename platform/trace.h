// The call trace: one line per call of a public graphics function, written
// to the file named by GRAPHICS_TRACE, or captured in memory by tests.
#pragma once

#include <atomic>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "end_signals.h"

namespace plotshow::platform {

namespace trace_detail {
// True while nothing is traced (no trace file, or none usable, and no
// capture), once the file has been looked for: an untraced call reads
// this one flag and does nothing else.
extern constinit std::atomic<bool> tracing_off;
} // namespace trace_detail

// Builds one trace line and writes it when destroyed. While nothing is
// traced the constructor reads one flag and every other method tests one
// member, all inline, so an untraced call costs a few instructions; the
// line's text is made only when the call is traced, so an untraced call
// neither builds nor destroys a string.
class TraceLine {
public:
    explicit TraceLine(const char* name)
    {
        // Every public call begins here: a signal that asked the program
        // to end is answered at the next one.
        end_if_requested();
        if (!trace_detail::tracing_off.load(std::memory_order_relaxed)) [[unlikely]]
            begin(name);
    }
    ~TraceLine()
    {
        if (in_progress_) [[unlikely]]
            end();
    }
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& arg(long long value)
    {
        if (active_) [[unlikely]]
            add_number(value);
        return *this;
    }
    TraceLine& arg_string(const char* text)            // C literal, or null
    {
        if (active_) [[unlikely]]
            add_string(text);
        return *this;
    }
    TraceLine& arg_points(int count, const int* points) // [x0,y0,...], count pairs
    {
        if (active_) [[unlikely]]
            add_points(count, points);
        return *this;
    }
    TraceLine& arg_bytes(const char* bytes, int count)  // [b0,b1,...] as unsigned bytes
    {
        if (active_) [[unlikely]]
            add_bytes(bytes, count);
        return *this;
    }
    TraceLine& arg_record(std::span<const long long> fields) // {a,b,...}
    {
        if (active_) [[unlikely]]
            add_record(fields);
        return *this;
    }
    TraceLine& arg_buffer(const void* buffer)           // null, or buf: never the address
    {
        if (active_) [[unlikely]]
            add_buffer(buffer);
        return *this;
    }
    void result(long long value)                        // " = value"
    {
        if (active_) [[unlikely]]
            close_with_number(value);
    }
    void result_string(const char* text)                // " = \"text\""
    {
        if (active_) [[unlikely]]
            close_with_string(text);
    }
    void result_record(std::initializer_list<long long> fields) // " = {a,b,...}"
    {
        if (active_) [[unlikely]]
            close_with_record(std::span<const long long>(fields.begin(), fields.size()));
    }
    void result_record(std::span<const long long> fields)
    {
        if (active_) [[unlikely]]
            close_with_record(fields);
    }

    // Writes the line now, as far as it goes, for a call that will not
    // return because the program ends inside it.
    void finish_early();

private:
    // The traced path, out of line: starts the line if this call is traced
    // (tracing on, and no call of this thread in progress).
    void begin(const char* name);
    void end();
    void separator();
    void add_number(long long value);
    void add_string(const char* text);
    void add_points(int count, const int* points);
    void add_bytes(const char* bytes, int count);
    void add_record(std::span<const long long> fields);
    void add_buffer(const void* buffer);
    void close_with_number(long long value);
    void close_with_string(const char* text);
    void close_with_record(std::span<const long long> fields);
    void lose_line() noexcept;

    bool active_ = false;      // this call's line is being built
    bool in_progress_ = false; // this call is its thread's call in progress
    bool first_arg_ = true;
    bool closed_ = false;
    // Lives from begin() to end(), that is while in_progress_ is true.
    union {
        std::string text_;
    };
};

// Writes the line of the call in progress, if any, when the program is
// about to end inside it (a window closed while getch waits), so the trace
// keeps it ahead of the lines the exit hooks add.
void trace_end_interrupted_call();

// True when calls are being traced (to a file or to memory).
bool trace_enabled();

// Appends text as a C string literal: quotes, \\ \" \n \t and \xHH. A hex
// digit right after \xHH ends the literal and starts the next ("\x01""A"),
// so the text reads back exactly as C reads it.
void append_c_literal(std::string& out, const char* text);

// Tests: start capturing trace lines in memory (instead of the file), and
// take the lines captured so far.
void trace_capture_begin();
std::vector<std::string> trace_capture_take();
void trace_capture_end();

} // namespace plotshow::platform
