// The PNG check: the chunks from the signature to IEND, read as stb 2.27
// reads them (stbi__parse_png_file).
//
// What it keeps away from stb:
//  - a chunk whose length runs past the end of the file: stb grows its
//    buffer for the compressed data to that length before it reads it, so a
//    few bytes that claim a 2 GB IDAT make it allocate 2 GB;
//  - a picture claimed far larger than its compressed data can hold
//    (deflate makes at most 1032 bytes of one): stb allocates the whole
//    inflated size, and the picture, before it inflates a byte;
//  - a palette picture whose pixels name entries past the end of its
//    PLTE: stb looks them up in a palette of 256 entries on its stack that
//    it set only as far as the PLTE went, and so hands out whatever its
//    stack held. Which entries the pixels name shows only once they are
//    inflated, so the PLTE is widened instead: `mended` is a copy of the
//    file whose PLTE has 256 entries, the ones added opaque black (a
//    picture that names only its own entries decodes as before);
//  - compressed data that inflate to far more than the picture needs: stb
//    inflates the whole stream, doubling its buffer as it goes (to 2 GB),
//    so a 1 MB file of one pixel took 1 GB. The data are inflated here
//    first with zlib, into a small buffer, and counted: more than twice
//    what the picture needs and a megabyte besides (encoders have left
//    trailing zeros) is refused, and so are data zlib finds damaged before
//    their end, where its count would stop short of stb's;
//  - an empty IDAT before any data: stb copies its 0 bytes into a buffer it
//    has not yet allocated (memcpy to a null pointer); the copy leaves
//    such chunks out;
//  - everything else stb itself would refuse before IEND, refused here
//    first; and a picture larger than read_picture.h takes, before its
//    data are inflated.
#include <zlib.h>

#include <algorithm>
#include <string>

#include "format/png_chunk.h"
#include "picture/read_picture.h"
#include "picture/stb_bytes.h"
#include "picture/stb_checks.h"

namespace graflip::picture {

namespace {

constexpr uint32_t chunk(const char (&name)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}

constexpr uint64_t deflate_most_ratio = 1032;
constexpr uint64_t most_trailing_bytes = uint64_t{1} << 20;

// How many bytes the compressed data (the IDAT chunks' bodies, in order)
// inflate to, counted no further than just past `most`; -1 for data zlib
// finds damaged. stb reads a zlib stream (raw deflate for Apple's CgBI
// files); its 2-byte header is stb's to judge and its checksum it never
// reads, so zlib is given the deflate data alone.
int64_t inflated_size(std::span<const uint8_t> bytes, const std::vector<std::pair<size_t, size_t>>& idats,
                      bool has_header, uint64_t most)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return -1;
    std::vector<uint8_t> scratch(65536);
    size_t skip = has_header ? 2 : 0;
    int status = Z_OK;
    for (const auto& [at, length] : idats) {
        const size_t from = std::min(skip, length);
        skip -= from;
        z.next_in = const_cast<Bytef*>(bytes.data() + at + from);
        z.avail_in = static_cast<uInt>(length - from);
        while (z.avail_in > 0 && status == Z_OK && z.total_out <= most) {
            z.next_out = scratch.data();
            z.avail_out = static_cast<uInt>(scratch.size());
            status = inflate(&z, Z_NO_FLUSH);
            if (status == Z_BUF_ERROR) status = Z_OK;  // more input needed
        }
        if (status != Z_OK || z.total_out > most) break;
    }
    const int64_t out = status == Z_OK || status == Z_STREAM_END ? static_cast<int64_t>(z.total_out) : -1;
    inflateEnd(&z);
    return out;
}

// The bytes of inflated data a picture of these rows and columns needs:
// each row its filter byte and its samples.
uint64_t raw_bytes(uint64_t width, uint64_t height, uint64_t samples, uint64_t depth)
{
    if (width == 0 || height == 0) return 0;
    return ((width * samples * depth + 7) / 8 + 1) * height;
}

std::string walk(std::span<const uint8_t> bytes, std::vector<uint8_t>& mended, bool& too_large)
{
    StbBytes in(bytes);
    in.skip(8);  // the signature, which stb_kind saw
    bool first = true, palette = false, any_data = false, mend = false;
    uint32_t width = 0, height = 0, palette_size = 0;
    int depth = 0, samples = 0, interlace = 0;
    uint64_t compressed = 0;
    // Where each chunk starts, and what the copy does with it.
    enum class Keep { as_is, widen, drop };
    struct Piece {
        size_t at, length;
        Keep keep;
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<size_t, size_t>> idats;  // where each IDAT's data are
    bool apple = false;
    for (;;) {
        const size_t at = in.at();
        if (in.left() < 8) return "the file ends before its IEND chunk";
        const uint32_t length = in.get32be();
        const uint32_t type = in.get32be();
        // Its data and CRC within the file (IEND's CRC, which stb reads last,
        // may be missing).
        if (length > in.left() || (type != chunk("IEND") && in.left() - length < 4))
            return "a chunk longer than the rest of the file";
        const size_t body = in.at();
        Keep keep = Keep::as_is;
        if (type == chunk("CgBI")) {
            apple = true;
        } else if (type == chunk("IHDR")) {
            if (!first) return "two IHDR chunks";
            first = false;
            if (length != 13) return "a bad IHDR chunk";
            width = in.get32be();
            height = in.get32be();
            depth = in.get8();
            const int colour = in.get8();
            const int compression = in.get8(), filter = in.get8();
            interlace = in.get8();
            if (width > 32768 || height > 32768) return "too large a picture";
            if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return "samples of " + std::to_string(depth) + " bits";
            if (colour > 6 || (colour & 1 && colour != 3) || (colour == 3 && depth == 16)) return "a bad colour type";
            if (compression != 0 || filter != 0 || interlace > 1) return "an unknown method in the IHDR chunk";
            if (width == 0 || height == 0) return "a picture of 0 pixels";
            palette = colour == 3;
            samples = palette ? 1 : (colour & 2 ? 3 : 1) + (colour & 4 ? 1 : 0);
        } else if (first) {
            return "no IHDR chunk first";
        } else if (type == chunk("PLTE")) {
            if (length > 768 || length % 3 != 0) return "a bad PLTE chunk";
            palette_size = length / 3;
            if (palette && palette_size < 256) {
                keep = Keep::widen;
                mend = true;
            }
        } else if (type == chunk("tRNS")) {
            if (any_data) return "a tRNS chunk after the picture data";
            if (palette) {
                if (palette_size == 0) return "a tRNS chunk before the PLTE chunk";
                if (length > palette_size) return "a tRNS chunk longer than the palette";
            } else if (samples % 2 == 0 || length != static_cast<uint32_t>(2 * samples)) {
                return "a bad tRNS chunk";
            }
        } else if (type == chunk("IDAT")) {
            if (palette && palette_size == 0) return "no PLTE chunk before the picture data";
            if (length == 0 && !any_data) {
                keep = Keep::drop;
                mend = true;
            }
            any_data = any_data || length > 0;
            compressed += length;
            idats.emplace_back(body, length);
        } else if (type == chunk("IEND")) {
            if (!any_data) return "no picture data";
            pieces.push_back({at, bytes.size() - at, Keep::as_is});  // IEND and whatever follows
            break;
        } else if ((type & (1u << 29)) == 0) {
            return "a chunk that must be understood and is not";
        }
        pieces.push_back({at, 12 + static_cast<size_t>(length), keep});
        in.seek(body + length);
        in.skip(4);  // CRC
    }

    uint64_t raw = 0;
    if (interlace == 0) {
        raw = raw_bytes(width, height, static_cast<uint64_t>(samples), static_cast<uint64_t>(depth));
    } else {
        // Adam7's seven passes, each its own rows.
        const int x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
        const int dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
        for (int p = 0; p < 7; ++p) {
            const uint64_t w = width > static_cast<uint32_t>(x0[p]) ? (width - x0[p] + dx[p] - 1) / dx[p] : 0;
            const uint64_t h = height > static_cast<uint32_t>(y0[p]) ? (height - y0[p] + dy[p] - 1) / dy[p] : 0;
            raw += raw_bytes(w, h, static_cast<uint64_t>(samples), static_cast<uint64_t>(depth));
        }
    }
    if (raw > deflate_most_ratio * compressed)
        return "a " + std::to_string(width) + " x " + std::to_string(height) + " picture in " +
               std::to_string(compressed) + " bytes of data";
    // A picture larger than the programs take is refused here, before its
    // data are inflated to be counted: a few hundred kilobytes may inflate
    // to gigabytes, which take seconds.
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > most_pixels) {
        too_large = true;
        return "too large a picture (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    }

    const int64_t inflated = inflated_size(bytes, idats, !apple, 2 * raw + most_trailing_bytes);
    if (inflated < 0) return "damaged compressed data";
    if (static_cast<uint64_t>(inflated) > 2 * raw + most_trailing_bytes)
        return "compressed data that inflate to more than twice the picture";

    if (mend) {
        mended.assign(bytes.begin(), bytes.begin() + 8);
        for (const Piece& p : pieces) {
            if (p.keep == Keep::drop) continue;
            if (p.keep == Keep::as_is) {
                mended.insert(mended.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p.at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(p.at + p.length));
                continue;
            }
            std::vector<uint8_t> entries(768, 0);
            const auto body = bytes.subspan(p.at + 8, p.length - 12);
            std::copy(body.begin(), body.end(), entries.begin());
            // With its CRC: stb checks none, but the copy stays a proper PNG.
            put_png_chunk(mended, "PLTE", entries);
        }
    }
    return {};
}

}  // namespace

std::string check_png(std::span<const uint8_t> bytes, std::vector<uint8_t>& mended)
{
    mended.clear();
    bool too_large = false;
    const std::string why = walk(bytes, mended, too_large);
    if (!why.empty()) mended.clear();
    return why.empty() || too_large ? why : "a damaged PNG (" + why + ")";
}

}  // namespace graflip::picture
