// Replacing a file whole: the new contents go to a hidden, unguessable
// name beside the target, which is renamed over it once complete, so the
// target holds either what it held or the whole new file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace plotshow::platform {

// Writes the new contents through write(stream, why) and puts them in
// place. A symbolic link is followed (resolve_final_links) and the file it
// leads to is replaced, so the link stays; the new file keeps the old
// one's permissions, and its owner and group where this process may give
// them. A device, a FIFO or a socket is written through instead. False,
// with the reason in why, when the temporary file cannot be made, a write
// or the rename fails; the temporary file is then removed, also when the
// program ends meanwhile by exit or by a signal that ends it by default
// (TemporaryFileWatch). Writes past the file size limit fail instead of
// ending the program.
bool replace_file(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                  std::string& why);

} // namespace plotshow::platform
