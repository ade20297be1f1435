// A file being written by one run at a time: two runs on one output name
// at once would leave a set mixed of both. Each file of a set is claimed
// by name before its temporary file is made, and the claim goes with the
// process, whichever way it ends; it leaves no file behind. On Linux the
// claim is an abstract socket named after the folder (its device and
// inode) and the file's name; on Windows a named mutex of the file's full
// path, in lower case as its file systems compare names. Elsewhere (the
// web page's in-memory files, which one run uses at a time) nothing is
// claimed.
#pragma once

#include <string>

namespace graflip {

class OutputClaim {
public:
    OutputClaim() = default;
    OutputClaim(const OutputClaim&) = delete;
    OutputClaim& operator=(const OutputClaim&) = delete;
    ~OutputClaim();

    // Claims path; false when another process has it.
    bool claim(const std::string& path);

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#elif defined(__linux__)
    int fd_ = -1;
#endif
};

}  // namespace graflip
