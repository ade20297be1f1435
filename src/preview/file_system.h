// What the preview's file handling needs to differ between systems.
#pragma once

namespace graflip::preview {

// The flags every file is opened with besides its access: not handed on to
// other programs, and on Windows in binary (the bytes as they are).
extern const int own_open_flags;

// What separates a folder from a name in a path.
extern const char* const path_separators;

// Renames from to to, replacing a file of that name (rename() does not on
// Windows). 0, or -1 with errno set.
int rename_over(const char* from, const char* to);

}  // namespace graflip::preview
