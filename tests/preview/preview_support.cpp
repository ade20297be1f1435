#include "preview_support.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "preview/preview.h"

namespace graflip::test {

Previewed run_preview(const std::vector<std::string>& args)
{
    std::vector<std::string_view> views = {"graflip-preview"};
    views.insert(views.end(), args.begin(), args.end());
    std::ostringstream out, err;
    const int status = preview::preview_run(views, out, err);
    return {status, out.str(), err.str()};
}

std::string bsave(uint16_t length, std::string_view bytes, uint8_t marker, uint16_t segment,
                  uint16_t offset)
{
    std::string s;
    s += static_cast<char>(marker);
    for (const uint16_t w : {segment, offset, length}) {
        s += static_cast<char>(w & 0xFF);
        s += static_cast<char>(w >> 8);
    }
    return s += bytes;
}

std::string counting_bytes(size_t count)
{
    std::string s(count, '\0');
    for (size_t j = 0; j < count; ++j) s[j] = static_cast<char>(j % 255 + 1);
    return s;
}

std::string numbering_palette(int colours)
{
    std::string s(1, static_cast<char>(colours - 1));
    for (int i = 0; i < colours; ++i) {
        s += static_cast<char>(i % 64);
        s += static_cast<char>(i / 64);
        s += static_cast<char>(63);
    }
    return s;
}

std::vector<int> rgb_at(const RgbImage& png, int x, int y)
{
    const uint8_t* p = &png.rgb[3 * (static_cast<size_t>(y) * png.width + x)];
    return {p[0], p[1], p[2]};
}

int colour_number(const RgbImage& png, int x, int y)
{
    const std::vector<int> c = rgb_at(png, x, y);
    return (c[0] >> 2) + 64 * (c[1] >> 2);
}

std::vector<std::string> folder_entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace graflip::test
