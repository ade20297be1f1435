// Reading the front of a file: at most `most` bytes from offset 0, and the
// file's whole size, so that a caller can tell a short file, one of the
// right size and one with bytes to spare apart; or a whole file that is
// not too large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graflip {

struct FileFront {
    std::vector<uint8_t> bytes;  // min(size, most) bytes, fewer if the file shrank
    uint64_t size = 0;           // the whole file
    std::string fault;           // why it could not be read; empty when it was
};

// A file that cannot be opened or read, or is not a regular file, answers
// its fault: the system's reason, or "not a regular file".
FileFront read_front(const std::string& path, size_t most);

// The whole file, when it holds at most `most` bytes; of a larger one
// nothing is read (no bytes, and its size), for the caller to refuse.
FileFront read_whole(const std::string& path, size_t most);

}  // namespace graflip
