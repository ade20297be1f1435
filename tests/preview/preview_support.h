// Running graflip-preview in-process, and the files it reads, made byte by
// byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A palette file whose entries all differ: entry i is red i % 64, green
// i / 64, blue 63.
std::string numbering_palette(int colours);

// The colours a PNG should show for a palette file's entries: each 6-bit
// level v as the 8-bit (v << 2) | (v >> 4).
std::vector<std::array<uint8_t, 3>> shown_colours(const std::string& palette_file);

}  // namespace graflip::test
