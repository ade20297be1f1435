#include "preview/screen.h"

namespace graflip::preview {

Screen render_screen(const ScreenMode& mode, const std::vector<std::vector<uint8_t>>& memory)
{
    Screen s{mode.width, mode.rows, std::vector<uint8_t>(static_cast<size_t>(mode.width) * mode.rows, 0)};
    const unsigned bits = mode.bits_per_pixel;
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (int y = 0; y < mode.rows; ++y) {
        const size_t row = mode.row_offset(y);
        uint8_t* out = s.colour.data() + static_cast<size_t>(y) * static_cast<size_t>(mode.width);
        for (size_t plane = 0; plane < memory.size(); ++plane) {
            const uint8_t* in = memory[plane].data() + row;
            const unsigned shift = static_cast<unsigned>(plane) * bits;
            for (int x = 0; x < mode.width; ++x) {
                const unsigned byte = in[static_cast<unsigned>(x) / per_byte];
                const unsigned slot = static_cast<unsigned>(x) % per_byte;
                out[x] = static_cast<uint8_t>(out[x] | ((byte >> (8 - bits * (slot + 1))) & mask) << shift);
            }
        }
    }
    return s;
}

Screen as_on_monitor(const Screen& screen)
{
    constexpr int width = monitor_width, height = monitor_height;
    Screen m{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        const int from_y = y * screen.height / height;
        for (int x = 0; x < width; ++x)
            m.colour[static_cast<size_t>(y) * width + static_cast<size_t>(x)] =
                screen.colour[static_cast<size_t>(from_y) * static_cast<size_t>(screen.width) +
                              static_cast<size_t>(x * screen.width / width)];
    }
    return m;
}

}  // namespace graflip::preview
