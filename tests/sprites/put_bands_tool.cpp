// graflip_put_bands: the files of graflip --put made from a conversion's
// image files, for the tests of the --put example program (tests/qb64,
// tests/dos, the names check), with GRAFLIP.BAS written by the dialogue
// layer's example_program_put.
//
//   graflip_put_bands SCREEN BASE [ROWS [X Y WIDTH HEIGHT]]
//
// In the current folder: the screen that BASE's image files (BASE.SV1 to
// .SV4, or BASE.BSV) put up, as graflip-preview loads them, its part at
// X, Y of WIDTH x HEIGHT (the whole screen by default) cut into bands of
// ROWS rows (as many as one file holds by default; the last band what is
// left), each GET/PUT array in graflip-sprites' layout (the one GET makes)
// written to BASE.PU1, BASE.PU2, ... behind a BSAVE header of the screen's
// segment and the display-memory offset of the band's top left pixel
// byte; then GRAFLIP.BAS for them, with BASE.plt's colours. X must be at
// a byte's first pixel.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogue/example_programs.h"
#include "format/bsave.h"
#include "format/palette_file.h"
#include "preview/bload.h"
#include "sprites/get_array.h"

namespace {

using namespace graflip;

constexpr size_t most_file_bytes = 65534;

std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int fail(const std::string& why)
{
    std::fprintf(stderr, "graflip_put_bands: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4 && argc != 8)
        return fail("usage: graflip_put_bands SCREEN BASE [ROWS [X Y WIDTH HEIGHT]]");
    const ScreenMode* mode = mode_for_screen(std::stoi(argv[1]));
    if (!mode) return fail("no such screen");
    const std::string base = argv[2];
    int rows = argc >= 4 ? std::stoi(argv[3]) : 0;
    int x = 0, y = 0, width = mode->width, height = mode->rows;
    if (argc == 8) {
        x = std::stoi(argv[4]);
        y = std::stoi(argv[5]);
        width = std::stoi(argv[6]);
        height = std::stoi(argv[7]);
    }
    if (x * mode->bits_per_pixel % 8 != 0 || x < 0 || y < 0 || width < 1 || height < 1 || x + width > mode->width ||
        y + height > mode->rows)
        return fail("the part is not on the screen, or not at a byte's first pixel");

    std::vector<std::string> images;
    for (const std::string_view extension : mode->image_extensions) images.push_back(base + std::string(extension));
    const preview::Screen screen = preview::load_screen(*mode, images);

    const size_t row_bytes = sprites::array_bytes(*mode, width, 2) - sprites::array_bytes(*mode, width, 1);
    const int fit = static_cast<int>((most_file_bytes - 4) / row_bytes);
    if (rows <= 0 || rows > fit) rows = fit;

    PutBands bands;
    for (int top = y, k = 1; top < y + height; top += rows, ++k) {
        const int h = std::min(rows, y + height - top);
        std::vector<uint8_t> entries;
        for (int r = top; r < top + h; ++r)
            for (int c = x; c < x + width; ++c)
                entries.push_back(screen.colour[static_cast<size_t>(r) * static_cast<size_t>(mode->width) +
                                                static_cast<size_t>(c)]);
        const std::vector<uint8_t> array = sprites::sprite_array(*mode, width, h, entries);
        const size_t offset = mode->row_offset(top) + static_cast<size_t>(x * mode->bits_per_pixel / 8);
        std::array<uint8_t, bsave_header_size> header =
            bsave_header_bytes(mode->segment, static_cast<uint16_t>(array.size()));
        header[3] = static_cast<uint8_t>(offset & 0xFF);
        header[4] = static_cast<uint8_t>(offset >> 8);
        const std::string file = base + ".PU" + std::to_string(k);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(array.data()), static_cast<std::streamsize>(array.size()));
        if (!out) return fail("cannot write " + file);
        bands.bands.push_back({file, x, top, width, h, array.size()});
        bands.largest_integers = std::max(bands.largest_integers, (array.size() + 1) / 2);
    }

    const Names names = form_names(base + ".PCX", base);
    std::string fault;
    const std::vector<Dac> palette = parse_palette_file(read_bytes(names.palette), fault);
    if (!fault.empty()) return fail(names.palette + ": " + fault);
    write_example_program(example_program_name, *mode, names, bands, palette);
    return 0;
}
