/*
 * Wraps the system's file calls, once for Windows and once for POSIX, so that callers see the same
 * answers and errno values on both. Windows failures are translated to errno by
 * failed_with_last_error(). Several calls that change files first ask the shared fault settings
 * whether a test wants them to fail, and writes, renames and links run a test's step once they
 * succeed. Closing, the read and write loops and the choice of temporary names are shared by both
 * systems and build on the wrappers above them.
 */
#include "io/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace graflip {

namespace {

IoFaults faults;
// Made on first use, so that a test may set them before main() runs.
std::function<void()>& write_step()
{
    static std::function<void()> step;
    return step;
}
std::function<void()>& rename_step()
{
    static std::function<void()> step;
    return step;
}

// True when this call is the one a test asked to fail.
bool fault_due(int& countdown)
{
    // A countdown of 3 goes to 2 and 1 while two calls pass, then reaches 0 and the third fails.
    // At 0 it is left alone, so later calls pass again.
    if (countdown == 0 || --countdown > 0) return false;
    errno = ENOSPC;
    return true;
}

// For a rename: the one asked for, and with later_renames every one after.
bool renames_failing = false;
bool rename_fault_due()
{
    if (renames_failing) {
        errno = ENOSPC;
        return true;
    }
    if (!fault_due(faults.rename)) return false;
    // Kept apart from the countdown, which is now 0 and would let the following renames through.
    renames_failing = faults.later_renames;
    return true;
}

// For a removal: the one asked for fails as a disk does.
bool removal_fault_due()
{
    if (!fault_due(faults.remove)) return false;
    // Replaces the ENOSPC that fault_due() has set.
    errno = EIO;
    return true;
}

// The step done: a test may look now.
int stepped(int result, const std::function<void()>& step)
{
    if (result == 0 && step) step();
    return result;
}

}  // namespace

void fail_later(const IoFaults& f)
{
    faults = f;
    // Also ends a lasting rename failure from earlier settings, which would otherwise outlive
    // them.
    renames_failing = false;
}

void after_each_write(std::function<void()> step)
{
    write_step() = std::move(step);
}

void after_each_rename(std::function<void()> step)
{
    rename_step() = std::move(step);
}

#ifdef _WIN32
const std::string_view path_separators = "/\\";

std::string narrow(const wchar_t* utf16)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as the length the count includes the terminating NUL, so 1 is an empty string and 0
    // a failed conversion.
    if (n <= 1) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

std::wstring wide(const std::string& utf8)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

int open_file(const std::string& path, int flags, int mode)
{
    // Of mode only the owner's write bit counts here: 0666 gives a file to read and write, 0444
    // one that is read-only.
    return ::_wopen(wide(path).c_str(), flags | _O_BINARY | _O_NOINHERIT,
                    (mode & 0200) ? (_S_IREAD | _S_IWRITE) : _S_IREAD);
}

FileStatus file_status(int fd)
{
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0) return {};
    return {true, (st.st_mode & _S_IFMT) == _S_IFREG, (st.st_mode & _S_IFMT) == _S_IFDIR,
            static_cast<uint64_t>(st.st_size)};
}

bool exists(const std::string& path)
{
    struct _stat64 st {};
    // An error other than ENOENT, such as a refused access, counts as there, so that a name is not
    // taken for free when nobody could look.
    return _wstat64(wide(path).c_str(), &st) == 0 || errno != ENOENT;
}

bool same_file(const std::string& a, const std::string& b)
{
    const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        // Access 0 asks for no reading or writing, only for the file's attributes;
        // FILE_FLAG_BACKUP_SEMANTICS is needed to open folders as well.
        const HANDLE h = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const bool ok = GetFileInformationByHandle(h, &info) != 0;
        CloseHandle(h);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    // The volume's serial number and both halves of the index identify a file, as device and inode
    // do on POSIX. If either name cannot be opened, the answer is false.
    return identity(a, x) && identity(b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

bool is_directory(const std::string& path)
{
    struct _stat64 st {};
    return _wstat64(wide(path).c_str(), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFDIR;
}

namespace {

// Sets errno for the last Windows error; answers -1.
int failed_with_last_error()
{
    // Callers decide by errno: create_temporary(), for one, tries another name only on EEXIST, so
    // that case must keep its own value.
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_DISK_FULL: errno = ENOSPC; break;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED: errno = EPERM; break;
    default: errno = EIO;
    }
    return -1;
}

// A new file for writing, that may be removed while it is open.
int create_new_file(const std::string& path)
{
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed_with_last_error();
    // From here the descriptor owns the handle, and closing it closes both. Only when no
    // descriptor is made must the handle be closed by hand.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

}  // namespace

int rename_over(const std::string& from, const std::string& to)
{
    // The test's fault comes before the move, so both files are still as they were when it is
    // reported.
    if (rename_fault_due()) return -1;
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return stepped(0, rename_step());
    return failed_with_last_error();
}

int exchange_files(const std::string&, const std::string&)
{
    errno = ENOSYS;
    return -1;
}

int link_file(const std::string& path, const std::string& link)
{
    if (faults.no_links) {
        errno = EPERM;
        return -1;
    }
    if (CreateHardLinkW(wide(link).c_str(), wide(path).c_str(), nullptr)) return stepped(0, rename_step());
    return failed_with_last_error();
}

int remove_file(const std::string& path)
{
    if (removal_fault_due()) return -1;
    return ::_wunlink(wide(path).c_str());
}

size_t last_part_start(std::string_view name)
{
    size_t start = name.find_last_of(path_separators);
    start = start == std::string_view::npos ? 0 : start + 1;
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    // In "C:sunset" no separator is found, and the drive moves the start from 0 to 2. In
    // "C:/out/a" the start is already 7 and stays.
    return drive && start < 2 ? 2 : start;
}
#else
const std::string_view path_separators = "/";

int open_file(const std::string& path, int flags, int mode)
{
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

FileStatus file_status(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return {true, S_ISREG(st.st_mode), S_ISDIR(st.st_mode), static_cast<uint64_t>(st.st_size)};
}

bool exists(const std::string& path)
{
    struct stat st {};
    // As on Windows, only ENOENT means that nothing is there.
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool same_file(const std::string& a, const std::string& b)
{
    struct stat x {}, y {};
    // stat() follows symbolic links, so a link and the file it points to count as the same.
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool is_directory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int rename_over(const std::string& from, const std::string& to)
{
    if (rename_fault_due()) return -1;
    return stepped(std::rename(from.c_str(), to.c_str()), rename_step());
}

int exchange_files(const std::string& a, const std::string& b)
{
    // Asked before the countdown, so that an exchange refused this way does not use up one of the
    // counted renames.
    if (faults.no_exchange) {
        errno = EINVAL;
        return -1;
    }
    if (rename_fault_due()) return -1;
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    return stepped(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), rename_step());
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return -1;
#endif
}

int link_file(const std::string& path, const std::string& link)
{
    if (faults.no_links) {
        errno = EPERM;
        return -1;
    }
    // A link runs the rename step but is not counted by the rename countdown.
    return stepped(::link(path.c_str(), link.c_str()), rename_step());
}

namespace {

int create_new_file(const std::string& path)
{
    // O_EXCL refuses a name that is already there, with EEXIST, so an existing file is never
    // opened and overwritten; create_temporary() relies on that.
    return open_file(path, O_WRONLY | O_CREAT | O_EXCL);
}

}  // namespace

int remove_file(const std::string& path)
{
    if (removal_fault_due()) return -1;
    return ::unlink(path.c_str());
}

size_t last_part_start(std::string_view name)
{
    const size_t slash = name.rfind('/');
    // "pics/sunset" gives 5 and "sunset" gives 0; "out/" gives 4, its length, so its last part is
    // empty.
    return slash == std::string_view::npos ? 0 : slash + 1;
}
#endif

int close_file(int fd)
{
    // The descriptor is really closed even when the failure is a test's, so that it does not leak;
    // errno is set again afterwards because close() may change it.
    if (fault_due(faults.close)) {
        ::close(fd);
        errno = ENOSPC;
        return -1;
    }
    return ::close(fd);
}

bool write_all(int fd, const uint8_t* p, size_t n)
{
    // Writing nothing succeeds and does not use up the countdown.
    if (n > 0 && fault_due(faults.write)) return false;
    while (n > 0) {
#ifdef _WIN32
        // _write takes an unsigned count but answers an int, so larger buffers go in pieces of 1
        // GiB.
        const int w = ::_write(fd, p, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
#else
        const ssize_t w = ::write(fd, p, n);
#endif
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        if (write_step()) write_step()();
        // Without this a write that takes no bytes would be repeated for ever.
        if (w == 0) {
            errno = EIO;
            return false;
        }
        // A short write goes on where it stopped: if 60 of 100 bytes were taken, p moves on by 60
        // and n becomes 40.
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

std::string temporary_name(const std::string& path, int n, std::string_view suffix)
{
    // Keeps the temporary name within a folder entry's 255 bytes.
    constexpr size_t kept_name_bytes = 200;
    const size_t start = last_part_start(path);
    // For "out/TITLE.SV1", process 4711, n 0 and ".tmp" this gives "out/.TITLE.SV1.4711-0.tmp".
    // Staying in the same folder keeps a later rename within one file system.
    return path.substr(0, start) + "." + path.substr(start, kept_name_bytes) + "." +
           std::to_string(::getpid()) + "-" + std::to_string(n) + std::string(suffix);
}

int create_temporary(const std::string& path, std::string_view suffix, std::string& temporary)
{
    for (int n = 0; n < 100; ++n) {
        temporary = temporary_name(path, n, suffix);
        const int fd = create_new_file(temporary);
        // Only a taken name leads to the next n; other errors end the search at once. After 100
        // taken names errno is still EEXIST for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string reason(int error)
{
    return std::strerror(error);
}

long read_some(int fd, uint8_t* out, size_t n)
{
    for (;;) {
#ifdef _WIN32
        const int r = ::_read(fd, out, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
#else
        const ssize_t r = ::read(fd, out, n);
#endif
        if (r < 0 && errno == EINTR) continue;
        // Fewer than n bytes is no error and 0 is the end of the file, so a caller that needs all
        // n must call again.
        return static_cast<long>(r);
    }
}

}  // namespace graflip
