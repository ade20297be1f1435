// What a program that plays the frames of an animation needs of each:
// where its array and its mask's start, its box within the frame and its
// delay. graflip-sprites hands these to the example program's writer.
#pragma once

#include <cstddef>

namespace graflip::sprites {

struct FrameFacts {
    size_t file = 0;          // the .BSV file, and so the array, that holds it
    size_t element = 0;       // its array's first INTEGER in that array
    size_t mask_element = 0;  // its mask's (sprite_files.h's no_mask for none)
    int x = 0, y = 0;         // its box's offset from the frame's top left
    int width = 0, height = 0;
    int ticks = 0;            // its delay in TIMER ticks (18.2 a second), at least 1
    int ms = 0;               // and in milliseconds
};

}  // namespace graflip::sprites
