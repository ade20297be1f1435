/*
 * Counts different 6-bit colours by marking each one's cell in one bitset, so a colour repeated in
 * several pictures counts once.
 */
#include "picture/colour/colour_tally.h"

namespace graflip::picture {

void ColourTally::add(const Picture& picture)
{
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const uint8_t* p = picture.rgba.data() + i;
        if (!transparent(p)) add(dac_of_rgb(p));
    }
}

void ColourTally::add(const Dac& colour)
{
    const uint32_t cell = cell_of_dac(colour);
    if (!seen_->test(cell)) seen_->set(cell), ++count_;
}

}  // namespace graflip::picture
