#include "conversion/picture_colours.h"

namespace graflip {

uint64_t shortest_picture_file(const ScreenMode& mode)
{
    return pcx_header_size + (mode.colour_table_at_end ? pcx_colour_table_size : 0);
}

std::vector<uint8_t> picture_colours(const PcxHeader& header, const ScreenMode& mode, InputFile& input)
{
    if (!mode.colour_table_at_end) return {header.colormap.begin(), header.colormap.end()};
    std::vector<uint8_t> table(pcx_colour_table_size);
    if (input.size() < table.size() || !input.read_at(input.size() - table.size(), table.data(), table.size()))
        end_run(Error::read_input, input.path() + ": cannot read the colour table at its end" +
                                       (input.failed() ? ": " + input.fault() : ""));
    return table;
}

}  // namespace graflip
