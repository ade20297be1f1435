// graflip-sprites: a sprite sheet into BSAVE'd GET/PUT arrays with masks.
#include "io/entry_point.h"
#include "io/standard_streams.h"
#include "sprites/sprites.h"

int graflip::program_main(std::span<const std::string_view> args)
{
    return run_on_standard_streams("graflip-sprites", sprites::sprites_run, args);
}
