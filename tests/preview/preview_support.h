// Running graflip-preview in-process, and the files it reads, made byte by
// byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/png_read.h"

namespace graflip::test {

struct Previewed {
    int status;
    std::string out;
    std::string err;
};

// graflip-preview with these arguments (the program's name is added).
Previewed run_preview(const std::vector<std::string>& args);

// A BSAVE file: the 7-byte header, then the bytes.
std::string bsave(uint16_t length, std::string_view bytes, uint8_t marker = 0xFD,
                  uint16_t segment = 0xA000, uint16_t offset = 0);

// `count` bytes, byte j being (j % 255) + 1: never 0, so that a loaded byte
// tells apart from memory left untouched.
std::string counting_bytes(size_t count);

// A palette file whose entry i is red i % 64, green i / 64, blue 63, so
// that a pixel's colour tells its colour number (see colour_number()).
std::string numbering_palette(int colours);
int colour_number(const RgbImage& png, int x, int y);

// The 8-bit colour of pixel x, y.
std::vector<int> rgb_at(const RgbImage& png, int x, int y);

// The names in a folder, sorted.
std::vector<std::string> folder_entries(const std::string& folder);

}  // namespace graflip::test
