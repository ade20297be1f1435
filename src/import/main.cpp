// graflip-import: any picture into a PCX file that graflip converts.
#include "import/import.h"
#include "io/entry_point.h"
#include "io/standard_streams.h"

int graflip::program_main(std::span<const std::string_view> args)
{
    return run_on_standard_streams("graflip-import", import::import_run, args);
}
