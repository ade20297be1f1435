// Whole runs of graflip-preview on files cut from arbitrary bytes.
//
// The input:
//   byte 0   the files there: bit 0 OUT.plt, bit 1 OUT.BSV, bits 2 to 5
//            OUT.SV1 to OUT.SV4; bits 6 and 7 with byte 1's bit 7 the
//            screen asked for, S: 0 none, else --screen=N of the screen
//            S - 1 in the table's order, or of S - 2 with the files' names
//            in lower case (so that each of the eight is asked for)
//   byte 1   the names: bit 0 the files named in lower case (out.sv1), the
//            output given in upper case; bit 1 the output given as OUT.PCX;
//            bits 2 to 4 where the PNG goes (Target); bits 5 and 6 what is
//            at its name beforehand (Before); bit 7 the screen's top bit
//   byte 2   the other kinds: bit 0 OUT.PU1 (a PUT array), a file there
//            after the plane files; bit 1 an OUT.BAS of graflip-sprites'
//            (its mark alone), so that the .BSV is taken for sprites
//   then     a 16-bit little-endian length for each file there but the last,
//            in that order
//   then     the files' bytes, one after the other; the last file takes the
//            rest, and a file gets no more bytes than are left
// Each input runs preview_run in-process in a fresh folder. Afterwards:
//   - the exit status is 0 or 1, or 2 where the PNG is given a name that
//     does not end in .png (one of the run's own files);
//   - no temporary file is left;
//   - a refused run changed nothing in the folder: no PNG, the files as
//     they were, and it said why;
//   - a run whose PNG would go where it cannot, over a file the run reads,
//     or over a file that is no PNG, is refused;
//   - a run that wrote its PNG changed nothing else, and libpng reads the
//     PNG without a warning as a screen: the size and colours of one of
//     the screens (format/screen_mode.h), or, beside OUT.BAS, a sheet of
//     sprites in one screen's colours.
// Crashes, leaks and undefined behaviour are the sanitizers' to find.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <png.h>

#include "dialogue/sprite_program_mark.h"
#include "format/ascii_case.h"
#include "format/screen_mode.h"
#include "preview/preview.h"
#include "scratch_folder.h"

namespace {

using graflip::ascii_lower;
using namespace graflip::fuzz;

constexpr std::array<std::string_view, 7> extensions = {".plt", ".BSV", ".SV1", ".SV2", ".SV3", ".SV4", ".PU1"};

// Where the PNG goes.
enum Target : unsigned {
    default_name,     // no second name: OUT.png
    named,            // SHOWN.png
    over_palette,     // the palette file's name
    over_image,       // the first image file's name (OUT.BSV or OUT.SV1)
    missing_folder,   // nothing/SHOWN.png, whose folder is not there
    folder,           // SHOWN.png, a folder
    default_folder,   // no second name, and OUT.png is a folder
    after_dashes,     // "--", then OUT and SHOWN.png
};

// What is at the PNG's name before the run (for the names no file of the
// run has, in a folder that is there).
enum Before : unsigned { nothing, foreign_file, earlier_preview, users_png };

std::string file_name(size_t k, bool lower_case)
{
    const std::string name = "OUT" + std::string(extensions[k]);
    return lower_case ? ascii_lower(name) : name;
}

// What libpng makes of the PNG, or a fault.
struct Shown {
    bool ok = false;
    unsigned width = 0;
    unsigned height = 0;
    unsigned palette_entries = 0;
};

Shown read_png(const std::string& bytes, unsigned most_width, unsigned most_height)
{
    Shown s;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return s;
    s.width = image.width;
    s.height = image.height;
    s.palette_entries = image.colormap_entries;
    image.format = PNG_FORMAT_RGB;
    if (image.width > most_width || image.height > most_height) {
        png_image_free(&image);
        return s;
    }
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    s.ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) && image.warning_or_error == 0;
    return s;
}

// A PNG that the preview takes for one of its own, and one it does not.
std::string png_with_text(bool ours)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    const std::string text = ours ? std::string("tEXtSoftware\0graflip-preview", 28) : "tEXtTitle";
    png += std::string(3, '\0') + static_cast<char>(text.size() - 4) + text + std::string(4, '\0');
    return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Cutter in(data, size);
    const unsigned first = in.byte();
    const unsigned names = in.byte();
    const unsigned kinds = in.byte();
    const unsigned present = (first & 0x3F) | (kinds & 1) << 6;
    const bool sprite_program = kinds & 2;
    const unsigned asked = (first >> 6) | (names >> 7) << 2;
    const bool lower_case = names & 1;
    const bool output_with_extension = names & 2;
    const auto target = static_cast<Target>(names >> 2 & 7);
    const auto before = static_cast<Before>(names >> 5 & 3);

    std::vector<size_t> files;
    for (size_t k = 0; k < extensions.size(); ++k)
        if (present >> k & 1) files.push_back(k);
    std::vector<unsigned> lengths;
    for (size_t i = 0; i + 1 < files.size(); ++i) lengths.push_back(in.word());

    ScratchFolder dir;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string_view bytes = i + 1 < files.size() ? in.bytes(lengths[i]) : in.rest();
        write_file(dir / file_name(files[i], lower_case), bytes);
    }
    if (sprite_program)
        write_file(dir / (lower_case ? "out.bas" : "OUT.BAS"), std::string(graflip::sprite_program_mark) + "\r\n");

    const bool default_png = target == default_name || target == default_folder;
    std::string png = default_png ? "OUT.png" : "SHOWN.png";
    if (target == over_palette) png = file_name(0, lower_case);
    if (target == over_image) png = file_name(present & 2 ? 1 : 2, lower_case);
    if (target == missing_folder) png = "nothing/SHOWN.png";
    const Contents files_before = contents(dir.path());
    const bool png_of_the_run = files_before.count(png) != 0 || target == missing_folder;
    if (target == folder || target == default_folder) std::filesystem::create_directory(dir / png);
    else if (!png_of_the_run && before == foreign_file) write_file(dir / png, "not a picture\n");
    else if (!png_of_the_run && before == earlier_preview) write_file(dir / png, png_with_text(true));
    else if (!png_of_the_run && before == users_png) write_file(dir / png, png_with_text(false));
    const Contents was = contents(dir.path());

    const std::string output = dir / (output_with_extension ? "OUT.PCX" : "OUT");
    const std::string png_path = dir / png;
    std::vector<std::string_view> args = {"graflip-preview"};
    const size_t screens = std::size(graflip::all_screens);
    const std::string screen_option =
        asked == 0 ? std::string()
                   : "--screen=" + std::to_string(graflip::all_screens[(asked - 1 + (lower_case ? screens - 1 : 0)) %
                                                                       screens]->screen);
    if (!screen_option.empty()) args.push_back(screen_option);
    if (target == after_dashes) args.push_back("--");
    args.push_back(output);
    if (!default_png) args.push_back(png_path);
    std::ostringstream out, err;
    const int status = graflip::preview::preview_run(args, out, err).status;
    const bool badly_named = !default_png && !png.ends_with(".png");
    check(badly_named ? status == 2 : status == 0 || status == 1, "exit status");
    check(lines_of("graflip-preview", err.str()), "a line on standard error without the program's name");

    const Contents is = contents(dir.path());
    check(no_hidden_file(is), "temporary file left");
    // The PNG never goes over a file the run reads: the palette file, or
    // an image file where there is only one kind.
    const bool over_its_input = (target == over_palette && (present & 1)) ||
                                (target == over_image && !((present & 2) && (present & 0x3C)));
    const bool unwritable = target == missing_folder || target == folder || target == default_folder ||
                            over_its_input || (!png_of_the_run && before == foreign_file) ||
                            (default_png && before == users_png);
    if (unwritable) check(status != 0, "a PNG written where there is no place for one");
    if (status != 0) {
        check(is == was, "a refused run changed the folder");
        check(!err.str().empty(), "a refusal without a word");
        return 0;
    }

    // What the run wrote: the PNG, and nothing else.
    Contents others = is;
    check(others.erase(png) == 1, "no PNG after a run that answered 0");
    Contents others_before = was;
    others_before.erase(png);
    check(others == others_before, "a run changed a file besides its PNG");

    // A sheet of sprites is as tall as its sprites make it.
    const Shown shown = read_png(is.at(png), sprite_program ? 1u << 16 : 640, sprite_program ? 1u << 20 : 480);
    check(shown.ok, "a PNG that libpng does not read without a warning");
    // Some screen's size and colours, and the files that screen needs.
    const graflip::ScreenMode* screen = nullptr;
    bool sheet = false;
    for (const graflip::ScreenMode* mode : graflip::all_screens) {
        if (shown.palette_entries != static_cast<unsigned>(mode->colours)) continue;
        if (shown.width == static_cast<unsigned>(mode->width) && shown.height == static_cast<unsigned>(mode->rows))
            screen = mode;
        else if (sprite_program && (present & 2)) sheet = true;
    }
    check(screen != nullptr || sheet, "a PNG of no screen's size and colours");
    const bool put_arrays = present & 0x40;
    if (screen && !sheet) {
        check(!screen->planar() || (present & 0x3C) == 0x3C || put_arrays, "a 16-colour screen without its files");
        check(screen->planar() || (present & 2) || put_arrays, "a screen of one file without its .BSV");
    }
    return 0;
}
