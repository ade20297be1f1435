// What graflip-import's tests share: the fixtures, binary PGM/PPM files
// (the references netpbm and Pillow wrote), a folder of one's own, and the
// three programs run in-process.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "import/picture.h"

namespace graflip::import::test {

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

struct Ran {
    int status;
    std::string out, err;
};

// graflip-import with these arguments (the program's name is put first).
Ran import(const std::vector<std::string>& args);

// graflip on INPUT_BASE to OUTPUT_BASE, answering no to the example
// program, then graflip-preview on OUTPUT_BASE: the screen it shows, or a
// picture of 0 x 0 with the statuses in `why`.
Picture convert_and_preview(const std::string& input_base, const std::string& output_base, std::string& why);

// The whole file.
std::vector<uint8_t> read_file(const std::string& path);

// A picture of w x h, every pixel `rgba`.
Picture filled(int w, int h, std::array<uint8_t, 4> rgba);
// Writes a picture as a binary PPM (its alpha dropped), which
// graflip-import reads like any other input.
void write_ppm(const Picture& picture, const std::string& path);

}  // namespace graflip::import::test
