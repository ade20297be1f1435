// What graflip-import's tests share: the picture tests' helpers (the
// fixtures, PGM/PPM references, files, a folder of one's own), the three
// programs run in-process, and pictures of one colour written as PPM.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "picture/picture.h"
#include "picture/picture_support.h"

namespace graflip::import::test {

using picture::Picture;
using picture::test::TempDir;
using picture::test::fixture;
using picture::test::read_file;
using picture::test::read_pnm;

struct Ran {
    int status;
    std::string out, err;
};

// graflip-import with these arguments (the program's name is put first).
Ran import(const std::vector<std::string>& args);

// graflip on INPUT_BASE to OUTPUT_BASE, answering `keys` (none: no) to
// the example program, then graflip-preview on OUTPUT_BASE, both told
// `screen` (--screen=N) where it is given: the screen it shows, or a
// picture of 0 x 0 with the statuses in `why`.
Picture convert_and_preview(const std::string& input_base, const std::string& output_base, std::string& why,
                            const std::string& screen = "", const std::string& keys = "");

// A 6-bit level as the screen shows it, in 8 bits.
Rgb wide(Dac d);

// The screen shows `picture` where graflip places it (centred by whole
// lines of bytes, the left margin rounded up, the top one down),
// transparent pixels and everything round it in `border`: the first
// pixels that differ, or nothing.
std::string screen_differences(const Picture& screen, const ScreenMode& mode, const Picture& picture, Rgb border);

// A picture of w x h, every pixel `rgba`.
Picture filled(int w, int h, std::array<uint8_t, 4> rgba);
// Writes a picture as a binary PPM (its alpha dropped), which
// graflip-import reads like any other input.
void write_ppm(const Picture& picture, const std::string& path);

}  // namespace graflip::import::test
