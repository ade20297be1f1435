// The programs' texts: filling them in, the forms they share, and what
// each console and standard error take of them.
//
// fill(): each "%s" and each "%u" of a text is replaced, in turn, by the
// next of the given values; every other character, a lone '%' included,
// stays as it is. A name is never taken as a format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace graflip {

std::string fill(std::string_view text, std::initializer_list<std::string_view> values);

// A size in pixels as the messages give it: "640 x 480".
std::string size_text(int width, int height);

// Names as the messages list them: "a", "a and b", "a, b and c".
std::string list_text(std::span<const std::string> items);

// The shade and block characters as the program's text holds them.
inline constexpr std::string_view light_shade = "\u2591";
inline constexpr std::string_view medium_shade = "\u2592";
inline constexpr std::string_view dark_shade = "\u2593";
inline constexpr std::string_view full_block = "\u2588";

// A line as it goes to standard error, its line end added: ASCII and one
// line whatever the names in it hold, each control character (a byte
// below 0x20, and 0x7F) and each byte of 0x80 and above written as \xHH
// ("A\x0AB").
std::string ascii_line(std::string_view line);

// A line as a note on standard output shows it: one line, each control
// character written as \xHH; other bytes (a name's UTF-8) as they are.
std::string one_line(std::string_view line);

// For a console that does not use UTF-8: the four characters above as their
// code page 437 bytes 0xB0, 0xB1, 0xB2 and 0xDB, every other byte as it is.
std::string to_cp437(std::string_view text);

}  // namespace graflip
