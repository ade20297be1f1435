#include "io/file_front.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include "io/paths.h"

namespace graflip {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) close_file(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

FileFront fault(int error)
{
    FileFront f;
    f.fault = std::strerror(error);
    return f;
}

// At most `most` bytes from the front, or none of a larger file when
// `whole` is asked for.
FileFront read_file(const std::string& path, size_t most, bool whole)
{
#ifdef _WIN32
    const Descriptor fd(open_file(path, O_RDONLY));
#else
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused
    // below like every other file that is not a regular one.
    const Descriptor fd(open_file(path, O_RDONLY | O_NONBLOCK));
#endif
    if (fd.get() < 0) return fault(errno);
    const FileStatus st = file_status(fd.get());
    if (!st.ok) return fault(errno);
    if (st.directory) return fault(EISDIR);
    if (!st.regular) {
        FileFront f;
        f.fault = "not a regular file";
        return f;
    }
#ifndef _WIN32
    fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
#endif

    FileFront front;
    front.size = st.size;
    if (whole && front.size > most) return front;
    front.bytes.resize(static_cast<size_t>(std::min<uint64_t>(front.size, most)));
    size_t got = 0;
    while (got < front.bytes.size()) {
        const long n = read_some(fd.get(), front.bytes.data() + got, front.bytes.size() - got);
        if (n < 0) return fault(errno);
        if (n == 0) break;  // the file shrank while being read
        got += static_cast<size_t>(n);
    }
    front.bytes.resize(got);
    return front;
}

}  // namespace

FileFront read_front(const std::string& path, size_t most)
{
    return read_file(path, most, false);
}

FileFront read_whole(const std::string& path, size_t most)
{
    return read_file(path, most, true);
}

}  // namespace graflip
