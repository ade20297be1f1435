#include "picture/given_palette.h"

#include "format/fault.h"
#include "format/pcx_colours.h"
#include "format/pcx_header.h"
#include "io/file_front.h"
#include "io/names.h"

namespace graflip::picture {

namespace {

// Larger than any palette file; a PCX file is read whole for its colours.
constexpr size_t most_bytes = size_t{64} << 20;

std::vector<Dac> pcx_colours(const std::vector<uint8_t>& bytes, const std::string& path)
{
    if (bytes.size() < static_cast<size_t>(pcx_header_size))
        fail(Subject::palette, Kind::read_failed, path, path + ": too short for a PCX file");
    const PcxHeader h = parse_pcx_header(std::span<const uint8_t, pcx_header_size>(bytes.data(), pcx_header_size));
    const std::vector<const ScreenMode*> screens = screens_for_picture(h.bits_per_pixel, h.nplanes);
    if (!screens.empty() && !screens[0]->colour_table_at_end) {
        const ScreenMode& mode = *screens[0];
        const auto colours = static_cast<size_t>(mode.colours);
        if (!mode.header_colours_checked) return dac_entries(std::span(h.colormap).first(3 * colours));
        // 2 and 4 colours as graflip takes them: where two would show as
        // one, the screen's own (format/pcx_colours.h); all of them count,
        // as a palette to share.
        std::vector<Dac> out;
        for (const Rgb& c : header_colours(h, mode.bits_per_pixel * mode.planes, std::vector<bool>(colours, true)))
            out.push_back(dac_of_rgb(c.data()));
        return out;
    }
    if (!screens.empty() && screens[0]->colour_table_at_end &&
        bytes.size() >= static_cast<size_t>(pcx_header_size + pcx_colour_table_size))
        return dac_entries(std::span(bytes).last(static_cast<size_t>(pcx_colour_table_size)));
    fail(Subject::palette, Kind::refused, path,
         path + ": a PCX file whose colours graflip does not take (not the layout of one of its screens)");
}

}  // namespace

std::vector<Dac> read_given_palette(const std::string& name)
{
    // graflip's report names OUT.PLT for the OUT.plt it writes: either finds it.
    const std::string path = find_ignoring_case(name);
    const FileFront file = read_whole(path, most_bytes);
    if (!file.fault.empty()) fail(Subject::palette, Kind::unreadable, path, "cannot read " + path + ": " + file.fault);
    if (file.size > most_bytes) fail(Subject::palette, Kind::too_costly, path, path + ": too large for a palette file");
    if (!file.bytes.empty() && file.bytes[0] == pcx_manufacturer) return pcx_colours(file.bytes, path);
    std::string fault;
    std::vector<Dac> entries = parse_palette_file(file.bytes, fault);
    if (entries.empty())
        fail(Subject::palette, Kind::refused, path, path + ": neither a PCX file nor a palette file (" + fault + ")");
    return entries;
}

}  // namespace graflip::picture
