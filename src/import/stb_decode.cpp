#include "import/stb_decode.h"

#include <climits>
#include <cstring>
#include <memory>

#include "import/read_picture.h"
#include "stb_image.h"

namespace graflip::import {

namespace {

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

std::string stb_reason()
{
    const char* why = stbi_failure_reason();
    const std::string reason = why ? why : "damaged";
    if (reason == "unknown image type")
        return "not a picture graflip-import reads (PNG, JPEG, GIF, BMP, TGA, PGM, PPM or PCX)";
    return "damaged or unsupported (" + reason + ")";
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
        fault = stb_reason();
        return false;
    }
    if (w < 1 || h < 1 || w > most_side || h > most_side ||
        static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > most_pixels) {
        fault = "too large a picture (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    const std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(data, size, &w, &h, &channels, 4));
    if (!rgba) {
        fault = stb_reason();
        return false;
    }
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(rgba.get(), rgba.get() + 4 * static_cast<size_t>(w) * static_cast<size_t>(h));
    return true;
}

}  // namespace graflip::import
