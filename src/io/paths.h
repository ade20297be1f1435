// Files by name, the same way for every program on every system.
//
// Names are UTF-8 everywhere. On Windows they are opened through the UTF-16
// calls, so any name Windows can hold works, and files are opened in binary
// (their bytes as they are); everywhere they are kept from programs the
// process starts. On POSIX '/' separates folders; on Windows '\' does too,
// and a drive ("C:") may begin a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace graflip {

// open() with these flags (O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, ...):
// a descriptor, or -1 with errno set.
int open_file(const std::string& path, int flags, int mode = 0666);
int close_file(int fd);

struct FileStatus {
    bool ok = false;  // false: fstat failed, errno set
    bool regular = false;
    bool directory = false;
    uint64_t size = 0;
};
FileStatus file_status(int fd);

// Writes all n bytes, retrying after a signal; false with errno set.
bool write_all(int fd, const uint8_t* p, size_t n);
// Reads up to n bytes, retrying after a signal: the count, or -1.
long read_some(int fd, uint8_t* out, size_t n);

// True when something of that name is there, of any type.
bool exists(const std::string& path);
// True when both names are there and name one and the same file.
bool same_file(const std::string& a, const std::string& b);
bool is_directory(const std::string& path);
// Renames from to to, replacing a file of that name (which rename() does
// not do on Windows): 0, or -1 with errno set.
int rename_over(const std::string& from, const std::string& to);
// Swaps two files' names in one step, both being there: 0, or -1 with
// errno set, EINVAL or ENOSYS where the system or the file system cannot
// (only Linux's renameat2 can, on most of its file systems).
int exchange_files(const std::string& a, const std::string& b);
// Gives the file `path` a second name, `link` (a hard link): 0, or -1 with
// errno set, EPERM where the file system has no hard links (vfat).
int link_file(const std::string& path, const std::string& link);
int remove_file(const std::string& path);

// What separates a folder from a name, and where a path's last part begins:
// after its last separator (or its drive, on Windows).
extern const std::string_view path_separators;
size_t last_part_start(std::string_view path);

// A name for a temporary file beside path, in its folder: ".NAME.PID-N" and
// the suffix, the name kept within a folder entry's 255 bytes.
std::string temporary_name(const std::string& path, int n, std::string_view suffix);

// Creates a new temporary file beside path, named as temporary_name() says
// with the first n that is free: its descriptor (temporary holds its name),
// or -1 with errno set. On Windows it is opened so that it can be removed
// while open (see temporary_files.h).
int create_temporary(const std::string& path, std::string_view suffix, std::string& temporary);

// The system's reason for errno, as text.
std::string reason(int error);

// Seams for tests. The n-th write, close or rename (an exchange of names
// counting as one) from now on (counting from 1; 0 for none) fails as on a
// full disk, with ENOSPC (with later_renames too, every rename after it);
// with no_exchange every exchange of names fails with EINVAL, and with
// no_links every hard link with EPERM, as on file systems without them.
struct IoFaults {
    int write = 0;
    int close = 0;
    int rename = 0;
    bool no_exchange = false;
    bool no_links = false;
    bool later_renames = false;
    int remove = 0;  // the n-th removal fails (EIO)
};
void fail_later(const IoFaults& faults);
// Called after each write, and after each rename or link that succeeds, so
// that a test can look at the files between the steps (or stop there);
// none when empty.
void after_each_write(std::function<void()> step);
void after_each_rename(std::function<void()> step);

#ifdef _WIN32
std::string narrow(const wchar_t* utf16);
std::wstring wide(const std::string& utf8);
#endif

}  // namespace graflip
