/*
 * Reads the front of a regular file through POSIX calls and tells whether a name is taken. Fd owns
 * the descriptor, so it is closed also when a failure is thrown midway.
 */
#include "preview/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "preview/failure.h"
#include "preview/file_system.h"

namespace graflip::preview {

namespace {

// The error number comes in as an argument, so that errno is read before building the message or
// closing the file can change it.
[[noreturn]] void cannot_read(const std::string& path, int error)
{
    fail("cannot read " + path + ": " + std::strerror(error));
}

// Not copyable, since two owners would close the same descriptor twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileFront read_front(const std::string& path, size_t most)
{
    const Fd fd(::open(path.c_str(), O_RDONLY | own_open_flags));
    if (fd.get() < 0) cannot_read(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) cannot_read(path, errno);
    if (S_ISDIR(st.st_mode)) cannot_read(path, EISDIR);
    // Pipes and devices are turned away, since st_size tells nothing useful of how much they would
    // give.
    if (!S_ISREG(st.st_mode)) fail("cannot read " + path + ": not a regular file");

    FileFront front;
    front.size = static_cast<uint64_t>(st.st_size);
    front.bytes.resize(static_cast<size_t>(std::min<uint64_t>(front.size, most)));
    size_t got = 0;
    while (got < front.bytes.size()) {
        // read() may give less than was asked, so the loop goes on behind what it has until the
        // buffer is full.
        const ssize_t n = ::read(fd.get(), front.bytes.data() + got, front.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) cannot_read(path, errno);
        if (n == 0) break;  // the file shrank while being read
        got += static_cast<size_t>(n);
    }
    front.bytes.resize(got);
    return front;
}

bool exists(const std::string& path)
{
    struct stat st {};
    // Only ENOENT counts as absent; a name that cannot be looked up, say for EACCES, counts as
    // there.
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace graflip::preview
