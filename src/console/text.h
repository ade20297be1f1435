// Filling the program's texts.
//
// Each "%s" and each "%u" of a text is replaced, in turn, by the next of the
// given values; every other character, a lone '%' included, stays as it is.
// A name is never taken as a format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace graflip {

std::string fill(std::string_view text, std::initializer_list<std::string_view> values);

// A 16-bit unsigned count as the text for a "%u".
std::string decimal(uint16_t n);

}  // namespace graflip
