#include "preview/screen.h"

#include "format/packed_pixels.h"

namespace graflip::preview {

Screen render_screen(const ScreenMode& mode, const std::vector<std::vector<uint8_t>>& memory)
{
    Screen s{mode.width, mode.rows, std::vector<uint8_t>(static_cast<size_t>(mode.width) * mode.rows, 0)};
    const auto width = static_cast<size_t>(mode.width);
    for (int y = 0; y < mode.rows; ++y) {
        const size_t row = mode.row_offset(y);
        const std::span<uint8_t> out(s.colour.data() + static_cast<size_t>(y) * width, width);
        for (size_t plane = 0; plane < memory.size(); ++plane)
            unpack_plane_row(std::span(memory[plane]).subspan(row), mode.bits_per_pixel,
                             static_cast<unsigned>(plane), out);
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
