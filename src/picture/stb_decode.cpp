// Handing a picture to stb_image: the kind stb will take it for, that
// kind's check, stb's size first and then its pixels, widened to RGBA.
#include "picture/stb_decode.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "picture/read_picture.h"
#include "picture/stb_checks.h"
#include "stb_image.h"

namespace graflip::picture {

namespace {

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

bool starts(std::span<const uint8_t> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// stb's own word when it is about this kind of file: a picture of a known
// kind is damaged or of a variant stb does not read; stb tries every kind
// in turn, so for the others its last word is only "unknown image type".
std::string stb_reason(std::span<const uint8_t> bytes)
{
    const std::string_view what = stb_kind(bytes);
    const char* why = stbi_failure_reason();
    if (what.empty())
        return "not a picture of the kinds read: PNG, JPEG, GIF, BMP, TGA, PGM, PPM or PCX";
    return "a damaged or unsupported " + std::string(what) + " file (" + (why ? why : "no reason given") + ")";
}

// The bytes' header, past the end read as zeros (stb's stbi__get8).
uint32_t le32(std::span<const uint8_t> bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at + i < bytes.size() ? bytes[at + i] : 0) << (8 * i);
    return v;
}

// stbi__tga_test.
bool tga(std::span<const uint8_t> b)
{
    const auto at = [&](size_t i) { return i < b.size() ? b[i] : 0; };
    const int map = at(1), type = at(2);
    if (map > 1) return false;
    if (map == 1) {
        if (type != 1 && type != 9) return false;
        const int entry = at(7);
        if (entry != 8 && entry != 15 && entry != 16 && entry != 24 && entry != 32) return false;
    } else if (type != 2 && type != 3 && type != 10 && type != 11) {
        return false;
    }
    if ((at(12) | at(13) << 8) < 1 || (at(14) | at(15) << 8) < 1) return false;
    const int bits = at(16);
    if (map == 1 && bits != 8 && bits != 16) return false;
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

std::string_view stb_kind(std::span<const uint8_t> bytes)
{
    if (starts(bytes, "\x89PNG\r\n\x1a\n")) return "PNG";
    if (starts(bytes, "BM")) {
        const uint32_t header = le32(bytes, 14);
        if (header == 12 || header == 40 || header == 56 || header == 108 || header == 124) return "BMP";
    }
    if (starts(bytes, "GIF87a") || starts(bytes, "GIF89a")) return "GIF";
    // stbi__get_marker: FF, any more FF, then SOI.
    size_t i = 0;
    if (!bytes.empty() && bytes[0] == 0xFF) {
        while (i < bytes.size() && bytes[i] == 0xFF) ++i;
        if (i < bytes.size() && bytes[i] == 0xD8) return "JPEG";
    }
    if (starts(bytes, "P5") || starts(bytes, "P6")) return "PNM";
    if (tga(bytes)) return "TGA";
    return {};
}

bool stb_size(std::span<const uint8_t> bytes, std::vector<uint8_t>& mended, int& width, int& height, std::string& fault)
{
    // The checks on its structure first, for the faults of Debian's stb
    // 2.27 that they keep away (stb_checks.h); a PNG may come back mended.
    const std::string_view what = stb_kind(bytes);
    mended.clear();
    std::string refused;
    if (what == "JPEG") refused = check_jpeg(bytes);
    else if (what == "PNG") refused = check_png(bytes, mended);
    else if (what == "GIF") refused = check_gif(bytes);
    else if (what == "BMP") refused = check_bmp(bytes);
    else if (what == "TGA") refused = check_tga(bytes);
    else if (what == "PNM") refused = check_pnm(bytes);
    if (!refused.empty()) {
        fault = refused;
        return false;
    }
    if (!mended.empty()) bytes = mended;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        fault = "too large a file";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The size from the header, so that no huge picture is decoded into memory.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        fault = stb_reason(bytes);
        return false;
    }
    // stb gives a BMP stored top row first its height as the negative
    // number the file holds.
    if (what == "BMP" && h < 0 && h >= -most_side) h = -h;
    if (w < 1 || h < 1 || w > most_side || h > most_side ||
        static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > most_pixels) {
        fault = "too large a picture (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool decode_with_stb(std::span<const uint8_t> bytes, Picture& picture, std::string& fault)
{
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        fault = "too large a file";
        return false;
    }
    const auto* data = bytes.data();
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // In the picture's own channels (req_comp 0): stb 2.27 widens 16-bit
    // PNM samples to a requested count with its 8-bit code and then reads
    // past the end of that buffer, so the channels are widened here.
    const std::unique_ptr<stbi_uc, StbFree> decoded(stbi_load_from_memory(data, size, &w, &h, &channels, 0));
    if (!decoded) {
        fault = stb_reason(bytes);
        return false;
    }
    if (channels < 1 || channels > 4) {
        fault = "a picture of " + std::to_string(channels) + " channels";
        return false;
    }
    if (w < 1 || h < 1 || static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > most_pixels) {
        fault = "a picture of another size than its header gave (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    picture.width = w;
    picture.height = h;
    picture.rgba.resize(4 * pixels);
    const stbi_uc* in = decoded.get();
    uint8_t* out = picture.rgba.data();
    for (size_t i = 0; i < pixels; ++i, in += channels, out += 4) {
        const bool grey = channels < 3;
        out[0] = in[0];
        out[1] = grey ? in[0] : in[1];
        out[2] = grey ? in[0] : in[2];
        out[3] = channels == 2 ? in[1] : channels == 4 ? in[3] : 255;
    }
    return true;
}

}  // namespace graflip::picture
