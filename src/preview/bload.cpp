#include "preview/bload.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "convert/bsave.h"
#include "preview/failure.h"
#include "preview/file_read.h"

namespace graflip::preview {

namespace {

unsigned word_at(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | static_cast<unsigned>(b[at + 1]) << 8;
}

std::string hex(unsigned value, int digits)
{
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return std::string("0x") + text;
}

}  // namespace

std::vector<uint8_t> bload(const std::string& path, size_t memory_size)
{
    const FileFront file = read_front(path, bsave_header_size + memory_size);
    const std::vector<uint8_t>& b = file.bytes;
    const std::string bad = path + " is not a BSAVE image of the screen: ";
    if (b.size() < static_cast<size_t>(bsave_header_size))
        fail(bad + "it is " + std::to_string(b.size()) + " bytes long, shorter than its 7-byte header");
    if (b[0] != bsave_marker)
        fail(bad + "its first byte is " + hex(b[0], 2) + ", not " + hex(bsave_marker, 2));
    if (word_at(b, 1) != bsave_segment)
        fail(bad + "it loads at segment " + hex(word_at(b, 1), 4) + ", not " + hex(bsave_segment, 4));
    if (word_at(b, 3) != 0)
        fail(bad + "it loads at offset " + hex(word_at(b, 3), 4) + ", not 0");

    const size_t length = word_at(b, 5);
    const size_t present = b.size() - bsave_header_size;
    const size_t loaded = std::min({length, present, memory_size});

    std::vector<uint8_t> memory(memory_size, 0);
    std::memcpy(memory.data(), b.data() + bsave_header_size, loaded);
    return memory;
}

}  // namespace graflip::preview
