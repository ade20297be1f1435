// The different 6-bit colours of several pictures' opaque pixels (and of
// colours named beside them), gathered one picture at a time, so that
// each may be let go once it is counted.
#pragma once

#include <bitset>
#include <cstddef>
#include <memory>

#include "format/palette_file.h"
#include "picture/colour/cube_cells.h"
#include "picture/picture.h"

namespace graflip::picture {

class ColourTally {
public:
    ColourTally() : seen_(std::make_unique<std::bitset<cube_cells>>()) {}

    // The colours of the picture's opaque pixels, each in 6 bits.
    void add(const Picture& picture);
    void add(const Dac& colour);
    // The different colours so far.
    size_t count() const { return count_; }

private:
    std::unique_ptr<std::bitset<cube_cells>> seen_;
    size_t count_ = 0;
};

}  // namespace graflip::picture
