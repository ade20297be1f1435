// Putting a file in place whole or not at all.
//
// The bytes go to a new file in the same folder as `path`, named
// ".NAME.PID-N.tmp" and created only if no such file exists, with the
// usual permissions (0666 less the umask). Once every byte is written and
// the file closed, it is renamed over `path`, replacing any file there. On
// any failure the new file is removed and `path` is left as it was; should
// a signal end the process first, it is removed too (temporary_files.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graflip {

// Answers the system's reason on failure, nothing on success.
std::string replace_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace graflip
