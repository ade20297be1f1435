#include "io/replace_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include "io/paths.h"

namespace graflip {

std::string replace_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        temporary = temporary_name(path, n, ".tmp");
        fd = open_file(temporary, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && (errno != EEXIST || n == 99)) return std::strerror(errno);
    }

    bool ok = write_all(fd, bytes.data(), bytes.size());
    int error = errno;
    if (close_file(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename_over(temporary, path) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        remove_file(temporary);
        return std::strerror(error);
    }
    return {};
}

}  // namespace graflip
