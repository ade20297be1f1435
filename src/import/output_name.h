// The output name, held to what graflip reads back.
//
// graflip is given a name without its extension and reads NAME.PCX (any
// case), NAME cut at its first '.' and after 8 bytes; the same name as its
// output base must hold only letters, digits and _ - ~ # @ (a folder in
// front may hold '.' and separators too), and no byte of 0x80 or above,
// which DOS cannot use. So OUTPUT must end in .PCX (one is added when it
// has no extension), and its name must come through that cut whole.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace graflip::import {

struct OutputName {
    std::string path;     // the file to write
    std::string command;  // the name to give graflip, as typed in a shell
};

// A name graflip would not read back throws a Fault of the output name that says
// why, and a name that would do (one this program takes), or which
// character it refuses.
OutputName check_output_name(std::string_view output);

// OUTPUT as the name to check: when it names a folder (in_output_folder,
// io/names.h), the picture's own name up to its first '.' in it, made a
// DOS name (io/names.h's dos_name_like: at most 8 of the characters DOS
// takes), with .PCX: graflip-import pics/background.png out/ writes
// out/backgrou.PCX, as graflip and graflip-sprites take a folder.
std::string output_in_folder(std::string_view output, std::string_view input);

// The PCX of each input, in order, each named as output_in_folder names it
// and checked as check_output_name checks it. Two inputs that would be
// written under one name (whatever its case: DOS does not tell case
// apart), or one named twice, throw a Fault of the output name.
std::vector<OutputName> output_names(std::span<const std::string_view> inputs, std::string_view output);

}  // namespace graflip::import
