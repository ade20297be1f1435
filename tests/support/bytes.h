// Little-endian 16-bit words in byte strings, as PCX and BSAVE files hold
// them: the one place the tests read or write such a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace graflip::test {

// The word at `at`, taken as signed (PCX fields are).
inline int16_t word_at(std::string_view bytes, size_t at)
{
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
}

// The two bytes of a word, low byte first.
inline std::string word_bytes(uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// bytes with the word at `at` replaced.
inline std::string with_word(std::string bytes, size_t at, uint16_t value)
{
    bytes.replace(at, 2, word_bytes(value));
    return bytes;
}

// bytes with the byte at `at` replaced.
inline std::string with_byte(std::string bytes, size_t at, uint8_t value)
{
    bytes.replace(at, 1, 1, static_cast<char>(value));
    return bytes;
}

}  // namespace graflip::test
