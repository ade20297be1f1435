/*
 * Packs sprite arrays and their masks into as few files as their order allows, each small enough
 * for one BLOAD, and notes where each array starts. The two fault functions work out from sizes
 * alone whether a set will fit, and return a message for the user or an empty string; pack_arrays
 * then does the packing and treats a set that does not fit as a fault of the program. A sprite and
 * its mask are one unit and stay in the same file.
 */
#include "sprites/sprite_files.h"

#include <algorithm>

#include "format/bsave.h"
#include "format/fault.h"
#include "io/names.h"

namespace graflip::sprites {

// For sprites all of one size, so the file count comes from a division. The two sizes must not
// both be 0, or that division would be by 0.
std::string set_size_fault(size_t sprite_bytes, size_t mask_bytes, size_t count, int width, int height)
{
    if (count > most_sprites)
        return "the sheet gives " + std::to_string(count) + " sprites, more than the " + std::to_string(most_sprites) +
               " that a QBasic INTEGER can number; take fewer with --count=N, or larger cells";
    const size_t unit = sprite_bytes + mask_bytes;
    if (unit > most_file_bytes) {
        std::string why = "a sprite of " + std::to_string(width) + " x " + std::to_string(height);
        why += mask_bytes > 0 ? " and its mask take " : " takes ";
        why += std::to_string(unit) + " bytes, more than the " + std::to_string(most_file_bytes);
        return why + " that one BLOAD loads; make the cells smaller";
    }
    const size_t per_file = most_file_bytes / unit;
    // Rounds up: where a file holds 3 units, 7 sprites need (7 + 2) / 3 = 3 files.
    if ((count + per_file - 1) / per_file > most_files)
        return "the sprites take " + std::to_string(unit * count) + " bytes, more than " + std::to_string(most_files) +
               " files of " + std::to_string(most_file_bytes) + " bytes hold; make fewer sprites, or smaller ones";
    return {};
}

// Frames differ in size, so this walks them by the same rule as pack_arrays. The two must stay in
// step, or a set accepted here could be refused there.
std::string frames_size_fault(const std::vector<FrameBytes>& frames)
{
    // in_file starts as if a file were full, so the first frame with any bytes opens file 1.
    size_t files = 0, in_file = most_file_bytes, total = 0;
    for (const FrameBytes& f : frames) {
        const size_t unit = f.sprite + f.mask;
        total += unit;
        if (unit > most_file_bytes) {
            std::string why = "a frame of " + std::to_string(f.width) + " x " + std::to_string(f.height);
            why += f.mask > 0 ? " and its mask take " : " takes ";
            why += std::to_string(unit) + " bytes, more than the " + std::to_string(most_file_bytes);
            return why + " that one BLOAD loads; make the frames smaller";
        }
        if (in_file + unit > most_file_bytes) {
            ++files;
            in_file = 0;
        }
        in_file += unit;
    }
    if (files > most_files)
        return "the frames take " + std::to_string(total) + " bytes, more than " + std::to_string(most_files) +
               " files of " + std::to_string(most_file_bytes) + " bytes hold; make fewer frames, or smaller ones";
    return {};
}

SpriteFiles pack_sprites(const std::vector<std::vector<uint8_t>>& sprites,
                         const std::vector<std::vector<uint8_t>>& masks, int width, int height)
{
    if (sprites.empty()) return {};
    const bool masked = !masks.empty();
    // The first sprite and mask stand for all the others here, so every one must have their size.
    if (const std::string fault =
            set_size_fault(sprites[0].size(), masked ? masks[0].size() : 0, sprites.size(), width, height);
        !fault.empty())
        fail(Subject::cell, Kind::too_costly, {}, fault);
    return pack_arrays(sprites, masks);
}

// Takes arrays of any sizes, in order, and never goes back to fill room left in an earlier file.
// Where there are masks, there must be one for each sprite.
SpriteFiles pack_arrays(const std::vector<std::vector<uint8_t>>& sprites, const std::vector<std::vector<uint8_t>>& masks)
{
    SpriteFiles out;
    const bool masked = !masks.empty();
    for (size_t s = 0; s < sprites.size(); ++s) {
        const size_t unit = sprites[s].size() + (masked ? masks[s].size() : 0);
        if (unit > most_file_bytes)
            fail(Subject::program, Kind::too_costly, {}, "an array and its mask larger than a file were not refused before");
        // A new file where the sprite and its mask no longer fit the last.
        if (out.data.empty() || out.data.back().size() + unit > most_file_bytes) {
            out.data.emplace_back();
            // The index of the first sprite in the file just opened, so first_sprite has one entry
            // for each file.
            out.first_sprite.push_back(s);
        }
        std::vector<uint8_t>& file = out.data.back();
        SpritePlace place;
        place.file = out.data.size() - 1;
        // The place counts 2-byte INTEGER elements: after 1000 bytes the next array starts at
        // element 500. Arrays must therefore have an even number of bytes.
        place.element = file.size() / 2;
        file.insert(file.end(), sprites[s].begin(), sprites[s].end());
        if (masked) {
            place.mask_element = file.size() / 2;
            file.insert(file.end(), masks[s].begin(), masks[s].end());
        }
        out.places.push_back(place);
    }
    if (out.data.size() > most_files)
        fail(Subject::program, Kind::too_costly, {}, "more arrays than 9 files hold were not refused before");
    return out;
}

std::vector<uint8_t> bsave_file(const std::vector<uint8_t>& data)
{
    // The header's length field has 16 bits, so data must be at most 65535 bytes, or the cast
    // would cut the length short.
    const auto header = bsave_header_bytes(vga_segment, static_cast<uint16_t>(data.size()));
    std::vector<uint8_t> out(header.size() + data.size());
    std::copy(header.begin(), header.end(), out.begin());
    std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(header.size()));
    return out;
}

std::vector<std::string> array_file_names(const std::string& base, size_t files)
{
    return numbered_file_names(base, files, ".BSV");
}

}  // namespace graflip::sprites
