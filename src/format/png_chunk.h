// A PNG file's chunk, as graflip-preview writes its pictures and
// graflip-import's PNG check writes the copy it mends:
//
//   4 bytes  the data's length
//   4 bytes  the type, four ASCII letters
//   n bytes  the data
//   4 bytes  the CRC-32 of type and data
//
// with every number big-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace graflip {

// Appends v as a PNG's numbers are written: 4 bytes, big-endian.
void put_png_number(std::vector<uint8_t>& out, uint32_t v);

// Appends the chunk of that type holding `data`.
void put_png_chunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data);

}  // namespace graflip
