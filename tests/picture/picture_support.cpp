/*
 * Locates fixtures, loads them as bytes or RGBA pixels, and manages scratch folders. read_pnm()
 * gets its bytes through read_file(), and either throws std::runtime_error for a file it cannot
 * open.
 */
#include "picture_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace graflip::picture::test {

std::string fixture(const std::string& name)
{
    return std::string(GRAFLIP_PICTURE_FIXTURES) + "/" + name;
}

std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Picture read_pnm(const std::string& path)
{
    const std::vector<uint8_t> bytes = read_file(path);
    // A # comment before maxval stops the extraction and leaves maxval 0, which the check below
    // refuses.
    std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 64)));
    std::istringstream s(head);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    s >> magic >> w >> h >> maxval;
    if ((magic != "P5" && magic != "P6") || maxval != 255) throw std::runtime_error(path + ": not a P5/P6 of 255");
    // One whitespace byte parts maxval from the pixels: after "P6\n17 7\n255\n" tellg() gives 11,
    // so they start at 12.
    const auto start = static_cast<size_t>(s.tellg()) + 1;
    const size_t channels = magic == "P6" ? 3 : 1;
    Picture p{w, h, {}};
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) {
        const uint8_t* v = bytes.data() + start + i * channels;
        // The indices are 0, 1, 2 for P6 and 0, 0, 0 for P5, which repeats the grey.
        p.rgba.insert(p.rgba.end(), {v[0], v[channels / 2], v[channels - 1], 255});
    }
    return p;
}

TempDir::TempDir()
{
    std::string name = (std::filesystem::temp_directory_path() / "graflip_import_XXXXXX").string();
    // mkdtemp() replaces the X's in place, so dir_ must be copied afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp");
    dir_ = name;
}

TempDir::~TempDir()
{
    // Given an error_code, remove_all() reports filesystem errors there instead of throwing from
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace graflip::picture::test
