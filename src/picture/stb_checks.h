// Checks on a picture's structure before stb_image decodes it.
//
// The picture readers decode PNG, JPEG, GIF, BMP, TGA and PNM with the
// stb_image of Debian's libstb-dev 2.27 (the Windows build compiles the
// same header), and pictures come from anywhere. That stb has faults that
// hostile files reach: writes past its huffman tables, reads of memory it
// never set, arithmetic overflow, gigabytes allocated for a few bytes of
// file. Its header cannot be changed here, so each kind of picture is
// walked first, as stb would walk it, and what would lead to one of those
// faults, or claims a picture far larger than its data can hold, is
// refused with a reason for the user. Each check says which fault it keeps
// away.
//
// A check answers an empty string when stb may have the bytes, or the
// reason they are refused ("a damaged JPEG (a huffman table of 300
// codes)"). The PNG check may instead hand back a mended copy in `mended`
// (see check_png), which stb then decodes in place of the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace graflip::picture {

// The kind of picture stb will take these bytes for, by the same tests and
// in the same order as stb: "PNG", "BMP", "GIF", "JPEG", "PNM", "TGA", or
// empty for none. The kinds' marks differ in the second byte, so at most
// one test passes.
std::string_view stb_kind(std::span<const uint8_t> bytes);

std::string check_jpeg(std::span<const uint8_t> bytes);
std::string check_png(std::span<const uint8_t> bytes, std::vector<uint8_t>& mended);
std::string check_gif(std::span<const uint8_t> bytes);
std::string check_bmp(std::span<const uint8_t> bytes);
std::string check_tga(std::span<const uint8_t> bytes);
std::string check_pnm(std::span<const uint8_t> bytes);

}  // namespace graflip::picture
