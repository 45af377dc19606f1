// Replacing a file whole: the new contents go to a hidden, unguessable
// name beside the target, which is renamed over it once complete, so the
// target holds either what it held or the whole new file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace plotshow::platform {

// Writes the new contents through write(stream, why) and puts them in
// place. False, with the reason in why, when the temporary file cannot be
// made, a write or the rename fails; the temporary file is then removed.
// Writes past the file size limit fail instead of ending the program.
bool replace_file(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& write,
                  std::string& why);

} // namespace plotshow::platform
