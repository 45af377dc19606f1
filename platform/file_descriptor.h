// A file descriptor owned for the life of the object: closed when it goes.
#pragma once

#include <unistd.h>

namespace plotshow::platform {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; } // -1 when the open failed

private:
    int fd_;
};

} // namespace plotshow::platform
