// Numbers in hexadecimal as the programs' messages write them: upper-case
// digits, with 0x in front of a byte or a word ("the byte 0xC3", "segment
// 0xA000"). Here, below every layer that writes a message, names included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace graflip {

// The lowest `digits` hexadecimal digits of value.
inline std::string hex_digits(unsigned value, int digits)
{
    static constexpr char digit[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (size_t i = text.size(); i-- > 0; value >>= 4) text[i] = digit[value & 15];
    return text;
}

inline std::string hex_byte(uint8_t value)
{
    return "0x" + hex_digits(value, 2);
}

inline std::string hex_word(uint16_t value)
{
    return "0x" + hex_digits(value, 4);
}

}  // namespace graflip
