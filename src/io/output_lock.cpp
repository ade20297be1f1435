/*
 * Claims an output file by creating a kernel object whose name is derived from the file's path,
 * and keeps its handle until the destructor closes it. A second claim of the same name fails while
 * the first is held. Only a name already taken answers false: when the claim cannot be made for
 * another reason, the run goes on without one.
 */
#include "io/output_lock.h"

#include "io/paths.h"

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace graflip {

#ifdef _WIN32
OutputClaim::~OutputClaim()
{
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool OutputClaim::claim(const std::string& path)
{
    wchar_t full[4096];
    const DWORD n = GetFullPathNameW(wide(path).c_str(), 4096, full, nullptr);
    if (n == 0 || n >= 4096) return true;
    // A mutex's name may hold no '\' but its namespace's.
    std::wstring name = L"Local\\graflip-output:";
    for (DWORD i = 0; i < n; ++i) name += full[i] == L'\\' ? L'/' : static_cast<wchar_t>(towlower(full[i]));
    if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
    HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!h) return true;
    // CreateMutexW answers a valid handle for an existing mutex too; it is closed here, or this
    // process would keep the other's name alive.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    handle_ = h;
    return true;
}
#elif defined(__linux__)
OutputClaim::~OutputClaim()
{
    if (fd_ >= 0) close(fd_);
}

bool OutputClaim::claim(const std::string& path)
{
    const size_t start = last_part_start(path);
    const std::string folder = start == 0 ? "." : path.substr(0, start);
    struct stat st {};
    // A folder that is not there: creating the file will say so.
    if (stat(folder.c_str(), &st) != 0) return true;
    // The folder's numbers stand in for its spelling: TITLE.SV1 in a folder with device 2049 and
    // inode 77 gives "graflip-output:2049:77:TITLE.SV1", whether reached as out/ or ./out/.
    const std::string key = "graflip-output:" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
                            path.substr(start);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The abstract namespace: a first byte of 0, the rest the name.
    const size_t length = std::min(key.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, key.data(), length);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    // The length covers the leading 0 and the key only; with the whole structure's size the zeros
    // behind the key would belong to the name.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length)) != 0) {
        // Read before close(), which may change errno.
        const bool taken = errno == EADDRINUSE;
        close(fd);
        return !taken;
    }
    fd_ = fd;
    return true;
}
#else
OutputClaim::~OutputClaim() = default;

bool OutputClaim::claim(const std::string&)
{
    return true;
}
#endif

}  // namespace graflip
