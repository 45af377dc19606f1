// Opening a file that the platform writes by a name the user gave (the
// trace file), the way careful tools open files in folders shared with
// other users.
#pragma once

#include <cstddef>
#include <string>

namespace plotshow::platform {

// Opens path for writing and empties it when it is a regular file. The
// descriptor is not inherited by programs started later (close-on-exec).
// A symbolic link as the last part of the name is followed unless it lies
// in a sticky world-writable folder and belongs to neither this user nor
// the folder's owner; a regular file there with such an owner is refused
// too. A FIFO that no process reads fails at once instead of waiting for
// a reader; once open, writes block as usual. Returns the descriptor, or
// -1 with the reason in why.
int open_output_file(const char* path, std::string& why);

// The name of what path leads to when its last part is a symbolic link
// (or a chain of them), so that the file itself can be replaced and the
// link kept; path itself when it is no link. What the last link names need
// not exist. A relative link is read from the folder that holds it. A link
// that open_output_file would not follow is refused, as is a chain of more
// than 40 links; false with the reason in why.
bool resolve_final_links(const std::string& path, std::string& resolved, std::string& why);

// Writes all of data to fd, going on after partial writes and
// interruptions. False, with errno set, when a write fails.
bool write_whole(int fd, const char* data, std::size_t size);

} // namespace plotshow::platform
