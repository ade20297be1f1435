// The palette file, which the palette loader HUEUP reads to set the
// display adapter's colours.
//
//   offset  size         content
//   0       1            N, the last entry's number: 1, 3, 15 or 255
//   1       3 x (N + 1)  entries 0..N: red, green, blue, each 0..63
//
// 7 bytes for 2 colours, 13 for 4, 49 for 16, 769 for 256: a screen's
// number of colours. The entries are the 6-bit levels the VGA's colour
// table (the DAC) takes: the picture's 8-bit components shifted right by
// two.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace graflip {

using Dac = std::array<uint8_t, 3>;  // red, green, blue, each 0..63
using Rgb = std::array<uint8_t, 3>;  // a picture's red, green, blue, each 0..255

// What a palette file's name ends with, after the output name.
inline constexpr std::string_view palette_extension = ".plt";

inline constexpr size_t palette_file_size(size_t colours) { return 1 + 3 * colours; }

// An 8-bit component as the palette file's 6-bit level: its top 6 bits,
// shifted right by two, as the palette file has always been made, so that a
// picture gives the same file as ever. This differs on purpose from the
// colour step of graflip-import and graflip-sprites, which rounds to the
// nearest level (picture/colour/nearest_level.h): it chooses new colours,
// where this keeps the picture's own.
inline constexpr uint8_t dac_level(uint8_t component) { return static_cast<uint8_t>(component >> 2); }
// A 6-bit level as the 8-bit component a picture shows: 0 -> 0, 63 -> 255.
inline constexpr uint8_t expand_level(uint8_t level) { return static_cast<uint8_t>(level << 2 | level >> 4); }

// The entry the DAC takes for the 8-bit red, green and blue at rgb.
inline constexpr Dac dac_of_rgb(const uint8_t* rgb) { return {dac_level(rgb[0]), dac_level(rgb[1]), dac_level(rgb[2])}; }

// The entries of 8-bit red, green, blue triples, 3 bytes an entry.
std::vector<Dac> dac_entries(std::span<const uint8_t> components);

// The numbers of entries a palette file may hold.
inline constexpr size_t palette_file_entries[] = {2, 4, 16, 256};

// The file for 2, 4, 16 or 256 entries of 8-bit red, green, blue (3 bytes
// an entry).
std::vector<uint8_t> palette_file_bytes(std::span<const uint8_t> components);

// Why a file of this many bytes cannot be a palette file (not 7, 13, 49 or
// 769 of them); empty when it can.
std::string palette_file_size_fault(uint64_t size);

// The entries of a palette file's bytes, each level taken as the DAC keeps
// it (its low 6 bits). Empty, with `fault` saying why, when the bytes are
// not a palette file: not 7, 13, 49 or 769 of them, or a first byte that
// does not match their number.
std::vector<Dac> parse_palette_file(std::span<const uint8_t> bytes, std::string& fault);

}  // namespace graflip
