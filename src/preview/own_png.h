// Telling our own previews from other pictures.
//
// Every PNG the preview writes carries a tEXt chunk with the keyword
// "Software" and the text "graflip-preview" right behind its PLTE chunk. A
// preview written under its default name (OUT.png) replaces only such a
// file, never a picture of the user's that happens to have that name.
// Under a name given, it replaces a PNG only.
#pragma once

#include <string>

namespace graflip::preview {

inline constexpr const char* png_software_key = "Software";
inline constexpr const char* png_software = "graflip-preview";

// True when path is a file that can be read and does not begin as a PNG
// does: a name given for the preview replaces only a PNG, never a file of
// another kind.
bool holds_other_than_png(const std::string& path);

// True when the file at path is a PNG with that chunk among its first
// chunks; false for any other file, or one that cannot be read.
bool made_by_preview(const std::string& path);

}  // namespace graflip::preview
