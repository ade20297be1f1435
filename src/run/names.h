// The names a run reads and writes.
//
// Each argument is cut the same way: a directory part (everything up to its
// last '/') is kept whole; the last part ends at its first '.' or after 8
// bytes, whichever comes first, never inside a UTF-8 character. The input
// name is the cut first argument with ".PCX", the output base name the cut
// second argument, the palette file's name that base with ".plt".
// On Windows the directory part ends at the last '/' or '\', or after a
// drive ("C:").
#pragma once

#include <string>
#include <string_view>

namespace graflip {

inline constexpr size_t name_length = 8;

struct Names {
    std::string pcxfl;    // input picture
    std::string bsvfl;    // output base name, no extension
    std::string palette;  // palette file
};

// A first argument of '-' then 'h' or 'H' asks for the help.
bool is_help_switch(std::string_view arg);

std::string cut_name(std::string_view arg);
Names form_names(std::string_view input_arg, std::string_view output_arg);

// The output base name ends up inside the example program's string literals
// and its SHELL line, so it may hold only letters, digits, _ - ~ # @, bytes
// of 0x80 and above, and in its directory part '.' and '/' (on Windows also
// '\' and ':'). The input name reaches comment lines only and may hold
// anything but control characters.
bool input_name_allowed(std::string_view pcxfl);
bool output_name_allowed(std::string_view bsvfl);

// The file to open for a formed input name: the name itself if it exists,
// otherwise the first entry in byte order of its directory that equals its
// last part ignoring ASCII case; the name itself if there is none. On
// Windows, whose file systems ignore case themselves, always the name.
std::string find_input(const std::string& pcxfl);

}  // namespace graflip
