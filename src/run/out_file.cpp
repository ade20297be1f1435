/*
 * Collects output in a 64 KiB buffer and hands it to the system when full or on close(). Callers
 * must call close() to learn whether the last bytes arrived, since the destructor drops that
 * result.
 */
#include "run/out_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>

#include "run/wide_path.h"
#endif

namespace graflip {

OutFile::OutFile(Console& con, const std::string& path, Error if_not_created)
    : con_(con), buf_(std::make_unique<uint8_t[]>(buffer_size))
{
#ifdef _WIN32
    // Binary: the files keep their exact bytes, CR LF only where written.
    fd_ = ::_wopen(wide_path(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
#else
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
#endif
    if (fd_ < 0) err(con_, if_not_created);
}

OutFile::~OutFile()
{
    if (fd_ < 0) return;
    write_all(buf_.get(), used_);  // unwinding: as much as will go, quietly
    ::close(fd_);
}

bool OutFile::write_all(const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd_, p, n);
        if (w < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void OutFile::drain()
{
    const size_t n = used_;
    // Emptied first: if err() throws, the destructor finds nothing to write again.
    used_ = 0;
    if (!write_all(buf_.get(), n)) err(con_, Error::write_failed);
}

void OutFile::zeros(size_t n)
{
    while (n > 0) {
        if (used_ == buffer_size) drain();
        const size_t take = std::min(n, buffer_size - used_);
        std::memset(buf_.get() + used_, 0, take);
        used_ += take;
        n -= take;
    }
}

void OutFile::write(std::string_view bytes)
{
    for (const char c : bytes) put(static_cast<uint8_t>(c));
}

void OutFile::close()
{
    if (fd_ < 0) return;
    drain();
    const int fd = fd_;
    // Marked closed before the result is known, so the destructor does not close the descriptor a
    // second time when err() throws.
    fd_ = -1;
    if (::close(fd) != 0) err(con_, Error::write_failed);
}

}  // namespace graflip
