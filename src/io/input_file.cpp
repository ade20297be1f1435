#include "io/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include "io/paths.h"

namespace graflip {

InputFile::~InputFile()
{
    close();
}

InputFile::Opened InputFile::open(const std::string& path)
{
    close();
#ifdef _WIN32
    // A folder cannot be opened at all; a device (NUL, CON) or a pipe is
    // refused below.
    const int fd = open_file(path, _O_RDONLY);
#else
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused
    // below like every other file that is not a regular one.
    const int fd = open_file(path, O_RDONLY | O_NONBLOCK);
#endif
    if (fd < 0) {
        error_ = errno;
#ifdef _WIN32
        // Windows refuses a folder as access denied; it is a folder.
        if (error_ == EACCES && is_directory(path)) error_ = EISDIR;
#endif
        return error_ == ENOENT ? Opened::missing : Opened::not_readable;
    }
    const FileStatus st = file_status(fd);
    if (!st.ok || !st.regular) {
        error_ = st.ok ? (st.directory ? EISDIR : 0) : errno;
        close_file(fd);
        return Opened::not_readable;
    }
#ifndef _WIN32
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    fd_ = fd;
    path_ = path;
    size_ = st.size;
    forward_at_ = 0;
    forward_end_ = UINT64_MAX;
    buf_ = std::make_unique<uint8_t[]>(buffer_size);
    pos_ = end_ = buf_.get();
    ended_ = failed_ = false;
    return Opened::ok;
}

std::string InputFile::fault() const
{
    return error_ == 0 ? "not a regular file" : reason(error_);
}

void InputFile::close()
{
    if (fd_ >= 0) close_file(fd_);
    fd_ = -1;
}

bool InputFile::refill()
{
    if (ended_ || failed_ || fd_ < 0) return false;
    const uint64_t left = forward_end_ > forward_at_ ? forward_end_ - forward_at_ : 0;
    const long n = left == 0 ? 0 : read_some(fd_, buf_.get(), static_cast<size_t>(std::min<uint64_t>(buffer_size, left)));
    if (n > 0) {
        forward_at_ += static_cast<uint64_t>(n);
        pos_ = buf_.get();
        end_ = buf_.get() + n;
        return true;
    }
    if (n < 0) fail(errno);
    else ended_ = true;
    return false;
}

void InputFile::end_forward_at(uint64_t offset)
{
    forward_end_ = offset;
    // Bytes already buffered beyond it are dropped.
    if (forward_at_ > offset)
        end_ -= std::min<uint64_t>(forward_at_ - offset, static_cast<uint64_t>(end_ - pos_));
}

size_t InputFile::read(uint8_t* out, size_t n)
{
    size_t got = 0;
    while (got < n) {
        const std::span<const uint8_t> here = available();
        if (here.empty()) break;
        const size_t part = std::min(n - got, here.size());
        std::memcpy(out + got, here.data(), part);
        take(part);
        got += part;
    }
    return got;
}

#ifdef _WIN32
// No pread: a seek, the reads, and a seek back to the forward position.
bool InputFile::read_at(uint64_t offset, uint8_t* out, size_t n)
{
    const __int64 here = _lseeki64(fd_, 0, SEEK_CUR);
    if (here < 0 || _lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0) {
        fail(errno);
        return false;
    }
    size_t got = 0;
    while (got < n) {
        const long r = read_some(fd_, out + got, n - got);
        if (r <= 0) {
            if (r < 0) fail(errno);
            break;
        }
        got += static_cast<size_t>(r);
    }
    if (_lseeki64(fd_, here, SEEK_SET) < 0) fail(errno);
    return got == n && !failed_;
}
#else
bool InputFile::read_at(uint64_t offset, uint8_t* out, size_t n)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r < 0) fail(errno);
            return false;
        }
        got += static_cast<size_t>(r);
    }
    return true;
}
#endif

}  // namespace graflip
