// What the tests of the picture readers share, and graflip-import's tests
// with them: the fixtures (tests/fixtures/import),
// binary PGM/PPM files (the references netpbm and Pillow wrote), whole
// files, and a folder of one's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture.h"

namespace graflip::picture::test {

std::string fixture(const std::string& name);

// A binary PGM or PPM file (maxval 255) as RGBA, alpha 255.
Picture read_pnm(const std::string& path);

// A new empty folder under the system's temporary one, removed with the
// object. Its path holds only characters graflip takes in a name.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// The whole file.
std::vector<uint8_t> read_file(const std::string& path);

}  // namespace graflip::picture::test
