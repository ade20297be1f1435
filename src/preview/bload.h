// Loading a BSAVE memory image the way BLOAD does.
//
//   offset  size    field
//   0       1       marker   0xFD
//   1       2       segment  must be the screen's display memory (A000, B800)
//   3       2       offset   must be 0
//   5       2       length   how many bytes to copy
//   7       ...     the bytes
//
// Words are little-endian. `length` bytes are copied to the start of
// memory, never more than memory holds; bytes past `length` are not looked
// at, and memory they do not reach stays 0. A file that holds fewer bytes
// than its length is refused: it was cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/bsave.h"
#include "format/screen_mode.h"
#include "preview/screen.h"

namespace graflip::preview {

// Memory of memory_size bytes as BLOAD leaves it. Fails when the file
// cannot be read or its header is not one for `segment` at offset 0.
std::vector<uint8_t> bload(const std::string& path, size_t memory_size, uint16_t segment);

// A BSAVE file as a program BLOADs it into an array: its header, and the
// `length` bytes behind it (bytes past them are not read). Fails when it
// cannot be read, is no BSAVE file, or holds fewer bytes than its length.
struct BsaveFile {
    BsaveHeader header;
    std::vector<uint8_t> data;
};
BsaveFile read_bsave_file(const std::string& path);

// The header of a BSAVE file, or nothing when it cannot be read or is none.
std::optional<BsaveHeader> read_bsave_header(const std::string& path);

// The screen that loading the mode's image files, in order, puts up: four
// each into its plane, as a BASIC program does with the map mask set, or
// the one file.
Screen load_screen(const ScreenMode& mode, const std::vector<std::string>& image_files);

}  // namespace graflip::preview
