// Large pictures of few bytes, written in the test: PNG files of zeros
// (deflate makes them a thousandth of their pixels), PCX files of runs.
#pragma once

#include <string>

namespace graflip::sizes::test {

// A PNG of width x height of all-zero samples (transparent black where it
// has alpha): `depth` 8 or 16 bits, `colour` a PNG colour type (6 is RGBA,
// 2 RGB, 0 grey), Adam7-interlaced or not.
void write_zeros_png(const std::string& path, int width, int height, int depth, int colour, bool interlaced);

// A PCX of width x height of `bits` bits in `planes` planes, every byte of
// its data 0, in runs of 63.
void write_zeros_pcx(const std::string& path, int width, int height, int bits, int planes);

}  // namespace graflip::sizes::test
