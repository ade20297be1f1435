/*
 * Reads PNG files in two ways: converted to RGB for comparing colours, or as stored for checking
 * palette, depth and texts. The stored reader takes its bytes from memory through read_bytes(),
 * and libpng's errors and warnings end up as text in the result's fault. An error jumps back into
 * read_into(), after which read_stored_png() still frees libpng's structures.
 */
#include "support/png_read.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

#include "support/temp_dir.h"

namespace graflip::test {

RgbImage read_png_rgb(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    // The simplified reader wants a zeroed structure with its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Set between the two calls, the format makes libpng convert to RGB, and PNG_IMAGE_SIZE below
    // depends on it.
    image.format = PNG_FORMAT_RGB;
    RgbImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return out;
}

namespace {

// Handed to libpng both as the source of bytes and as the error pointer, so it must live until the
// read structure is destroyed.
struct Reading {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
    std::string* fault;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    // png_error() does not return, so the copy below never runs past the end.
    if (r->at + n > r->bytes->size()) png_error(png, "the file ends early");
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
}

void on_error(png_structp png, png_const_charp message)
{
    *static_cast<Reading*>(png_get_error_ptr(png))->fault += message;
    // libpng requires that an error handler does not return; this lands at the setjmp in
    // read_into().
    png_longjmp(png, 1);
}

// Unlike an error, a warning returns and reading goes on, so a picture can be complete and still
// have a fault.
void on_warning(png_structp png, png_const_charp message)
{
    *static_cast<Reading*>(png_get_error_ptr(png))->fault += std::string("warning: ") + message + "; ";
}

// Everything that may be left half done by a longjmp lives in `out`, which
// the caller owns; nothing here is changed after setjmp but through it.
void read_into(png_structp png, png_infop info, StoredPng& out)
{
    // After an error the second return comes here, and `out` keeps what was read up to then.
    if (setjmp(png_jmpbuf(png))) return;
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.bit_depth = png_get_bit_depth(png, info);
    out.colour_type = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) & PNG_INFO_PLTE)
        for (int i = 0; i < entries; ++i) out.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    out.pixels.assign(png_get_rowbytes(png, info) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y)
        png_read_row(png, out.pixels.data() + static_cast<size_t>(y) * png_get_rowbytes(png, info), nullptr);
    // Reading to the end before asking for the texts also takes in those stored behind the picture
    // data.
    png_read_end(png, info);
    png_textp text = nullptr;
    int texts = 0;
    png_get_text(png, info, &text, &texts);
    for (int i = 0; i < texts; ++i) out.texts.emplace_back(text[i].key, std::string(text[i].text, text[i].text_length));
}

}  // namespace

StoredPng read_stored_png(const std::vector<uint8_t>& bytes)
{
    StoredPng out;
    Reading reading{&bytes, 0, &out.fault};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Also reached when the first structure could not be made; libpng's destroy call accepts a
    // null one.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.fault = "libpng could not start";
        return out;
    }
    png_set_read_fn(png, &reading, read_bytes);
    read_into(png, info, out);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

StoredPng read_stored_png_file(const std::string& path)
{
    const std::string bytes = read_file(path);
    return read_stored_png(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace graflip::test
