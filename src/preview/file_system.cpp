/*
 * Holds the open flags, path separators and renaming for Windows and for POSIX systems, one set
 * chosen when compiling. Callers read errno after a failed rename on either.
 */
#include "preview/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace graflip::preview {

#ifdef _WIN32
const int own_open_flags = _O_BINARY | _O_NOINHERIT;
const char* const path_separators = "/\\:";

int rename_over(const char* from, const char* to)
{
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING)) return 0;
    // MoveFileExA reports through GetLastError(), so its code is turned into the nearest errno
    // value; those not listed become EIO.
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
    case ERROR_DISK_FULL: errno = ENOSPC; break;
    default: errno = EIO;
    }
    return -1;
}
#else
const int own_open_flags = O_CLOEXEC;
const char* const path_separators = "/";

int rename_over(const char* from, const char* to)
{
    return std::rename(from, to);
}
#endif

}  // namespace graflip::preview
