// The names a conversion reads and writes.
//
// Each argument is cut the same way: a folder in front (everything up to
// its last separator, see paths.h) is kept whole; the last part ends at
// its first '.' or after 8 bytes, whichever comes first, never inside a
// UTF-8 character, as DOS names have at most 8 characters before the
// extension. The input is the cut first argument with ".PCX", the output
// base the cut second argument, the palette file that base with ".plt".
// An output argument that ends in a separator, or names a folder that is
// there, names that folder: the output base is the input's cut base in it
// (graflip pics/sunset out/ writes out/sunset.SV1 and the rest).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graflip {

inline constexpr size_t dos_name_length = 8;

struct Names {
    std::string input;        // the input picture
    std::string output_base;  // the output base name, no extension
    std::string palette;      // the palette file
};

std::string cut_name(std::string_view arg);
Names form_names(std::string_view input_arg, std::string_view output_arg);

// A name without the extension of its last part (after its last '.'):
// pics/my.drawing.v2 gives pics/my.drawing.
std::string without_extension(std::string_view name);

// True when the last part of name has that extension, ignoring ASCII
// case: has_extension("out/Title.PNG", "png").
bool has_extension(std::string_view name, std::string_view extension);

// The input's long name, for a disk with long names where the cut one
// finds no file: the argument whole, the extension of its last part (after
// its last '.') replaced by .PCX, or .PCX added (LANDSCAPE gives
// LANDSCAPE.PCX, my.drawing.v2 gives my.drawing.PCX).
std::string long_input_name(std::string_view input_arg);

// A name that DOS and QBasic take, like `name` (a last part without its
// extension): its ASCII letters, digits and _ - ~ # @, at most 8 of them;
// "PICTURE" when none is left, and a DOS device's name made another
// ("CON" gives "CON_").
std::string dos_name_like(std::string_view name);

// When an output argument names a folder (it ends in a separator, or is a
// folder that is there): `name` in that folder ("out" or "out/" with
// "sunset" give "out/sunset"; a drive alone is its current folder, "C:"
// gives "C:sunset"). Otherwise nothing. graflip, graflip-import and
// graflip-sprites all take an output folder so.
std::optional<std::string> in_output_folder(std::string_view output_arg, std::string_view name);

// The files of a set of `files` under one base, as graflip-sprites names
// its arrays: one is base + extension; several are the base's last part
// cut to 7 characters, then a digit, 1 on, then the extension (SPACESH1.BSV,
// SPACESH2.BSV, ...), so that the names stay 8.3. A folder in front is kept.
std::vector<std::string> numbered_file_names(const std::string& base, size_t files, std::string_view extension);

// The output base ends up inside the example program's string literals and
// its SHELL line, and on a DOS disk, so it may hold only ASCII letters,
// digits and _ - ~ # @, and in its folder part '.' and the separators (on
// Windows also ':'); its last part may not be empty, and no part of it may
// be the name of a DOS device (CON, NUL, PRN, AUX, COM1..9, LPT1..9). The
// input name reaches comment lines only and may hold anything but control
// characters.
// Each answers what is wrong with the name, or nothing when it is allowed.
std::string input_name_fault(std::string_view input);
std::string output_name_fault(std::string_view output_base);

// The file to open for a formed name: the name itself if it exists,
// otherwise the first entry in byte order of its folder that equals its
// last part ignoring ASCII case; the name itself if there is none. On
// Windows, whose file systems ignore case themselves, the name as the
// folder holds it.
std::string find_ignoring_case(const std::string& name);

}  // namespace graflip
