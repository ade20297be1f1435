// Palettes made of a card's fixed colours: a CGA shows one of a few
// palettes, an EGA 16 of its 64 colours. Both choices are made for the
// picture's opaque pixels by the error of mapping each to its nearest
// entry: the weighted sum of squared distances in the comparison space.
// Either palette is then handed to colour_picture as a fixed one.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "format/palette_file.h"
#include "picture/colour/cube_cells.h"
#include "picture/picture.h"

namespace graflip::picture {

// The number of the palette of least error; of equals, the first. None
// may be empty.
size_t least_error_palette(const Picture& picture, std::span<const std::vector<Dac>> palettes);
// The same for the cells of a picture, or of several pooled (pooled_cells.h).
size_t least_error_palette(const CubeCells& cells, std::span<const std::vector<Dac>> palettes);

// `count` different colours of `candidates` (which has at least that many
// different ones) for the picture, in the candidates' order, `first` in
// front where given (one of the candidates, counted in `count`). A picture
// whose colours are all candidates and few enough keeps them all; otherwise
// the colours of least error, chosen one by one and then exchanged one for
// another while that lowers the error.
std::vector<Dac> choose_colours(const Picture& picture, std::span<const Dac> candidates, size_t count,
                                std::optional<Dac> first);
// The same for the cells of a picture, or of several pooled.
std::vector<Dac> choose_colours(const CubeCells& cells, std::span<const Dac> candidates, size_t count,
                                std::optional<Dac> first);

}  // namespace graflip::picture
