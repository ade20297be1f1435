#include "io/replace_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "io/paths.h"

namespace graflip {

namespace {

// Keeps the temporary name within a folder entry's 255 bytes.
constexpr size_t kept_name_bytes = 200;

}  // namespace

std::string replace_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const size_t start = last_part_start(path);
    const std::string folder = path.substr(0, start);
    const std::string name = path.substr(start).substr(0, kept_name_bytes);
    const std::string prefix = folder + "." + name + "." + std::to_string(::getpid()) + "-";

    std::string temporary;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        temporary = prefix + std::to_string(n) + ".tmp";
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
