// What graflip-sprites' tests share: sheets written as RGBA PNG files, the
// program run in-process, and its files read back: the BSAVE file's
// arrays decoded by the GET layout, the palette, the CONST lines.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "picture/picture.h"

namespace graflip::sprites::test {

struct Ran {
    int status;
    std::string out, err;
};

// graflip-sprites with these arguments (the program's name is put first).
Ran sprites(const std::vector<std::string>& args);

// A sheet as an RGBA PNG file.
void write_png(const picture::Picture& sheet, const std::string& path);

// The whole file; empty when it cannot be read.
std::vector<uint8_t> bytes_of(const std::string& path);

// An array read back by the layout that GET writes.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;  // each pixel's colour (in four planes: bit p from plane p)
    size_t bytes = 0;             // the array's size, padded to an even one
    std::string fault;            // not empty when the array does not hold together
};
Decoded decode_array(const ScreenMode& mode, const std::vector<uint8_t>& data, size_t element);

// The data of a BSAVE file behind its header, which must be A000:0000 and
// the data's length; empty, with the fault in `why`, otherwise.
std::vector<uint8_t> bsave_data(const std::vector<uint8_t>& file, std::string& why);

// The entries of a palette file.
std::vector<Dac> palette_of(const std::string& path);

// The CONST names of the example program and their values (SPR3 -> 412,
// FRM2X -> 5).
std::map<std::string, long> consts_of(const std::string& program);

// A picture of w x h, every pixel transparent black.
picture::Picture blank(int w, int h);
void set_pixel(picture::Picture& p, int x, int y, std::array<uint8_t, 4> rgba);

// A pixel's 6-bit colour.
Dac level_of(const uint8_t* rgba);

// Whether `text` holds `part`.
inline bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace graflip::sprites::test
