// The frames of an animated GIF as graflip-sprites composites them, for
// tests that hold them against another decoder's: gif_frames_dump GIF
// FOLDER writes FOLDER/N.rgba (the canvas after frame N, 4 bytes a pixel,
// rows top first) and prints the canvas's size, then each frame's delay
// in hundredths of a second, a line each. Status 1, with the reason on
// standard error, for a GIF it refuses.
#include <cstdio>
#include <fstream>
#include <string>

#include "picture/gif_blocks.h"
#include "picture/gif_frames.h"
#include "picture/read_picture.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gif_frames_dump GIF FOLDER\n");
        return 2;
    }
    using namespace graflip::picture;
    try {
        const std::vector<uint8_t> bytes = read_picture_file(argv[1]);
        GifBlocks blocks;
        std::string fault = walk_gif(bytes, blocks, SIZE_MAX);
        if (fault.empty()) {
            std::printf("%d %d\n", blocks.width, blocks.height);
            size_t n = 0;
            fault = composite_gif(bytes, blocks, [&](const Picture& canvas, int delay) {
                std::ofstream out(std::string(argv[2]) + "/" + std::to_string(n++) + ".rgba", std::ios::binary);
                out.write(reinterpret_cast<const char*>(canvas.rgba.data()), static_cast<std::streamsize>(canvas.rgba.size()));
                std::printf("%d\n", delay);
            });
        }
        if (!fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            return 1;
        }
    } catch (const graflip::Fault& f) {
        std::fprintf(stderr, "%s\n", f.found.c_str());
        return 1;
    }
    return 0;
}
