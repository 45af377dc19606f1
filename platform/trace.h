// The call trace: one line per call of a public graphics function, written
// to the file named by GRAPHICS_TRACE, or captured in memory by tests.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace plotshow::platform {

// Builds one trace line and writes it when destroyed. Every method is a
// no-op when tracing is off, so untraced calls cost one branch.
class TraceLine {
public:
    explicit TraceLine(const char* name);
    ~TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& arg(long long value);
    TraceLine& arg_string(const char* text);            // C literal, or null
    TraceLine& arg_points(int count, const int* points); // [x0,y0,...], count pairs
    TraceLine& arg_bytes(const char* bytes, int count);  // [b0,b1,...] as unsigned bytes
    TraceLine& arg_record(std::span<const long long> fields); // {a,b,...}
    TraceLine& arg_buffer(const void* buffer);           // null, or buf: never the address
    void result(long long value);                        // " = value"
    void result_string(const char* text);                // " = \"text\""
    void result_record(std::initializer_list<long long> fields); // " = {a,b,...}"
    void result_record(std::span<const long long> fields);

    // Writes the line now, as far as it goes, for a call that will not
    // return because the program ends inside it.
    void finish_early();

private:
    void separator();
    bool active_;
    bool first_arg_ = true;
    bool closed_ = false;
    std::string text_;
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
