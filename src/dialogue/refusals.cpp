#include "dialogue/refusals.h"

#include <cstring>

#include "console/text.h"
#include "dialogue/mode_texts.h"
#include "format/hex.h"

namespace graflip {

namespace {

std::string bits_and_planes(const PcxHeader& h)
{
    const int bits = h.bits_per_pixel, planes = h.nplanes;
    return std::to_string(bits) + (bits == 1 ? " bit in " : " bits in ") + std::to_string(planes) +
           (planes == 1 ? " plane" : " planes");
}

std::string size_of(const PcxHeader& h)
{
    return size_text(h.width_less_one() + 1, h.height_less_one() + 1);
}

// What another kind of file than a PCX usually begins with.
std::string other_format(std::span<const uint8_t> b)
{
    const auto starts = [&](const char* magic) { return std::memcmp(b.data(), magic, std::strlen(magic)) == 0; };
    if (starts("\x89PNG")) return "a PNG picture";
    if (starts("GIF8")) return "a GIF picture";
    if (starts("\xFF\xD8\xFF")) return "a JPEG picture";
    if (starts("BM")) return "a BMP picture";
    if (starts("P1") || starts("P2") || starts("P3") || starts("P4") || starts("P5") || starts("P6"))
        return "a netpbm picture";
    return {};
}

}  // namespace

std::string header_refusal(Error code, const std::string& file, std::span<const uint8_t, pcx_header_size> bytes)
{
    const PcxHeader h = parse_pcx_header(bytes);
    const std::string name = file + ": ";
    switch (code) {
    case Error::not_pcx: {
        const std::string other = other_format(bytes);
        return name + "its first byte is " + hex_byte(h.manufacturer) + ", not " + hex_byte(pcx_manufacturer) +
               " as in every PCX file" +
               (other.empty() ? "; graflip-import makes a PCX of a picture in another format"
                              : "; it looks like " + other + ": graflip-import makes a PCX of it");
    }
    case Error::wrong_type:
        return name + bits_and_planes(h) +
               "; graflip converts 1 bit in 4 planes (16 colours) and 8 bits in 1 plane (256 colours); "
               "graflip-import -16 or -256 makes one of it";
    case Error::too_wide:
    case Error::too_tall: {
        // Only a picture of one of the modes is too wide or too tall.
        const ScreenMode& mode = *mode_for_picture(h.bits_per_pixel, h.nplanes);
        const ModeTexts& texts = mode_texts(mode);
        std::string why = name + bits_and_planes(h) + ", " + size_of(h) + "; a " + std::string(texts.kind) +
                          " picture is at most " + size_text(mode.width, mode.rows) + "; graflip-import ";
        if (mode.screen != largest_screen.screen) {
            const ModeTexts& largest = mode_texts(largest_screen);
            why += std::string(largest.option) + " makes a " + std::string(largest.kind) + " PCX of it (up to " +
                   size_text(largest_screen.width, largest_screen.rows) + "), ";
        }
        return why + std::string(texts.option) + " scales it to fit";
    }
    case Error::damaged_header:
        if (h.width_less_one() < 0)
            return name + "its picture window runs from x " + std::to_string(h.xmin) + " to " +
                   std::to_string(h.xmax) + ", right to left; the header is damaged";
        if (h.height_less_one() < 0)
            return name + "its picture window runs from y " + std::to_string(h.ymin) + " to " +
                   std::to_string(h.ymax) + ", bottom to top; the header is damaged";
        return name + "its rows are " + std::to_string(h.bytes_per_line) +
               " bytes long, and a row has at least 1; the header is damaged";
    default:
        return name + std::string(message(code));
    }
}

}  // namespace graflip
