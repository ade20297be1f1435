// A sprite set's arrays in BSAVE files, and the files' names.
//
// Each sprite's array, then its mask's where it has one, back to back from
// element 0, so that one BLOAD puts them all into one INTEGER array. A file
// holds at most 65534 bytes (BSAVE's 16-bit length, in whole INTEGERs), so
// a larger set is split into as many files as it needs, between sprites: a
// sprite and its mask stay in one array. One file is OUTPUT.BSV; several
// are OUTPUT's name cut to 7 characters and a digit, 1 to 9 (SPACESH1.BSV,
// SPACESH2.BSV, ...), so that the names stay 8.3.
//
// The header is graflip's (format/bsave.h): segment 0xA000, offset 0. A
// program BLOADs the file at its array, whose segment and offset it gives;
// a BLOAD without them would put the bytes on the screen, where they do no
// harm, rather than over DOS's interrupt table at 0:0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/get_array.h"

namespace graflip::sprites {

inline constexpr size_t most_file_bytes = largest_array_bytes;
inline constexpr size_t most_files = 9;
// The example program numbers the sprites in INTEGERs (FOR n, SPRN).
inline constexpr size_t most_sprites = 32767;
inline constexpr size_t no_mask = static_cast<size_t>(-1);

struct SpritePlace {
    size_t file = 0;
    size_t element = 0;            // the sprite's first INTEGER in its file's array
    size_t mask_element = no_mask;
};

struct SpriteFiles {
    std::vector<std::vector<uint8_t>> data;  // each file's arrays, behind its header
    std::vector<SpritePlace> places;         // one for each sprite
    std::vector<size_t> first_sprite;        // each file's first sprite
};

// Why a set cannot be written: more than most_sprites, one sprite of
// width x height and its mask (mask_bytes 0 for none) more than a file
// holds, or `count` of them more than 9 files; empty when it can.
std::string set_size_fault(size_t sprite_bytes, size_t mask_bytes, size_t count, int width, int height);

// The arrays of an animation's frames, each of its own size.
struct FrameBytes {
    size_t sprite = 0;
    size_t mask = 0;  // 0 for none
    int width = 0, height = 0;
};

// Why frames of these arrays cannot be written: one frame and its mask
// more than a file holds, or all of them more than 9 files (as
// pack_arrays fills them); empty when they can. Their number is the
// caller's to bound.
std::string frames_size_fault(const std::vector<FrameBytes>& frames);

// masks: empty, or one for each sprite. All sprites are width x height;
// a set that set_size_fault() refuses throws a Fault.
SpriteFiles pack_sprites(const std::vector<std::vector<uint8_t>>& sprites,
                         const std::vector<std::vector<uint8_t>>& masks, int width, int height);

// The same for arrays of any sizes: each file filled in order until the
// next array and its mask no longer fit. Arrays that frames_size_fault()
// or set_size_fault() refuses throw a Fault.
SpriteFiles pack_arrays(const std::vector<std::vector<uint8_t>>& sprites, const std::vector<std::vector<uint8_t>>& masks);

// The whole file: the BSAVE header, then the arrays.
std::vector<uint8_t> bsave_file(const std::vector<uint8_t>& data);

// The .BSV files of a set of `files` under OUTPUT's base (a folder in
// front kept).
std::vector<std::string> array_file_names(const std::string& base, size_t files);

}  // namespace graflip::sprites
