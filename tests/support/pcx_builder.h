// PCX files made in the test itself, one field at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace graflip::test {

struct PcxFields {
    uint8_t manufacturer = 10;
    uint8_t version = 5;
    uint8_t encoding = 1;
    uint8_t bits_per_pixel = 1;
    int16_t xmin = 0, ymin = 0, xmax = 639, ymax = 479;
    std::array<uint8_t, 48> colormap{};
    uint8_t nplanes = 4;
    int16_t bytes_per_line = 80;

    static PcxFields colours_16(int width, int height);
    static PcxFields colours_256(int width, int height);
};

// The 128 header bytes.
std::string pcx_header(const PcxFields& f);

// Run-length packets for raw bytes: runs where bytes repeat, literals where
// they can be, every byte of 0xC0 and above as a run of one.
std::string rle_encode(std::string_view raw);

// The trailing colour table of a 256-colour file: 12, then 768 bytes.
std::string colour_table(const std::array<uint8_t, 768>& table);

// n bytes counting up from `first`, kept below 0xC0 so that each is a literal.
std::string literal_bytes(size_t n, int first = 0);

}  // namespace graflip::test
