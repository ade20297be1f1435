#include "import/import.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console/text.h"
#include "dialogue/command_line.h"
#include "dialogue/mode_choice.h"
#include "format/fault.h"
#include "format/vga_palette.h"
#include "import/card_colours.h"
#include "import/fit.h"
#include "import/options.h"
#include "import/output_name.h"
#include "import/pcx_writer.h"
#include "import/scale.h"
#include "io/names.h"
#include "io/paths.h"
#include "io/file_set.h"
#include "picture/colour/colour_picture.h"
#include "picture/given_palette.h"
#include "picture/read_picture.h"

namespace graflip::import {

namespace {

using picture::ColouredPicture;
using picture::ColourRequest;
using picture::Picture;
using picture::colour_picture;
using picture::count_colours;
using picture::read_given_palette;
using picture::read_picture;

constexpr std::string_view program = "graflip-import";

// The screens graflip takes only when told, a line each, from the table.
std::string other_screens()
{
    std::string lines;
    for (const ScreenMode* mode : all_screens) {
        if (mode->taken_by_default) continue;
        std::string n = std::to_string(mode->screen);
        n.insert(0, 3 - n.size(), ' ');
        lines += "              " + n + "  " + size_text(mode->width, mode->rows) + ", " + std::to_string(mode->colours) +
                 " colours (" + std::to_string(mode->bits_per_pixel) +
                 (mode->bits_per_pixel == 1 ? " bit x " : " bits x ") + std::to_string(mode->planes) +
                 (mode->planes == 1 ? " plane)\n" : " planes)\n");
    }
    return lines;
}

const std::string help_text = std::string(
    "Usage: graflip-import [-16|-256|--screen=N] [OPTION]... [--] INPUT OUTPUT.PCX\n"
    "Turn a picture into a PCX file that graflip converts for QBasic.\n"
    "\n"
    "INPUT is a PNG, JPEG, GIF (its first frame), BMP, TGA, binary PGM or PPM,\n"
    "or PCX picture of any layout. OUTPUT is written as a PCX that graflip reads\n"
    "back: a name of at most 8 letters, digits or _ - ~ # @, no '.' before\n"
    "its .PCX (added when there is no extension); a folder as OUTPUT gets the\n"
    "picture's own name in it. An existing file is replaced, never the picture\n"
    "itself; on failure nothing is written.\n"
    "\n"
    "  -16         SCREEN 12: up to 640 x 480, 16 colours (1 bit x 4 planes)\n"
    "  -256        SCREEN 13: up to 320 x 200, 256 colours (8 bits x 1 plane)\n"
    "  --screen=N  QBasic's SCREEN N: 12 and 13 as above, or\n") + other_screens() + std::string(
    "              graflip takes these with the same --screen=N.\n"
    "              Without a screen: -16 for a picture of at most 16 colours,\n"
    "              else -256 (with --palette=FILE, the file's number of colours).\n"
    "\n"
    "A larger picture is scaled down to fit, keeping its shape on a 4:3\n"
    "monitor, where the pixels of a screen of 200 or 350 rows are taller than\n"
    "wide; a picture that fits keeps every pixel. Colours are the VGA's 6-bit\n"
    "ones: a picture that has few enough keeps them exactly, others get a\n"
    "palette chosen for them.\n"
    "\n"
    "      --dither           spread the colour error (Floyd-Steinberg)\n"
    "      --dither=ordered   a fixed pattern instead (Bayer)\n"
    "      --palette=FILE     use the colours of a graflip palette file (.plt)\n"
    "                         or of a PCX file, shared by several pictures\n"
    "      --palette=vga      use the VGA's default colours: no palette loader\n"
    "      --palette=cga      SCREEN 1: one of the CGA palettes that COLOR\n"
    "                         sets, on the background that fits best\n"
    "      --palette=ega      SCREEN 7 and 8: the EGA's 16 colours; SCREEN 9:\n"
    "                         the 16 of its 64 that fit best, as PALETTE sets\n"
    "                         them; with cga or ega, no palette loader either,\n"
    "                         and the old card shows the picture as a VGA does\n"
    "      --border=RRGGBB    colour 0, round a picture smaller than the screen\n"
    "                         and in its transparent parts (default 000000)\n"
    "      --aspect=square    scale as if the screen's pixels were square\n"
    "      --no-scale         refuse a picture larger than the screen\n"
    "  -h, --help             show this help and exit (as the only argument)\n"
    "      --version          show the version and exit (as the only argument)\n"
    "\n"
    "Exit status: 0 when the PCX was written, 1 when a picture or palette cannot\n"
    "be read or the PCX cannot be written, 2 for wrong arguments, an output\n"
    "name that graflip would not read back among them.\n");

struct Run {
    const Options& options;
    Telling& tell;

    // A note on what was done is no refusal: it goes with the report.
    void note(std::string text) const { tell.note(std::move(text)); }

    void run() const
    {
        if (const std::string fault = card_fault(options.palette, options.mode); !fault.empty())
            fail(Subject::arguments, Kind::refused, {}, fault);
        const std::string input(options.names[0]);
        const OutputName output = check_output_name(output_in_folder(options.names[1], input));
        if (same_file(input, output.path))
            fail(Subject::output_name, Kind::refused, output.path, output.path + ": that is the picture to read",
                 "give the PCX another name");
        // The PCX is made in its folder before the picture is read, so that a
        // folder that is not there or cannot be written is said first.
        FileSet set;
        StagedFile& pcx = set.create(output.path, FileRole::picture);
        // Into a folder, a picture of a name DOS cannot keep goes under one it can.
        const std::string picture_name = input.substr(last_part_start(input));
        const std::string pcx_name = output.path.substr(last_part_start(output.path));
        if (in_output_folder(options.names[1], picture_name) &&
            pcx_name != picture_name.substr(0, picture_name.find('.')) + ".PCX")
            note(input + ": written as " + output.path + ", a name of at most 8 of the characters DOS takes");
        std::vector<Dac> given;
        if (options.palette == PaletteChoice::file) given = read_given_palette(options.palette_file);

        Picture picture = read_picture(input);
        const ModeChoice choice = choose_mode(
            options.mode, given, options.palette_file, [&](size_t most) { return count_colours(picture, most); },
            "the picture has");
        if (!choice.note.empty()) note(choice.note);
        const ScreenMode& mode = choice.mode;
        if (options.palette == PaletteChoice::vga) given = vga_colours(mode);

        const Size original{picture.width, picture.height};
        const Size size = fitted_size(original, mode, options.square_pixels);
        if (!(size == original)) {
            if (options.no_scale)
                fail(Subject::input, Kind::too_wide, input,
                     input + ": " + size_text(original.width, original.height) + " is larger than SCREEN " +
                         std::to_string(mode.screen) + "'s " + size_text(mode.width, mode.rows) + " (--no-scale)");
            picture = scale_picture(picture, size);
        }

        ColourRequest request;
        request.colours = mode.colours;
        if (!(size == Size{mode.width, mode.rows})) request.border = options.border;
        request.dither = options.dither;
        CardPalette card;
        if (card_choice(options.palette)) {
            card = card_palette(options.palette, mode, picture, request.border);
            given = card.palette;
        }
        request.fixed_palette = given;
        const ColouredPicture coloured = colour_picture(picture, request);
        if (coloured.palette.size() != static_cast<size_t>(mode.colours) ||
            coloured.pixels.size() != static_cast<size_t>(size.width) * static_cast<size_t>(size.height))
            fail(Subject::program, Kind::refused, {}, "the colour step gave a palette or pixels of the wrong size");

        const std::vector<uint8_t> bytes = pcx_file_bytes(mode, size.width, size.height, coloured.pixels, coloured.palette);

        // Written, and then the report: nothing is replaced for a run whose
        // report is lost on the way (a closed pipe), and a full disk is said
        // before it.
        pcx.copy(bytes.data(), bytes.size());
        pcx.finish();
        if (!coloured.note.empty()) note(coloured.note);
        std::string report = output.path + ": " + size_text(size.width, size.height);
        if (!(size == original)) report += " (scaled from " + size_text(original.width, original.height) + ")";
        // graflip takes SCREEN 12's and 13's layouts by themselves, the others' when told.
        const std::string screen_option = mode.taken_by_default ? "" : "--screen=" + std::to_string(mode.screen) + " ";
        if (!mode.taken_by_default) report += ", SCREEN " + std::to_string(mode.screen);
        report += ", " + std::to_string(mode.colours) + " colours, ";
        report += coloured.exact ? "exact" : coloured.dithered ? "dithered" : "reduced";
        if (options.palette == PaletteChoice::vga) report += ", VGA palette";
        if (options.palette == PaletteChoice::file) report += ", palette of " + options.palette_file;
        if (card_choice(options.palette)) report += ", " + card.what;
        const std::string next = "graflip " + screen_option + output.command + " " + output.command;
        tell.report(report + "; next: " + next + "\n", next);
        tell.check_output();
        tell.wrote(set.put_in_place());
    }
};

}  // namespace

RunResult import_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    return run_program(args, program, help_text, out, err, parse_options,
                       [&](const Options& options, Telling& tell) { Run{options, tell}.run(); });
}

}  // namespace graflip::import
