// stdiostr.h: streams over a C FILE, kept in step with the C library's
// own reads and writes of that FILE.
#ifndef PLOTSHOW_STDIOSTR_H
#define PLOTSHOW_STDIOSTR_H

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>

#include <iostream.h>

// A stream buffer that reads and writes through a FILE.
class stdiobuf : public __gnu_cxx::stdio_sync_filebuf<char> {
public:
    explicit stdiobuf(std::FILE* file) : __gnu_cxx::stdio_sync_filebuf<char>(file), file_(file) {}
    std::FILE* stdiofile() const { return file_; } // the FILE given
private:
    std::FILE* file_;
};

// An input and output stream over a FILE.
class stdiostream : public std::iostream {
public:
    explicit stdiostream(std::FILE* file) : std::iostream(nullptr), buffer_(file) { std::ios::rdbuf(&buffer_); }
    stdiobuf* rdbuf() { return &buffer_; } // the stream's buffer
private:
    stdiobuf buffer_;
};

#endif // PLOTSHOW_STDIOSTR_H
