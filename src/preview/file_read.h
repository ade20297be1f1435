// Reading the front of an input file: at most `most` bytes from offset 0,
// and the file's whole size, so that a caller can tell a short file, one of
// the right size and one with bytes to spare apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graflip::preview {

struct FileFront {
    std::vector<uint8_t> bytes;  // min(size, most) bytes
    uint64_t size = 0;           // the whole file
};

// Fails with "cannot read PATH: reason" when the file cannot be opened or
// read, or is not a regular file.
FileFront read_front(const std::string& path, size_t most);

// True when something of that name is there (of any type).
bool exists(const std::string& path);

}  // namespace graflip::preview
