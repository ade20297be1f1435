// Whether an output stream could take what was written to it: it is
// flushed, and answers the system's reason when it could not (a closed
// pipe, a full disk), "" when there is none to tell, nothing when it could.
#pragma once

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace graflip {

inline std::optional<std::string> flush_fault(std::ostream& out)
{
    errno = 0;
    out.flush();
    if (out) return std::nullopt;
    const int error = errno;
    return error != 0 ? std::string(std::strerror(error)) : std::string();
}

}  // namespace graflip
