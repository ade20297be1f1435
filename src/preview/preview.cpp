#include "preview/preview.h"

#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/command_line.h"
#include "format/failure.h"
#include "format/vga_palette.h"
#include "io/names.h"
#include "io/paths.h"
#include "io/replace_file.h"
#include "preview/bload.h"
#include "preview/colours.h"
#include "preview/own_png.h"
#include "preview/png_writer.h"
#include "preview/screen.h"
#include "preview/sources.h"

namespace graflip::preview {

namespace {

constexpr std::string_view program = "graflip-preview";

constexpr std::string_view help_text =
    "Usage: graflip-preview [--] OUTPUT [PNG]\n"
    "Show, as a PNG picture, the screen that graflip's files for OUTPUT put up\n"
    "in QBasic.\n"
    "\n"
    "OUTPUT is the output name given to graflip, cut the same way (at its first\n"
    "'.' or after 8 bytes, a directory in front kept), and its files are found\n"
    "whatever the case of their names:\n"
    "  OUTPUT.SV1 to OUTPUT.SV4  SCREEN 12, a 640 x 480 picture with 16 colours\n"
    "  OUTPUT.BSV                SCREEN 13, a 320 x 200 picture with 256 colours\n"
    "  OUTPUT.plt                the palette; without it, the screen's default\n"
    "                            colours are shown\n"
    "When both a .BSV and plane files are there, the palette file decides: 49\n"
    "bytes pick the plane files, 769 the .BSV; with no palette file, the .BSV.\n"
    "\n"
    "PNG is the picture to write, by default OUTPUT.png (OUTPUT cut). An existing\n"
    "file is replaced; on failure it is left as it was. Under the default name\n"
    "only an earlier preview is replaced, never another picture.\n"
    "\n"
    "  -h, --help     show this help and exit (as the only argument)\n"
    "      --version  show the version and exit (as the only argument)\n"
    "\n"
    "Exit status: 0 when the PNG was written, 1 when a file is missing or damaged\n"
    "or the PNG cannot be written, 2 for wrong arguments.\n";

// The names: OUTPUT and at most one PNG. Answers nothing, having said why
// on err, for a usage error.
std::optional<std::vector<std::string_view>> parse_names(std::span<const std::string_view> args, std::ostream& err)
{
    std::vector<std::string_view> names;
    bool options_ended = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!options_ended && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                options_ended = true;
                continue;
            }
            err << program << ": " << option_fault(arg) << '\n';
            return std::nullopt;
        }
        names.push_back(arg);
    }
    if (names.empty()) err << program << ": the output name is missing\n";
    else if (names.size() > 2) err << program << ": too many names; give OUTPUT and at most one PNG\n";
    else return names;
    return std::nullopt;
}

void preview(std::string_view output_arg, const std::string& png_path, std::ostream& err, const ShowScreen& show)
{
    const Found found = find_files(cut_name(output_arg));

    std::vector<Dac> dac;
    if (found.has_palette) dac = read_palette_file(found.palette);
    const Choice choice = choose(found, dac.size());
    if (!choice.note.empty()) err << program << ": " << choice.note << '\n';

    const ScreenMode& mode = *choice.mode;
    const Screen screen = load_screen(mode, choice.images);

    if (dac.empty()) {
        err << program << ": no palette file " << found.palette << "; showing the default "
            << mode.colours << " VGA colours\n";
        dac = vga_colours(mode);
    }
    // The PNG never goes over one of the files it shows.
    std::vector<std::string> shown = choice.images;
    if (found.has_palette) shown.push_back(found.palette);
    for (const std::string& file : shown)
        if (same_file(file, png_path)) fail(png_path + " is " + file + ", which the preview reads; give the PNG another name");
    const std::string fault = show(png_path, mode, screen, expand(dac));
    if (!fault.empty()) fail("cannot write " + png_path + ": " + fault);
}

}  // namespace

int preview_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    return preview_run_showing(args, out, err, [](const std::string& png_path, const ScreenMode&, const Screen& screen,
                                                  const std::vector<Rgb>& colours) {
        return replace_file(png_path, encode_png(screen, colours));
    });
}

int preview_run_showing(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                        const ShowScreen& show)
{
    if (help_or_version(args, program, help_text, out)) return 0;
    const std::optional<std::vector<std::string_view>> names = parse_names(args, err);
    if (!names) return usage_error(program, err);

    const bool named = names->size() == 2;
    const std::string png_path = named ? std::string((*names)[1]) : cut_name((*names)[0]) + ".png";
    try {
        // The default name may be the user's own picture (drawing.png for
        // the output drawing): only an earlier preview is replaced there.
        if (!named && exists(png_path) && !made_by_preview(png_path))
            fail(png_path + " is there and was not made by " + std::string(program) +
                 "; give the PNG to write as the second name");
        preview((*names)[0], png_path, err, show);
        return 0;
    } catch (const Failure& f) {
        err << program << ": " << f.message << '\n';
    } catch (const std::bad_alloc&) {
        err << program << ": out of memory\n";
    }
    return 1;
}

}  // namespace graflip::preview
