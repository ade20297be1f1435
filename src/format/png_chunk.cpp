/*
 * Appends PNG numbers and chunks to the end of a byte vector, which may already hold earlier
 * chunks.
 */
#include "format/png_chunk.h"

#include <zlib.h>

namespace graflip {

void put_png_number(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_png_chunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data)
{
    put_png_number(out, static_cast<uint32_t>(data.size()));
    // Marked after the length is written, because the CRC covers only type and data.
    const size_t from = out.size();
    // The array's fifth character, the terminating zero, stays out.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32_z(crc32_z(0, Z_NULL, 0), out.data() + from, out.size() - from);
    put_png_number(out, static_cast<uint32_t>(crc));
}

}  // namespace graflip
