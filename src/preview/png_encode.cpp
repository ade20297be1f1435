#include "preview/png_encode.h"

#include <cstdio>
#include <png.h>

#include "preview/failure.h"
#include "preview/own_png.h"

namespace graflip::preview {

namespace {

// libpng reports an error by calling on_error(), which must not return: it
// longjmps back into encode(). So the frames in between (libpng's, the
// callbacks, encode() itself) hold no object that needs destroying.
struct Encoding {
    std::vector<uint8_t>* bytes;
    char message[160];
};

void on_error(png_structp png, png_const_charp text)
{
    auto* e = static_cast<Encoding*>(png_get_error_ptr(png));
    std::snprintf(e->message, sizeof e->message, "%s", text);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, size_t n)
{
    auto* e = static_cast<Encoding*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        e->bytes->insert(e->bytes->end(), data, data + n);
    } catch (...) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void on_flush(png_structp) {}

bool encode(Encoding& e, png_uint_32 width, png_uint_32 height, png_bytepp rows,
            const png_color* plte, int entries)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, on_error, on_warning);
    if (png == nullptr) {
        std::snprintf(e.message, sizeof e.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        std::snprintf(e.message, sizeof e.message, "out of memory");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &e, on_write, on_flush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, plte, entries);
    png_text software{};
    software.compression = PNG_TEXT_COMPRESSION_NONE;
    software.key = const_cast<char*>(png_software_key);
    software.text = const_cast<char*>(png_software);
    png_set_text(png, info, &software, 1);
    // Screens are mostly long runs of one colour: the fastest deflate level
    // keeps a preview about as quick as the conversion, at a few KB more.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encode_png(const Screen& screen, const std::vector<Rgb>& colours)
{
    std::vector<png_color> plte(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) plte[i] = {colours[i][0], colours[i][1], colours[i][2]};

    // libpng takes rows as non-const pointers but only reads through them.
    std::vector<png_bytep> rows(static_cast<size_t>(screen.height));
    auto* pixels = const_cast<uint8_t*>(screen.colour.data());
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels + y * static_cast<size_t>(screen.width);

    std::vector<uint8_t> bytes;
    bytes.reserve(screen.colour.size() / 4);
    Encoding e{&bytes, {}};
    if (!encode(e, static_cast<png_uint_32>(screen.width), static_cast<png_uint_32>(screen.height),
                rows.data(), plte.data(), static_cast<int>(plte.size())))
        fail(std::string("cannot make the PNG: ") + e.message);
    return bytes;
}

}  // namespace graflip::preview
