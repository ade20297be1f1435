/*
 * Rebuilds the colour numbers of a picture from saved display memory. bload turns a file into a
 * buffer of fixed size; screen_12 merges four buffers bit by bit, and screen_13 takes one as it
 * is. An empty buffer makes the Screen empty too, 0 by 0.
 */
#include "support/screen.h"

#include <algorithm>

#include "support/temp_dir.h"

namespace graflip::test {

std::vector<uint8_t> bload(const std::string& path, size_t memory_size)
{
    const std::string bytes = read_file(path);
    if (bytes.size() < 7) return {};
    const auto u = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    if (u(0) != 0xFD || (u(1) | u(2) << 8) != 0xA000 || (u(3) | u(4) << 8) != 0) return {};
    const size_t length = u(5) | u(6) << 8;
    // The smallest of three, so a length beyond the file or the memory is cut.
    const size_t loaded = std::min({length, bytes.size() - 7, memory_size});
    std::vector<uint8_t> memory(memory_size, 0);
    std::copy_n(bytes.begin() + 7, loaded, memory.begin());
    return memory;
}

Screen screen_12(const std::array<std::string, 4>& plane_files)
{
    Screen s{640, 480, std::vector<uint8_t>(640 * 480, 0)};
    for (int k = 0; k < 4; ++k) {
        const std::vector<uint8_t> plane = bload(plane_files[k], 38400);
        if (plane.empty()) return {};
        // Pixel 10 is in byte 1 under mask 0x20; set in planes 0 and 2 alone, it gets colour 5.
        for (size_t p = 0; p < s.colour.size(); ++p)
            if (plane[p / 8] & (0x80 >> (p % 8))) s.colour[p] |= static_cast<uint8_t>(1 << k);
    }
    return s;
}

Screen screen_13(const std::string& file)
{
    std::vector<uint8_t> memory = bload(file, 64000);
    if (memory.empty()) return {};
    return {320, 200, std::move(memory)};
}

}  // namespace graflip::test
