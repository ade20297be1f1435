#include "run/in_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>

#include "run/wide_path.h"
#endif

namespace graflip {

InFile::~InFile()
{
    close();
}

InFile::Opened InFile::open(const std::string& path)
{
    close();
#ifdef _WIN32
    // Binary: the picture's bytes as they are. A folder cannot be opened at
    // all; a device (NUL, CON) or a pipe is refused below.
    const int fd = ::_wopen(wide_path(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return errno == ENOENT ? Opened::missing : Opened::not_readable;
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        return Opened::not_readable;
    }
#else
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused
    // below like every other file that is not a regular one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Opened::missing : Opened::not_readable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opened::not_readable;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    fd_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
    buf_ = std::make_unique<uint8_t[]>(buffer_size);
    pos_ = end_ = 0;
    ended_ = failed_ = false;
    return Opened::ok;
}

void InFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool InFile::fill_buffer()
{
    if (ended_ || failed_ || fd_ < 0) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buf_.get(), buffer_size);
        if (n > 0) {
            pos_ = 0;
            end_ = static_cast<size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        else ended_ = true;
        return false;
    }
}

size_t InFile::read(uint8_t* out, size_t n)
{
    size_t got = 0;
    while (got < n) {
        if (pos_ == end_ && !fill_buffer()) break;
        const size_t take = std::min(n - got, end_ - pos_);
        std::memcpy(out + got, buf_.get() + pos_, take);
        pos_ += take;
        got += take;
    }
    return got;
}

#ifdef _WIN32
// No pread: a seek, the reads, and a seek back to the forward position.
bool InFile::read_at(uint64_t offset, uint8_t* out, size_t n)
{
    const __int64 here = _lseeki64(fd_, 0, SEEK_CUR);
    if (here < 0 || _lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0) {
        failed_ = true;
        return false;
    }
    size_t got = 0;
    while (got < n) {
        const int r = ::_read(fd_, out + got, static_cast<unsigned>(std::min<size_t>(n - got, buffer_size)));
        if (r <= 0) {
            if (r < 0) failed_ = true;
            break;
        }
        got += static_cast<size_t>(r);
    }
    if (_lseeki64(fd_, here, SEEK_SET) < 0) failed_ = true;
    return got == n && !failed_;
}
#else
bool InFile::read_at(uint64_t offset, uint8_t* out, size_t n)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r < 0) failed_ = true;
            return false;
        }
        got += static_cast<size_t>(r);
    }
    return true;
}
#endif

}  // namespace graflip
