// graflip-import's readers on arbitrary bytes: stb_image for PNG, JPEG,
// GIF, BMP, TGA and PNM, our own code for PCX of every layout. Each input
// must either give a picture whose size and pixels agree, or be refused
// with a Fault; crashes, leaks and undefined behaviour are the
// sanitizers' to find.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "format/fault.h"
#include "picture/read_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const graflip::picture::Picture p = graflip::picture::decode_picture(std::span<const uint8_t>(data, size), "IN");
        if (p.width <= 0 || p.height <= 0 ||
            p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) {
            std::fprintf(stderr, "fuzz check failed: %d x %d with %zu bytes\n", p.width, p.height, p.rgba.size());
            std::abort();
        }
    } catch (const graflip::Fault&) {
    }
    return 0;
}
