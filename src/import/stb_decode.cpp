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
    const std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(data, size, &w, &h, &channels, 4));
    if (!rgba) {
        fault = stb_reason(bytes);
        return false;
    }
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(rgba.get(), rgba.get() + 4 * static_cast<size_t>(w) * static_cast<size_t>(h));
    return true;
}

}  // namespace graflip::import
