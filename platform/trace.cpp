#include "trace.h"

#include "graphics_state.h"
#include "never_destroyed.h"
#include "output_file.h"
#include "write_signals.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace plotshow::platform {

// Constant-initialised and trivially destroyed, so it needs no guard and
// outlives the exit hooks. It starts false, so the first call looks for
// the trace file.
constinit std::atomic<bool> trace_detail::tracing_off{false};

namespace {

using trace_detail::tracing_off;

// Where trace lines go. The file is opened on the first traced call and
// emptied then, so a trace holds one run; each line goes out in one write
// of its own, so the file is complete however the program ends, and the
// sink is never destroyed, so calls made from exit hooks are traced too.
// The sessions of several threads share it: lines are written whole under
// the lock, in the order their calls end.
struct TraceSink {
    std::atomic<bool> file_checked{false};
    std::atomic<int> fd{-1};
    std::string file_path;
    std::mutex lock;
    off_t whole_lines_bytes = 0; // what the file holds of complete lines
    std::string out;             // the line being written, with its newline
    std::atomic<bool> capturing{false};
    std::vector<std::string> captured;

    // Every public call asks, so the answer once known costs one load.
    void open_file_once()
    {
        if (file_checked.load(std::memory_order_acquire))
            return;
        const std::lock_guard held(lock);
        if (file_checked.load(std::memory_order_relaxed))
            return;
        open_file();
        file_checked.store(true, std::memory_order_release);
    }

    void open_file()
    {
        const char* path = std::getenv("GRAPHICS_TRACE");
        if (path == nullptr || *path == '\0')
            return;
        file_path = path;
        std::string why;
        fd = open_output_file(path, why);
        if (fd < 0)
            std::fprintf(stderr, "graphics: cannot open trace file %s: %s; calls are not traced\n", path,
                         why.c_str());
    }

    bool enabled()
    {
        open_file_once();
        const bool on = capturing || fd >= 0;
        if (!on)
            tracing_off.store(true, std::memory_order_relaxed);
        return on;
    }

    // A line that cannot be built for want of memory ends the trace with
    // one line, as a full disk does, rather than leave a line out unsaid.
    void stop_for_memory() noexcept
    {
        const std::lock_guard held(lock);
        if (fd < 0)
            return;
        std::fprintf(stderr, "graphics: no memory for the trace file %s; calls are no longer traced\n",
                     file_path.c_str());
        close(fd);
        fd = -1;
        tracing_off.store(!capturing, std::memory_order_relaxed);
    }

    void write(const std::string& line)
    {
        const std::lock_guard held(lock);
        if (capturing) {
            captured.push_back(line);
            return;
        }
        if (fd < 0)
            return;
        out = line;
        out += '\n';
        bool written = false;
        int reason = 0;
        {
            const WriteSignalsHeld signals_held;
            written = write_whole(fd, out.data(), out.size());
            reason = errno;
        }
        if (written) {
            whole_lines_bytes += static_cast<off_t>(out.size());
            return;
        }
        // A full disk says so once, and tracing stops rather than leave
        // lines silently missing. A file keeps its whole lines only: the
        // file that was opened is cut back, whatever its name means now.
        // A pipe cannot be cut back, and that call fails harmlessly.
        std::fprintf(stderr, "graphics: cannot write trace file %s: %s; calls are no longer traced\n",
                     file_path.c_str(), std::strerror(reason));
        static_cast<void>(ftruncate(fd, whole_lines_bytes));
        close(fd);
        fd = -1;
        tracing_off.store(!capturing, std::memory_order_relaxed);
    }
};

// The call of this thread in progress: public calls never nest within a
// thread, and each thread's calls are its own.
thread_local TraceLine* call_in_progress = nullptr;

TraceSink& sink()
{
    static NeverDestroyed<TraceSink> the_sink;
    return the_sink.get();
}

void append_number(std::string& out, long long value) { out += std::to_string(value); }

} // namespace

bool trace_enabled()
{
    if (tracing_off.load(std::memory_order_relaxed))
        return false;
    return sink().enabled();
}

void append_c_literal(std::string& out, const char* text)
{
    if (text == nullptr) {
        out += "null";
        return;
    }
    out += '"';
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned char c = *p;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c > 0x7E) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
                // A hex escape takes every hex digit after it, so a digit
                // that follows starts a new literal, which C joins on.
                if (std::isxdigit(p[1]) != 0)
                    out += "\"\"";
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// A public call made while another is in progress (a console companion
// reading its key through getch) is part of the outer call and adds no
// line of its own.
void TraceLine::begin(const char* name)
try {
    if (call_in_progress != nullptr || !trace_enabled())
        return;
    // The line is built apart and moved in, so a failure to allocate
    // leaves nothing to undo.
    std::string line;
    // Calls of a session after the process's first carry its number, so a
    // trace of several sessions tells them apart; a lone session's lines
    // are plain.
    const int session = state().number;
    if (session > 1) {
        line = '[';
        append_number(line, session);
        line += "] ";
    }
    line += name;
    line += '(';
    std::construct_at(&text_, std::move(line));
    active_ = true;
    in_progress_ = true;
    call_in_progress = this;
} catch (const std::bad_alloc&) {
    sink().stop_for_memory();
}

void TraceLine::end()
{
    in_progress_ = false;
    if (call_in_progress == this)
        call_in_progress = nullptr;
    finish_early();
    std::destroy_at(&text_);
}

void TraceLine::finish_early()
{
    if (!active_)
        return;
    active_ = false;
    try {
        if (!closed_)
            text_ += ')';
        sink().write(text_);
    } catch (const std::bad_alloc&) {
        sink().stop_for_memory();
    }
}

// The line of a call whose text cannot grow for want of memory is not
// written; the trace ends there.
void TraceLine::lose_line() noexcept
{
    active_ = false;
    sink().stop_for_memory();
}

void trace_end_interrupted_call()
{
    TraceLine* line = call_in_progress;
    call_in_progress = nullptr;
    if (line != nullptr)
        line->finish_early();
}

void TraceLine::separator()
{
    if (!first_arg_)
        text_ += ',';
    first_arg_ = false;
}

void TraceLine::add_number(long long value)
try {
    separator();
    append_number(text_, value);
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::add_string(const char* text)
try {
    separator();
    append_c_literal(text_, text);
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::add_points(int count, const int* points)
try {
    separator();
    if (points == nullptr) {
        text_ += "null";
        return;
    }
    text_ += '[';
    for (long long i = 0; i < 2LL * count; ++i) {
        if (i > 0)
            text_ += ',';
        append_number(text_, points[i]);
    }
    text_ += ']';
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::add_bytes(const char* bytes, int count)
try {
    separator();
    if (bytes == nullptr) {
        text_ += "null";
        return;
    }
    text_ += '[';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text_ += ',';
        append_number(text_, static_cast<unsigned char>(bytes[i]));
    }
    text_ += ']';
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::add_buffer(const void* buffer)
try {
    separator();
    // Addresses differ from run to run; traces must not.
    text_ += buffer == nullptr ? "null" : "buf";
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::close_with_number(long long value)
try {
    text_ += ") = ";
    append_number(text_, value);
    closed_ = true;
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::close_with_string(const char* text)
try {
    text_ += ") = ";
    append_c_literal(text_, text);
    closed_ = true;
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::add_record(std::span<const long long> fields)
try {
    separator();
    text_ += '{';
    bool first = true;
    for (long long f : fields) {
        if (!first)
            text_ += ',';
        first = false;
        append_number(text_, f);
    }
    text_ += '}';
} catch (const std::bad_alloc&) {
    lose_line();
}

void TraceLine::close_with_record(std::span<const long long> fields)
try {
    text_ += ") = {";
    bool first = true;
    for (long long f : fields) {
        if (!first)
            text_ += ',';
        first = false;
        append_number(text_, f);
    }
    text_ += '}';
    closed_ = true;
} catch (const std::bad_alloc&) {
    lose_line();
}

void trace_capture_begin()
{
    const std::lock_guard held(sink().lock);
    sink().capturing = true;
    tracing_off.store(false, std::memory_order_relaxed);
    sink().captured.clear();
}

std::vector<std::string> trace_capture_take()
{
    const std::lock_guard held(sink().lock);
    std::vector<std::string> out;
    out.swap(sink().captured);
    return out;
}

void trace_capture_end()
{
    const std::lock_guard held(sink().lock);
    sink().capturing = false;
    sink().captured.clear();
    tracing_off.store(false, std::memory_order_relaxed); // asked again at the next call
}

} // namespace plotshow::platform
