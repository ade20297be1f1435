// What the command lines of graflip-preview, graflip-import and
// graflip-sprites share.
#pragma once

#include <optional>
#include <string_view>

#include "format/palette_file.h"

namespace graflip {

// The value after "NAME=" in arg, when arg is that option.
std::optional<std::string_view> value_of(std::string_view arg, std::string_view name);

// A colour as --border and --key take it: RRGGBB or #RRGGBB in
// hexadecimal, 8 bits a component.
std::optional<Rgb> parse_rgb(std::string_view text);

}  // namespace graflip
