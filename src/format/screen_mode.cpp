#include "format/screen_mode.h"

#include <algorithm>
#include <iterator>

#include "format/palette_file.h"

namespace graflip {

namespace {

// A size told of is one that a picture of the layout, going to another
// screen by default, can have. (The screens are looked at in place, not
// through a pointer tested for null, which GCC's -fsanitize=undefined does
// not take as a constant.)
constexpr bool size_note_fits(const ScreenMode& m)
{
    if (!m.size_noted) return true;
    for (const ScreenMode* mode : all_screens)
        if (mode->taken_by_default && mode->bits_per_pixel == m.bits_per_pixel && mode->planes == m.planes)
            return mode->width != m.width || mode->rows != m.rows;
    return false;
}

// A second page is a stretch of each plane that holds the screen's memory,
// on an EGA's planes, and two pages fit a card of 256 KB, the most that
// QBasic uses.
constexpr bool pages_fit(const ScreenMode& m)
{
    const size_t page = m.page_plane_bytes;
    return page == 0 || (m.planar() && m.adapter == Adapter::ega && (page & (page - 1)) == 0 &&
                         page >= m.memory_bytes() && m.two_pages_kb() <= 256);
}

// The rules every row keeps, which the other layers rely on.
constexpr bool row_is_whole(const ScreenMode& m)
{
    const bool cga = m.adapter == Adapter::cga;
    return m.screen > 0 && m.width > 0 && m.rows > 0 &&
           // The pixels: as many colours as their bits number, and a
           // palette file for them.
           (m.bits_per_pixel == 1 || m.bits_per_pixel == 2 || m.bits_per_pixel == 8) &&
           (m.planes == 1 || m.planes == 4) && m.colours == 1 << (m.bits_per_pixel * m.planes) &&
           std::find(std::begin(palette_file_entries), std::end(palette_file_entries), static_cast<size_t>(m.colours)) !=
               std::end(palette_file_entries) &&
           // Display memory: whole bytes a row, every row within it, and
           // within what a BSAVE file holds.
           m.row_bytes * 8 == m.width * m.bits_per_pixel &&
           m.image_extensions.data() == (m.planar() ? plane_extensions : one_file_extensions) &&
           m.image_files() == (m.planar() ? std::size(plane_extensions) : 1) &&
           (m.banks == 1 ? m.bank_bytes == 0 : m.banks == 2 && m.bank_bytes > 0) &&
           m.row_offset(m.rows - 1) + static_cast<size_t>(m.row_bytes) <= m.memory_bytes() &&
           m.memory_bytes() <= 0xFFFF &&
           // The card: the CGA's memory at its own segment.
           (m.segment == (cga ? cga_segment : vga_segment)) &&
           // The colours: at most 16 in the header; where they follow the
           // data, the decoding stops before them.
           (m.colour_table_at_end ? m.colours == 256 : m.colours <= 16) &&
           m.ends_when_full == m.colour_table_at_end && (!m.header_colours_checked || !m.colour_table_at_end) &&
           start_colour_count(m.start_colours) == m.colours &&
           // The colours of the card of old are the screen's own card's.
           // The example programs say the CGA's in one file, the EGA's in
           // plane files.
           (m.card_colours == CardColours::none ||
            (m.card_colours == CardColours::cga_color ? cga && m.colours == 4 && !m.planar()
                                                      : m.adapter == Adapter::ega && m.colours == 16 && m.planar())) &&
           // The screens taken by default, and they alone, have a short
           // option.
           m.alias.empty() != m.taken_by_default &&
           size_note_fits(m) &&
           pages_fit(m) &&
           m.width <= largest_screen.width && m.rows <= largest_screen.rows;
}

constexpr bool rows_agree()
{
    for (size_t i = 0; i < std::size(all_screens); ++i) {
        const ScreenMode& m = *all_screens[i];
        if (!row_is_whole(m)) return false;
        if (i > 0 && all_screens[i - 1]->screen >= m.screen) return false;
        for (size_t j = 0; j < i; ++j) {
            const ScreenMode& other = *all_screens[j];
            // One screen taken by default for a layout, and one alias for a screen.
            const bool same_layout = other.bits_per_pixel == m.bits_per_pixel && other.planes == m.planes;
            if (same_layout && other.taken_by_default && m.taken_by_default) return false;
            if (!m.alias.empty() && other.alias == m.alias) return false;
            // Screens of as many colours start with the same ones.
            if (other.colours == m.colours && other.start_colours != m.start_colours) return false;
        }
    }
    // The largest screen's pixels are square on a 4:3 monitor.
    return monitor_width * 3 == monitor_height * 4;
}

static_assert(rows_agree(), "a row of the screen table breaks one of its rules");

}  // namespace

const ScreenMode* mode_for_screen(int screen)
{
    for (const ScreenMode* mode : all_screens)
        if (mode->screen == screen) return mode;
    return nullptr;
}

const ScreenMode* mode_for_picture(uint8_t bits_per_pixel, uint8_t planes)
{
    for (const ScreenMode* mode : all_screens)
        if (mode->taken_by_default && mode->bits_per_pixel == bits_per_pixel && mode->planes == planes) return mode;
    return nullptr;
}

std::vector<const ScreenMode*> screens_for_picture(uint8_t bits_per_pixel, uint8_t planes)
{
    std::vector<const ScreenMode*> screens;
    for (const ScreenMode* mode : all_screens)
        if (mode->bits_per_pixel == bits_per_pixel && mode->planes == planes) screens.push_back(mode);
    return screens;
}

std::vector<const ScreenMode*> default_screens()
{
    std::vector<const ScreenMode*> screens;
    for (const ScreenMode* mode : all_screens)
        if (mode->taken_by_default) screens.push_back(mode);
    return screens;
}

const ScreenMode* screen_of_files(bool planar, uint16_t segment, size_t colours)
{
    const ScreenMode* best = nullptr;
    for (const ScreenMode* mode : all_screens) {
        if (mode->planar() != planar || mode->segment != segment) continue;
        if (colours != 0 && static_cast<size_t>(mode->colours) != colours) continue;
        if (!best || (mode->taken_by_default && !best->taken_by_default) ||
            (!best->taken_by_default && mode->colours < best->colours))
            best = mode;
    }
    return best;
}

const ScreenMode* mode_for_colours(size_t colours)
{
    const ScreenMode* only = nullptr;
    int found = 0;
    for (const ScreenMode* mode : all_screens) {
        if (static_cast<size_t>(mode->colours) != colours) continue;
        if (mode->taken_by_default) return mode;
        only = mode;
        ++found;
    }
    return found == 1 ? only : nullptr;
}

}  // namespace graflip
