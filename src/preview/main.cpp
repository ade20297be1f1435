// graflip-preview: the screen that graflip's output files show, as a PNG.
#include "io/entry_point.h"
#include "io/standard_streams.h"
#include "preview/preview.h"

int graflip::program_main(std::span<const std::string_view> args)
{
    return run_on_standard_streams("graflip-preview", preview::preview_run, args);
}
