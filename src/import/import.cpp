/*
 * Takes a run from its arguments to finished PCX files and a report. import_run() gives the shared
 * program runner a parser and a callback, and the callback's Run::run() does the work: check the
 * arguments, stage one PCX per input, read and fit the pictures, settle the palette, then colour
 * and encode each picture in turn. Inputs, output names, staged files and fitted pictures are
 * parallel lists, joined by index alone. The screen is known only once the pictures are fitted, so
 * whatever depends on its size or number of colours comes after that. The staged files are put in
 * place last, after the report is out.
 */
#include "import/import.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/text.h"
#include "dialogue/command_line.h"
#include "dialogue/kept_colours.h"
#include "format/fault.h"
#include "format/vga_palette.h"
#include "import/card_colours.h"
#include "import/fit.h"
#include "import/fitted_pictures.h"
#include "import/options.h"
#include "import/output_name.h"
#include "import/palette_step.h"
#include "import/pcx_writer.h"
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
using picture::read_given_palette;

constexpr std::string_view program = "graflip-import";

// The screens graflip takes only when told, a line each, from the table.
std::string other_screens()
{
    // Built from the screen table, so that a screen added there with taken_by_default false shows
    // up in the help without a change here.
    std::string lines;
    for (const ScreenMode* mode : all_screens) {
        if (mode->taken_by_default) continue;
        std::string n = std::to_string(mode->screen);
        // Right-aligns the number in three columns: "7" gets two spaces before it, "12" one. The
        // subtraction is unsigned, so a screen number must have at most three digits; a fourth
        // would wrap it to a huge count.
        n.insert(0, 3 - n.size(), ' ');
        lines += "              " + n + "  " + size_text(mode->width, mode->rows) + ", " + std::to_string(mode->colours) +
                 " colours (" + std::to_string(mode->bits_per_pixel) +
                 (mode->bits_per_pixel == 1 ? " bit x " : " bits x ") + std::to_string(mode->planes) +
                 (mode->planes == 1 ? " plane)\n" : " planes)\n");
    }
    return lines;
}

// Built at start-up rather than as a constant, because its middle part comes from other_screens().
// The screen table must therefore be initialised before this string is.
const std::string help_text = std::string(
    "Usage: graflip-import [-16|-256|--screen=N] [OPTION]... [--] INPUT OUTPUT.PCX\n"
    "  or:  graflip-import [-16|-256|--screen=N] [OPTION]... [--] INPUT... FOLDER\n"
    "Turn a picture into a PCX file that graflip converts for QBasic.\n"
    "\n"
    "INPUT is a PNG, JPEG, GIF (its first frame), BMP, TGA, binary PGM or PPM,\n"
    "or PCX picture of any layout. OUTPUT is written as a PCX that graflip reads\n"
    "back: a name of at most 8 letters, digits or _ - ~ # @, no '.' before\n"
    "its .PCX (added when there is no extension); a folder as OUTPUT gets the\n"
    "picture's own name in it. An existing file is replaced, never the picture\n"
    "itself; on failure nothing is written.\n"
    "\n"
    "Several pictures go into a FOLDER (one that is there, or a name ending in\n"
    "/), each a PCX of its own name there, all on one palette chosen for them\n"
    "together, each picture weighing the same, so that graflip gives every one\n"
    "the same palette file: a background, its sprites and its frames. Two that\n"
    "would get one name are refused; the PCX files are written all or none.\n"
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
    "      --keep=RRGGBB,...  keep these colours exact, each in an entry of its\n"
    "                         own that no other colour takes (an outline, a key\n"
    "                         colour); fewer than the screen's colours\n"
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

// The command that converts the PCX: graflip takes SCREEN 12's and 13's
// layouts by themselves, the others' when told.
std::string graflip_command(const ScreenMode& mode, const OutputName& output)
{
    const std::string screen_option = mode.taken_by_default ? "" : "--screen=" + std::to_string(mode.screen) + " ";
    // The same name stands for both of graflip's arguments. With the name A.PCX, SCREEN 9 gives
    // "graflip --screen=9 A.PCX A.PCX" and SCREEN 12 gives "graflip A.PCX A.PCX"; the option
    // carries its own trailing space, so leaving it out leaves no gap.
    return "graflip " + screen_option + output.command + " " + output.command;
}

// A PCX's line of the report, up to what its palette is.
std::string pcx_line(const std::string& path, Size size, Size original, const ScreenMode& mode,
                     const ColouredPicture& coloured)
{
    std::string line = path + ": " + size_text(size.width, size.height);
    // The original size is told only when it differs from the written one, so a picture kept pixel
    // for pixel has no such remark.
    if (!(size == original)) line += " (scaled from " + size_text(original.width, original.height) + ")";
    if (!mode.taken_by_default) line += ", SCREEN " + std::to_string(mode.screen);
    line += ", " + std::to_string(mode.colours) + " colours, ";
    // Exact is asked first: a picture that lost no colour is called exact even if it is also
    // marked as dithered. The outer brackets are needed, since + binds tighter than ?: does.
    return line + (coloured.exact ? "exact" : coloured.dithered ? "dithered" : "reduced");
}

// Holds references only, so it must not outlive the options and the teller; import_run() makes one
// as a temporary for a single call.
struct Run {
    const Options& options;
    Telling& tell;

    // A note on what was done is no refusal: it goes with the report.
    void note(std::string text) const { tell.note(std::move(text)); }

    // Returns nothing: a refusal leaves as an exception from fail() or from a step called here,
    // and skips all that follows, putting the files in place included.
    void run() const
    {
        // Tests the screen asked for, not the one the pictures will take, so that a refusal of the
        // arguments comes before any file is touched.
        if (const std::string fault = card_fault(options.palette, options.mode); !fault.empty())
            fail(Subject::arguments, Kind::refused, {}, fault);
        const std::span<const std::string_view> names = inputs(options);
        // The last name is the output, a file or a folder, and back() needs the list not to be
        // empty.
        const std::vector<OutputName> outputs = output_names(names, options.names.back());
        // Every output is held against every input, not just its own: with A.PNG and OUT/B.PCX
        // going into OUT, the second would be written over itself. This must come before stage(),
        // which creates files.
        for (const OutputName& output : outputs)
            for (const std::string_view input : names)
                if (same_file(std::string(input), output.path))
                    fail(Subject::output_name, Kind::refused, output.path,
                         output.path + ": that is the picture to read", "give the PCX another name");
        // The PCX files are made in their folder before a picture is read, so
        // that a folder that is not there or cannot be written is said first.
        FileSet set;
        const std::vector<StagedFile*> pcx = stage(set, names, outputs);
        std::vector<Dac> given;
        // For every other palette choice the list stays empty here, which leaves fit_pictures() to
        // choose the screen by the mode asked for or by counting colours.
        if (options.palette == PaletteChoice::file) given = read_given_palette(options.palette_file);

        FittedPictures fitted = fit_pictures(names, options, given, [&](std::string text) { note(std::move(text)); });
        // fit_pictures() sets this pointer whenever it returns, so it needs no test for null.
        const ScreenMode& mode = *fitted.mode;
        // The limit on kept colours depends on the screen, so it can be checked only now.
        check_kept_count(options.kept, mode);
        // Filled in only after the fitting: fit_pictures() takes a list that is not empty as
        // reason to settle the screen at the first picture, and these colours themselves depend on
        // the screen.
        if (options.palette == PaletteChoice::vga) given = vga_colours(mode);
        // Sees all the fitted pictures at once, so that one palette can serve them together.
        // `given` is moved from and must not be read below.
        const PaletteStep step = palette_step(options, mode, fitted.pictures, std::move(given));

        std::vector<std::string> lines, nexts, notes;
        std::vector<Dac> palette;
        // Keeps the order in which notes first came and drops empty and repeated ones, so ten
        // pictures with the same remark give one note.
        const auto add_note = [&](const std::string& text) {
            if (!text.empty() && std::find(notes.begin(), notes.end(), text) == notes.end()) notes.push_back(text);
        };
        add_note(step.note);
        for (size_t i = 0; i < outputs.size(); ++i) {
            const Picture& picture = fitted.pictures[i];
            const Size size{picture.width, picture.height};
            // Made anew for each picture because it depends on the picture's size; the shared
            // palette is then put into it.
            ColourRequest request = colour_request(options, mode, size);
            request.fixed_palette = step.palette;
            // A palette chosen for them all has said what entry 0 holds.
            if (!step.palette.empty() && options.palette == PaletteChoice::own) request.border.reset();
            const ColouredPicture coloured = colour_picture(picture, request);
            // Checked before the encoder gets them: 320 x 200 in 256 colours must give 256 palette
            // entries and 64000 pixels. The sides are widened before they are multiplied, so the
            // product cannot overflow an int.
            if (coloured.palette.size() != static_cast<size_t>(mode.colours) ||
                coloured.pixels.size() != static_cast<size_t>(size.width) * static_cast<size_t>(size.height))
                fail(Subject::program, Kind::refused, {}, "the colour step gave a palette or pixels of the wrong size");
            const std::vector<uint8_t> bytes =
                pcx_file_bytes(mode, size.width, size.height, coloured.pixels, coloured.palette);
            // Written, and then the report: nothing is replaced for a run whose
            // report is lost on the way (a closed pipe), and a full disk is said
            // before it.
            pcx[i]->copy(bytes.data(), bytes.size());
            pcx[i]->finish();
            add_note(coloured.note);
            // Overwritten on each turn, so after the loop it is the last picture's palette, the
            // one palette_line() looks the kept colours up in.
            palette = coloured.palette;

            nexts.push_back(graflip_command(mode, outputs[i]));
            lines.push_back(pcx_line(outputs[i].path, size, fitted.original[i], mode, coloured) + step.tag +
                            "; next: " + nexts.back() + "\n");
        }
        // Held back until every picture is coloured, so a failure halfway tells none of them. The
        // notes from stage() and fit_pictures() are told at once instead.
        for (const std::string& text : notes) note(text);
        std::string report;
        for (const std::string& line : lines) report += line;
        // A single picture gets the palette line only when colours were kept, as the line then
        // says where they are.
        if (names.size() > 1 || !options.kept.empty()) report += palette_line(names, step, palette) + "\n";
        std::string next;
        // Joined so that the shell stops at the first failure: A.PCX and B.PCX on SCREEN 12 give
        // "graflip A.PCX A.PCX && graflip B.PCX B.PCX".
        for (const std::string& n : nexts) next += (next.empty() ? "" : " && ") + n;
        tell.report(report, next);
        // Stands between the report and the replacing of files, and must stay there for a lost
        // report to stop the run in time.
        tell.check_output();
        tell.wrote(set.put_in_place());
    }

    // Each input's PCX, made in its folder; a note for each picture whose
    // name DOS cannot keep, which goes into a folder under one it can.
    std::vector<StagedFile*> stage(FileSet& set, std::span<const std::string_view> names,
                                   const std::vector<OutputName>& outputs) const
    {
        // The set owns the staged files and these are borrowed pointers: they must not outlive it,
        // and they rely on create() leaving earlier files where they are.
        std::vector<StagedFile*> pcx;
        for (size_t i = 0; i < outputs.size(); ++i) {
            pcx.push_back(&set.create(outputs[i].path, FileRole::picture));
            const std::string input(names[i]);
            const std::string picture_name = input.substr(last_part_start(input));
            const std::string pcx_name = outputs[i].path.substr(last_part_start(outputs[i].path));
            // Compares the name written with the picture's name up to its first dot. For a folder,
            // rose.png written as rose.PCX gets no note, while sunset_over_lake.png must get one,
            // as its 16 letters cannot fit in 8.
            if (in_output_folder(options.names.back(), picture_name) &&
                pcx_name != picture_name.substr(0, picture_name.find('.')) + ".PCX")
                note(input + ": written as " + outputs[i].path + ", a name of at most 8 of the characters DOS takes");
        }
        return pcx;
    }

    // The palette's line: every picture it serves, how it came, the colours kept.
    std::string palette_line(std::span<const std::string_view> names, const PaletteStep& step,
                             const std::vector<Dac>& palette) const
    {
        std::vector<std::string> pictures;
        for (const std::string_view name : names) pictures.push_back(one_line(name));
        std::string line = "one palette for " + list_text(pictures) + ": " + step.source;
        // Added only when there is text for it, so the line does not end in a bare semicolon when
        // no colour was kept.
        if (const std::string kept = kept_entries_text(options.kept, palette); !kept.empty()) line += "; " + kept;
        return line;
    }
};

}  // namespace

RunResult import_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // The callback runs with options already parsed, so Run never sees the raw arguments.
    return run_program(args, program, help_text, out, err, parse_options,
                       [&](const Options& options, Telling& tell) { Run{options, tell}.run(); });
}

}  // namespace graflip::import
