/*
 * Turns display memory into one colour number per pixel, and stretches such pictures to the
 * monitor's shape. Both forms of as_on_monitor only work out a target size; scaled does the
 * sampling for them.
 */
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

namespace {

// The picture at width x height, each pixel taking the one it covers.
Screen scaled(const Screen& screen, int width, int height)
{
    Screen m{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    for (int y = 0; y < height; ++y) {
        // Division rounds down, so the source row stays inside the picture: from 200 rows to 480,
        // row 479 takes 95800 / 480 = 199.
        const int from_y = y * screen.height / height;
        for (int x = 0; x < width; ++x)
            m.colour[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                screen.colour[static_cast<size_t>(from_y) * static_cast<size_t>(screen.width) +
                              static_cast<size_t>(x * screen.width / width)];
    }
    return m;
}

}  // namespace

Screen as_on_monitor(const Screen& screen)
{
    return scaled(screen, monitor_width, monitor_height);
}

Screen as_on_monitor(const Screen& picture, const ScreenMode& mode)
{
    // Multiplying first keeps the fraction: in a 320 x 200 mode a 100 x 50 picture becomes 200 x
    // 120, where 480 / 200 alone would round to 2.
    return scaled(picture, picture.width * monitor_width / mode.width, picture.height * monitor_height / mode.rows);
}

}  // namespace graflip::preview
