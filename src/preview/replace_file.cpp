/*
 * Writes the new contents to a temporary file in the target's own folder, then renames that over
 * the target. A write that fails partway therefore leaves the old file's contents alone. Once the
 * temporary file exists, a failed write, close or rename removes it before the error is reported.
 */
#include "preview/replace_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "preview/failure.h"
#include "preview/file_system.h"

namespace graflip::preview {

namespace {

// Keeps the temporary name within a folder entry's 255 bytes.
constexpr size_t kept_name_bytes = 200;

bool write_all(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        // A write may take only part of the bytes, so each pass goes on where the last one
        // stopped.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        if (w == 0) {
            errno = EIO;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

void replace_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const size_t slash = path.find_last_of(path_separators);
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size()).substr(0, kept_name_bytes);
    const std::string prefix = folder + "." + name + "." + std::to_string(::getpid()) + "-";

    std::string temporary;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        temporary = prefix + std::to_string(n) + ".tmp";
        // O_EXCL refuses a name already taken, so the loop tries the next number, 0 to 99.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | own_open_flags, 0666);
        if (fd < 0 && (errno != EEXIST || n == 99))
            fail("cannot write " + path + ": " + std::strerror(errno));
    }

    bool ok = write_all(fd, bytes.data(), bytes.size());
    // Kept now, since close and unlink may change errno.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename_over(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        fail("cannot write " + path + ": " + std::strerror(error));
    }
}

}  // namespace graflip::preview
