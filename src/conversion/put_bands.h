// The picture as PUT arrays (graflip --put): bands of whole rows, each a
// GET/PUT array of the screen's layout (as QBasic's GET makes it) in a
// BSAVE file of its own, NAME.PU1, NAME.PU2, ..., at most 65534 bytes
// each. A band's BSAVE header holds the screen's segment and, as its
// offset, the display-memory offset of the band's top left pixel byte, so
// that the file tells where it goes; a program BLOADs it into an INTEGER
// array and PUTs it there with PSET.
//
// These are the facts of the bands that the example program needs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace graflip {

struct PutBand {
    std::string file;        // its name as written, a folder in front kept
    int x = 0;               // where its top left pixel goes on the screen
    int y = 0;
    int width = 0;           // pixels
    int height = 0;          // rows
    size_t array_bytes = 0;  // the array, behind the BSAVE header
};

struct PutBands {
    std::vector<PutBand> bands;  // top to bottom
    size_t largest_integers = 0;  // the largest band's array in INTEGERs, which one array holds
};

}  // namespace graflip
