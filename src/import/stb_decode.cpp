#include "import/stb_decode.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

#include "import/read_picture.h"
#include "stb_image.h"

namespace graflip::import {

namespace {

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

bool starts(std::span<const uint8_t> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The kind of picture its first bytes say, or nothing (TGA has no mark).
std::string_view kind(std::span<const uint8_t> bytes)
{
    if (starts(bytes, "\x89PNG\r\n\x1a\n")) return "PNG";
    if (starts(bytes, "\xff\xd8")) return "JPEG";
    if (starts(bytes, "GIF8")) return "GIF";
    if (starts(bytes, "BM")) return "BMP";
    if (starts(bytes, "P5") || starts(bytes, "P6")) return "PNM";
    return {};
}

// stb's own word when it is about this kind of file: a picture of a known
// kind is damaged or of a variant stb does not read; stb tries every kind
// in turn, so for the others its last word is only "unknown image type".
std::string stb_reason(std::span<const uint8_t> bytes)
{
    const std::string_view what = kind(bytes);
    const char* why = stbi_failure_reason();
    if (what.empty())
        return "not a picture graflip-import reads (PNG, JPEG, GIF, BMP, TGA, PGM, PPM or PCX)";
    return "a damaged or unsupported " + std::string(what) + " file (" + (why ? why : "no reason given") + ")";
}

}  // namespace

bool decode_with_stb(std::span<const uint8_t> bytes, Picture& picture, std::string& fault)
{
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        fault = "too large a file";
        return false;
    }
    const auto* data = bytes.data();
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The size first, so that no huge picture is decoded into memory.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        fault = stb_reason(bytes);
        return false;
    }
    if (w < 1 || h < 1 || w > most_side || h > most_side ||
        static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > most_pixels) {
        fault = "too large a picture (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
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

}  // namespace graflip::import
