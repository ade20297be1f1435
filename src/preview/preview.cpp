/*
 * Runs the program from its arguments to the picture. run() leaves parsing and reporting to
 * run_program(), settles the PNG's name and checks what is there already, then calls preview() to
 * find and read the files. A player of frames is tried first and goes to preview_player();
 * otherwise choose() picks memory images, PUT arrays or sprites. Both ways check the PNG's name
 * against the files read and tell the notes before the screen goes to a ShowScreen or an animated
 * PNG is written. The two public functions differ only in the ShowScreen and in writes_png.
 */
#include "preview/preview.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/command_line.h"
#include "dialogue/mode_texts.h"
#include "format/fault.h"
#include "format/vga_palette.h"
#include "io/names.h"
#include "io/paths.h"
#include "io/file_set.h"
#include "preview/bload.h"
#include "preview/colours.h"
#include "preview/apng_writer.h"
#include "preview/own_png.h"
#include "preview/player_preview.h"
#include "preview/png_writer.h"
#include "preview/put_screen.h"
#include "preview/screen.h"
#include "preview/sources.h"
#include "preview/sprite_sheet.h"

namespace graflip::preview {

namespace {

constexpr std::string_view program = "graflip-preview";

// The text stands apart from the rules in parse_options(), so a change to an option there has to
// be made here as well.
constexpr std::string_view help_text =
    "Usage: graflip-preview [OPTION]... [--] OUTPUT [PNG]\n"
    "Show, as a PNG picture, the screen that graflip's files for OUTPUT put up\n"
    "in QBasic, or the sprites of graflip-sprites' files.\n"
    "\n"
    "OUTPUT is the output name given to graflip, cut the same way (at its first\n"
    "'.' or after 8 bytes, a directory in front kept), and its files are found\n"
    "whatever the case of their names:\n"
    "  OUTPUT.SV1 to OUTPUT.SV4  SCREEN 12, 640 x 480 in 16 colours (or 7, 8, 9)\n"
    "  OUTPUT.BSV                SCREEN 13, 320 x 200 in 256 colours (or 11), or,\n"
    "                            loading at B800, SCREEN 1 or 2 (CGA)\n"
    "  OUTPUT.PU1, OUTPUT.PU2..  PUT arrays (graflip --put), each PUT where its\n"
    "                            header says; shown where there is neither a\n"
    "                            .BSV nor OUTPUT.SV1\n"
    "  OUTPUT.plt                the palette; without it, the screen's default\n"
    "                            colours are shown\n"
    "The palette file's colours tell SCREEN 1 (4) from 2, and 11 (2) from 13;\n"
    "when both a .BSV and plane files are there, 16 colours pick the plane\n"
    "files, any other number the .BSV; with no palette file, the .BSV.\n"
    "\n"
    "Where OUTPUT.BAS is graflip-sprites' program, or with --sprites, OUTPUT.BSV\n"
    "(or OUTPUT1.BSV, OUTPUT2.BSV, ...) holds sprites: they are shown as a sheet,\n"
    "left to right, each drawn through its mask on colour 0, so that a\n"
    "transparent pixel shows colour 0.\n"
    "\n"
    "Where OUTPUT.BAS is graflip-sprites' player of frames, they are shown as a\n"
    "strip, left to right, each box at its offset in the frame; with --animate\n"
    "the PNG is an animated PNG of the player's first loop: the background, then\n"
    "each frame at its place, for its delay.\n"
    "\n"
    "PNG is the picture to write, a name ending in .png, by default OUTPUT.png\n"
    "(OUTPUT cut). An existing PNG is replaced; on failure it is left as it was.\n"
    "Under the default name only an earlier preview is replaced, never another\n"
    "picture; a file that is no PNG is never replaced.\n"
    "\n"
    "      --screen=N     show the files as SCREEN N: 1, 2, 7, 8, 9, 11, 12, 13\n"
    "      --sprites      the .BSV files are graflip-sprites' arrays\n"
    "      --aspect=4:3   640 x 480, as a 4:3 monitor shows the screen (its\n"
    "                     pixels are otherwise drawn one to one)\n"
    "      --animate      an animated PNG (APNG) of the player's first loop\n"
    "  -h, --help         show this help and exit (as the only argument)\n"
    "      --version      show the version and exit (as the only argument)\n"
    "\n"
    "Exit status: 0 when the PNG was written, 1 when a file is missing or damaged\n"
    "or the PNG cannot be written, 2 for wrong arguments.\n";

// What the command line asked for, filled in by parse_options() and only read afterwards. The
// defaults are the run without options.
struct Options {
    const ScreenMode* screen = nullptr;  // asked for, or nullptr
    bool monitor = false;                // --aspect=4:3
    bool sprites = false;                // --sprites: the files are graflip-sprites' arrays
    bool animate = false;                // --animate: the player's first loop, as an APNG
    // Views into the arguments, not copies: they are good only as long as the caller's argument
    // strings are.
    std::vector<std::string_view> names;  // OUTPUT and at most one PNG
};

// A usage Fault for a command line it does not take.
Options parse_options(std::span<const std::string_view> args)
{
    // The rules' functions below hold a reference to o and set its fields while parse_line() runs,
    // so o has to be declared here and outlive the rules' use.
    Options o;
    LineRules rules;
    rules.options = screen_rules(o.screen, false);
    // An empty string means the value was taken; anything else is the message unknown_option()
    // makes. A missing value equals neither "4:3" nor "pixels" and so ends there too.
    rules.options.push_back({"--aspect", Takes::value, Subject::arguments, [&o](std::optional<std::string_view> v) {
                                 if (v == "4:3") o.monitor = true;
                                 else if (v == "pixels") o.monitor = false;
                                 else return unknown_option("--aspect", v);
                                 return std::string();
                             }});
    rules.options.push_back({"--sprites", Takes::nothing, Subject::arguments, [&o](std::optional<std::string_view>) {
                                 o.sprites = true;
                                 return std::string();
                             }});
    rules.options.push_back({"--animate", Takes::nothing, Subject::arguments, [&o](std::optional<std::string_view>) {
                                 o.animate = true;
                                 return std::string();
                             }});
    // The options are set during this call; what it gives back are the names alone, OUTPUT first.
    o.names = parse_line(args, rules);
    check_name_count(o.names, 1, 2, "OUTPUT", "OUTPUT and at most one PNG");
    // A picture or a graflip file given as the PNG by a slip is not written
    // over.
    if (o.names.size() == 2 && !has_extension(o.names[1], "png"))
        usage_fault(std::string(o.names[1]) + ": the PNG's name must end in .png");
    return o;
}

// The screen that the image files of the screen's memory put up; a note
// where they are longer than that memory (another screen's, shown as this
// one by --screen): of each, only what the screen holds is shown.
Screen load_memory(const ScreenMode& mode, const std::vector<std::string>& images, std::vector<std::string>& notes)
{
    // The longest of the files decides, by the length in its header. A file whose header cannot be
    // read counts for nothing here and is left to load_screen() below.
    size_t longest = 0;
    for (const std::string& file : images)
        if (const std::optional<BsaveHeader> header = read_bsave_header(file))
            longest = std::max<size_t>(longest, header->length);
    if (longest > mode.memory_bytes()) {
        const bool one = images.size() == 1;
        // One file is named alone, several by the first and the last. With several the number is
        // the largest of their lengths, hence "up to" and "each".
        notes.push_back((one ? images[0] + " holds " : images.front() + " to " + images.back() + " hold up to ") +
                        std::to_string(longest) + " bytes" + (one ? "" : " each") + ", more than the " +
                        std::to_string(mode.memory_bytes()) + " of SCREEN " + std::to_string(mode.screen) +
                        "'s memory: only those are shown");
    }
    return load_screen(mode, images);
}

// Where there is no palette file: the screen's default colours, with a note.
std::vector<Dac> default_colours(const Found& found, const ScreenMode& mode, std::vector<std::string>& notes)
{
    // found.palette names the file that was looked for, even though it is not there.
    notes.push_back("no palette file " + found.palette + "; showing the default " + std::to_string(mode.colours) +
                    " colours of SCREEN " + std::to_string(mode.screen));
    return vga_colours(mode);
}

// The PNG never goes over one of the files it shows.
void check_not_shown(const std::vector<std::string>& shown, const std::string& png_path)
{
    // Called before anything is written, and also when the screen is only shown, so that both
    // kinds of run refuse the same names.
    for (const std::string& file : shown)
        if (same_file(file, png_path))
            fail(Subject::output_file, Kind::refused, png_path, png_path + " is " + file + ", which the preview reads",
                 "give the PNG another name");
}

// graflip-sprites' player of frames: its strip, or with --animate its first
// loop, as an APNG where the PNG is written (else its first screen shown).
void preview_player(const Options& options, const Found& found, std::vector<Dac> dac, const Player& player,
                    const std::string& png_path, Telling& tell, const ShowScreen& show, bool writes_png)
{
    // Never null here: read_player_files() fails rather than give back a player without a mode.
    const ScreenMode& mode = *player.mode;
    std::vector<std::string> notes;
    // An empty dac means there was no palette file. The note has to be made before the notes are
    // told below.
    if (dac.empty()) dac = default_colours(found, mode, notes);
    // The list of files the PNG must not replace: the frames' files and the background's bands,
    // then the program and, where there is one, the palette.
    std::vector<std::string> shown = player.files;
    shown.push_back(found.program);
    if (found.has_palette) shown.push_back(found.palette);
    check_not_shown(shown, png_path);
    for (std::string& note : notes) tell.note(std::move(note));
    tell.check_output();
    // Makes the screen of frame k when called, from the background and that frame. It refers to
    // player and options, so it must not be kept after this function returns.
    const auto screen = [&](size_t k) {
        Screen s = played(player.facts, player.background, player.frames[k]);
        return options.monitor ? as_on_monitor(s) : s;
    };
    // The strip is a single picture, so it goes through show whether or not a PNG is written.
    if (!options.animate) {
        const Screen strip = frame_strip(player.frames);
        show(png_path, mode, options.monitor ? as_on_monitor(strip, mode) : strip, expand(dac), tell);
    } else if (writes_png) {
        // A ShowScreen takes one screen, so the animation goes round it and is put in place here.
        // encode_apng() gets the function that makes the screens rather than the screens
        // themselves, along with their count and one delay for each.
        tell.wrote(put_file_in_place(
            png_path, encode_apng(player.frames.size(), screen, delays_in_hundredths(player.frames), expand(dac)),
            FileRole::picture));
    } else {
        // With nothing to write, the first frame over the background stands for the animation.
        // There must be at least one frame.
        show(png_path, mode, screen(0), expand(dac), tell);
    }
}

void preview(const Options& options, const std::string& png_path, Telling& tell, const ShowScreen& show,
             bool writes_png)
{
    // The same cut that run() applies for the default PNG name, so both start from the same
    // OUTPUT.
    const Found found = find_files(cut_name(options.names[0]));

    // Stays empty without a palette file. Its size is passed on as the number of colours, so 0
    // tells read_player_files() and choose() that there is none.
    std::vector<Dac> dac;
    if (found.has_palette) dac = read_palette_file(found.palette);
    std::string no_player;
    // Tried before choose(), so a player is shown as one even with --sprites. The palette is moved
    // away only on this return; where there is no player it is still whole for the code below.
    if (std::optional<Player> player = read_player_files(found, dac.size(), options.screen, no_player))
        return preview_player(options, found, std::move(dac), *player, png_path, tell, show, writes_png);
    // Only a player has frames to animate. The reason read_player_files() gave completes the
    // message.
    if (options.animate)
        fail(Subject::input, Kind::refused, found.program, "--animate shows a player of frames, but " + no_player);
    // Decides from the files, the number of colours and the options which kind of data is shown
    // and in which mode.
    const Choice choice = choose(found, dac.size(), options.screen, options.sprites);
    // Notes on what was shown, once it is.
    std::vector<std::string> notes = choice.notes;

    const ScreenMode& mode = *choice.mode;
    Screen screen;
    // Only the member that belongs to the chosen kind is used: choice.sprites is dereferenced in
    // its own case alone.
    switch (choice.shown) {
    case Shown::memory: screen = load_memory(mode, choice.images, notes); break;
    case Shown::put_arrays: screen = put_screen(mode, choice.put_arrays); break;
    case Shown::sprites: screen = sprite_sheet(mode, *choice.sprites); break;
    }
    // Done after the switch, so that --aspect=4:3 works the same for all three kinds.
    if (options.monitor) screen = as_on_monitor(screen, mode);

    // After the loading, so this note follows those of choose() and load_memory().
    if (dac.empty()) dac = default_colours(found, mode, notes);
    // Starts from the images shown; the palette was read as well and joins them.
    std::vector<std::string> shown = choice.images;
    if (found.has_palette) shown.push_back(found.palette);
    check_not_shown(shown, png_path);
    // The notes first: nothing is replaced for a run whose notes are lost
    // on the way (a closed pipe).
    for (std::string& note : notes) tell.note(std::move(note));
    tell.check_output();
    show(png_path, mode, screen, expand(dac), tell);
}

// The run; writes_png: the screen goes into the PNG, which must not go over
// a file of the user's.
RunResult run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, const ShowScreen& show,
              bool writes_png)
{
    // The function given last is the run itself. It gets the options parse_options() made, and a
    // Fault thrown in it is left to run_program().
    return run_program(args, program, help_text, out, err, parse_options, [&](const Options& options, Telling& tell) {
        const bool named = options.names.size() == 2;
        // The name is taken as given when there is one. Otherwise OUTPUT is cut first: drawing.bmp
        // leads to drawing.png, and holidaysnap, cut after 8 bytes, to holidays.png.
        const std::string png_path = named ? std::string(options.names[1]) : cut_name(options.names[0]) + ".png";
        // The default name may be the user's own picture (drawing.png for
        // the output drawing): only an earlier preview is replaced there.
        if (writes_png && !named && exists(png_path) && !made_by_preview(png_path))
            fail(Subject::output_file, Kind::refused, png_path,
                 png_path + " is there and was not made by " + std::string(program),
                 "give the PNG to write as the second name");
        // A name the user typed may replace any PNG, not just an earlier preview, but no other
        // kind of file. Both checks start with writes_png, so a run that only shows does not look
        // at what is there.
        if (writes_png && named && holds_other_than_png(png_path))
            fail(Subject::output_file, Kind::refused, png_path, png_path + " is there and is not a PNG",
                 "give the PNG to write another name");
        preview(options, png_path, tell, show, writes_png);
    });
}

}  // namespace

RunResult preview_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    // Here the ShowScreen encodes the screen and puts the file in place, then tells what was
    // written. The mode is not needed, as the screen carries its own size.
    return run(
        args, out, err,
        [](const std::string& png_path, const ScreenMode&, const Screen& screen, const std::vector<Rgb>& colours,
           Telling& tell) { tell.wrote(put_file_in_place(png_path, encode_png(screen, colours), FileRole::picture)); },
        true);
}

RunResult preview_run_showing(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                              const ShowScreen& show)
{
    // With false the checks on an existing PNG are skipped and --animate shows one screen;
    // png_path is still worked out and passed to show.
    return run(args, out, err, show, false);
}

}  // namespace graflip::preview
