/*
 * Runs create, write, close and rename in that order, skipping the rename once a step has failed,
 * and reports the first error met.
 */
#include "io/replace_file.h"

#include <cerrno>

#include "io/paths.h"
#include "io/temporary_files.h"

namespace graflip {

std::string replace_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary;
    int fd = -1;
    {
        // Created and tracked at once, so that no signal comes between.
        const EndingSignalsHeld held;
        fd = create_temporary(path, ".tmp", temporary);
        if (fd < 0) return reason(errno);
        if (!track_temporary(temporary)) {
            close_file(fd);
            remove_file(temporary);
            return reason(ENAMETOOLONG);
        }
    }

    bool ok = write_all(fd, bytes.data(), bytes.size());
    int error = errno;
    // Closed even after a failed write, whose error is kept; a close can be the first to report
    // lost data.
    if (close_file(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename_over(temporary, path) != 0) {
        ok = false;
        error = errno;
    }
    // Removed before it is forgotten, so that a signal in between still finds it tracked.
    if (!ok) remove_file(temporary);
    forget_temporary(temporary);
    return ok ? std::string() : reason(error);
}

}  // namespace graflip
