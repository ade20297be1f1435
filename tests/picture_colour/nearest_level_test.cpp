// The colour step's nearest 6-bit level, beside the palette file's shift:
// the two differ on purpose wherever rounding goes up.
#include <gtest/gtest.h>

#include "format/palette_file.h"
#include "picture/colour/nearest_level.h"

namespace graflip::picture {
namespace {

TEST(NearestLevel, RoundsWhereThePaletteFileShifts)
{
    const struct {
        double component;
        int nearest;  // the colour step's level
        int shifted;  // the palette file's, for a whole component
    } cases[] = {
        {0, 0, 0},     {2, 0, 0},      {3, 1, 0},      {6, 1, 1},    {7, 2, 1},
        {128, 32, 32}, {129, 32, 32},  {253, 63, 63},  {255, 63, 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(nearest_level(c.component), c.nearest);
        EXPECT_EQ(nearest_level(static_cast<float>(c.component)), c.nearest);
        EXPECT_EQ(dac_level(static_cast<uint8_t>(c.component)), c.shifted);
    }
}

TEST(NearestLevel, FractionsAndValuesPastEitherEnd)
{
    // Dithering adds an error, which may carry a colour past 0 or 255.
    const struct {
        float component;
        int level;
    } cases[] = {
        {-40.0f, 0}, {-0.5f, 0}, {2.02f, 0}, {2.03f, 1}, {252.9f, 62}, {253.0f, 63}, {255.5f, 63}, {400.0f, 63},
    };
    for (const auto& c : cases) EXPECT_EQ(nearest_level(c.component), c.level) << c.component;
}

}  // namespace
}  // namespace graflip::picture
