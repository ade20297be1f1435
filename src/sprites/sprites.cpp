#include "sprites/sprites.h"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/text.h"
#include "dialogue/command_line.h"
#include "dialogue/kept_colours.h"
#include "dialogue/mode_choice.h"
#include "dialogue/mode_texts.h"
#include "format/errors.h"
#include "format/fault.h"
#include "format/hex.h"
#include "format/palette_file.h"
#include "io/file_front.h"
#include "io/file_set.h"
#include "io/names.h"
#include "io/paths.h"
#include "picture/colour/nearest.h"
#include "picture/given_palette.h"
#include "picture/read_picture.h"
#include "format/get_array.h"
#include "picture/gif_blocks.h"
#include "sprites/cells.h"
#include "sprites/frames.h"
#include "sprites/background.h"
#include "sprites/options.h"
#include "sprites/player_program.h"
#include "sprites/sprite_colours.h"
#include "sprites/sprite_files.h"
#include "sprites/sprite_program.h"

namespace graflip::sprites {

namespace {


constexpr std::string_view program = "graflip-sprites";

// The help; its lines on the screens are made from the table.
std::string help_text()
{
    std::string screens, alike;
    for (const ScreenMode* mode : all_screens) {
        // Each group of screens whose arrays are alike, at its first.
        if (const std::vector<const ScreenMode*> others = alike_screens(*mode);
            !others.empty() && others.front()->screen > mode->screen) {
            std::vector<const ScreenMode*> group{mode};
            group.insert(group.end(), others.begin(), others.end());
            alike += (alike.empty() ? "The arrays are alike in " : ", and in ") + screen_numbers(group, " and ");
        }
        std::string n = std::to_string(mode->screen);
        n.resize(4, ' ');
        std::string colours = std::to_string(mode->colours);
        colours.insert(0, 3 - colours.size(), ' ');
        const std::string packed = mode->planar()                 ? std::to_string(mode->planes) + " planes"
                                   : mode->bits_per_pixel == 8    ? std::string("a byte a pixel")
                                   : mode->bits_per_pixel == 1    ? std::string("1 bit a pixel")
                                                                  : std::to_string(mode->bits_per_pixel) + " bits a pixel";
        screens += "                       " + n + size_text(mode->width, mode->rows) + ", " + colours + " colours, " +
                   packed + "\n";
    }
    return "Usage: graflip-sprites [--screen=N] [--cell=WxH] [OPTION]... [--] SHEET OUTPUT\n"
           "  or:  graflip-sprites [OPTION]... [--] SHEET... OUTPUT\n"
           "Turn a sprite sheet into the arrays that QBasic's GET and PUT use, with\n"
           "masks, in a BSAVE file that a program BLOADs into an INTEGER array.\n"
           "\n"
           "SHEET is a PNG, JPEG, GIF, BMP, TGA, binary PGM or PPM, or PCX picture. It\n"
           "is cut into cells of W x H pixels, taken left to right, top to bottom; the\n"
           "first cell that is all transparent ends the sprites. Without --cell the\n"
           "whole picture is one sprite. Several sheets give their sprites in order,\n"
           "all of one size, to one set of files on one palette chosen for them all,\n"
           "each sheet weighing the same. An animated GIF gives its frames instead,\n"
           "composited as a viewer shows them, each with its delay.\n"
           "\n"
           "      --screen=N     arrays for SCREEN N, in its own layout:\n" +
           screens +
           "                     " + alike + ".\n"
           "  -16                the same as --screen=12\n"
           "  -256               the same as --screen=13\n"
           "                     Without one: -16 for sprites of at most 16 colours,\n"
           "                     else -256 (with --palette, the file's number of colours).\n"
           "      --cell=WxH     the size of a cell, in pixels\n"
           "      --gap=N        N pixels between the cells, across and down\n"
           "      --count=N      take the first N cells, empty ones too\n"
           "      --frames       the cells of one sheet are the frames of one animation;\n"
           "                     each frame, as an animated GIF's, is cropped to the box\n"
           "                     of its pixels that show, with the box's offset in it\n"
           "      --delay=MS     with --frames, each frame's delay (default 100)\n"
           "      --background=NAME  frames: OUTPUT.BAS plays them over the picture that\n"
           "                     graflip --put wrote as NAME (NAME.PU1.., beside\n"
           "                     OUTPUT), on its palette NAME.plt and its screen\n"
           "      --background=RRGGBB  frames: over this colour, the palette's nearest\n"
           "                     (without --background, colour 0)\n"
           "      --move         frames: the arrow keys move them\n"
           "      --wait-retrace frames: wait for the vertical retrace (WAIT &H3DA, 8)\n"
           "                     before each page copy or PUT (not in PC-BASIC)\n"
           "      --palette=FILE map the colours to those of a graflip palette file\n"
           "                     (.plt) or a PCX file, such as the background picture's:\n"
           "                     a colour in it keeps its entry, others take the nearest\n"
           "      --key=RRGGBB   pixels of this colour are transparent, as are those\n"
           "                     whose alpha is below one half\n"
           "      --keep=RRGGBB,...\n"
           "                     keep these colours exact, each in an entry of its\n"
           "                     own that no other colour takes (an outline); with\n"
           "                     --palette, the palette must hold them\n"
           "  -h, --help         show this help and exit (as the only argument)\n"
           "      --version      show the version and exit (as the only argument)\n"
           "\n"
           "Where the sprites have transparent pixels, each gets a mask: PUT the mask\n"
           "with AND, then the sprite with OR, and it is drawn over any background.\n"
           "Without --palette the sprites' own colours are kept, if they have few enough.\n"
           "\n"
           "OUTPUT is cut as graflip cuts names (at its first '.' and after 8\n"
           "characters, a folder in front kept) and may hold letters, digits and\n"
           "_ - ~ # @. Written, all of them or none, replacing files of those names:\n"
           "  OUTPUT.BSV  every sprite's array and its mask's, back to back; more than\n"
           "              65534 bytes go into OUTPUT1.BSV, OUTPUT2.BSV, ... (the name\n"
           "              cut to 7 characters)\n"
           "  OUTPUT.plt  the palette, which OUTPUT.BAS loads\n"
           "  OUTPUT.BAS  a QBasic program that shows every sprite, or plays the frames\n"
           "              in a loop until a key (on SCREEN 7, 8 and 9 drawn on page 1,\n"
           "              then copied to page 0); its first lines give each one's\n"
           "              element in the array (CONST SPR3 = 412), or each frame's\n"
           "              and its offset (FRM3X), and a DATA line of each frame's\n"
           "              delay in TIMER ticks and milliseconds; an OUTPUT.BAS is\n"
           "              replaced only if graflip-sprites wrote it\n"
           "\n"
           "Exit status: 0 when the files were written, 1 when a picture or palette\n"
           "cannot be read, the cells do not fit the sheet or the screen, or a file\n"
           "cannot be written, 2 for wrong arguments, an output name among them.\n";
}

std::string last_part(const std::string& path)
{
    return path.substr(last_part_start(path));
}

// True unless path is a file that can be read and is no example program of
// ours (one larger than any we write is none). A folder of that name is
// left for creating the file to refuse.
bool replaceable_program(const std::string& path)
{
    constexpr size_t largest_program = 4 << 20;
    const FileFront front = read_whole(path, largest_program);
    if (!front.fault.empty()) return true;
    const std::string_view text(reinterpret_cast<const char*>(front.bytes.data()), front.bytes.size());
    return front.bytes.size() == front.size && text.find(sprite_program_mark) != std::string_view::npos;
}

// A name as a comment line can show it: printable ASCII, '?' for the rest.
std::string printable(std::string name)
{
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return name;
}

std::vector<uint8_t> palette_bytes(const std::vector<Dac>& palette)
{
    std::vector<uint8_t> components;
    for (const Dac& d : palette)
        for (const uint8_t level : d) components.push_back(expand_level(level));
    return palette_file_bytes(components);
}

// Why the planned sprites cannot be made for the mode: too large for its
// screen, or for the files that hold their arrays; empty when they can.
std::string cost_fault(const ScreenMode& mode, const CellPlan& plan)
{
    if (plan.width > mode.width || plan.height > mode.rows)
        return "a sprite of " + size_text(plan.width, plan.height) + " is larger than SCREEN " +
               std::to_string(mode.screen) + "'s " + size_text(mode.width, mode.rows) + ", where PUT draws it";
    const size_t array_size = array_bytes(mode, plan.width, plan.height);
    return set_size_fault(array_size, plan.masked ? array_size : 0, plan.count, plan.width, plan.height);
}

// What the size alone tells, before the sheet is decoded: a cell larger
// than the screen or than one file, more sprites than QBasic numbers, and,
// where --count makes the number sure, more than the files hold (masks
// left out: the pixels tell whether there are any).
std::string size_fault(const ScreenMode& mode, const CellPlan& plan, bool counted)
{
    CellPlan least = plan;
    least.masked = false;
    if (!counted && least.count <= most_sprites) least.count = 1;
    return cost_fault(mode, least);
}

// What the frames cost on the mode, once each is cropped to its box: a box
// larger than the screen, or arrays more than the files hold.
std::string frames_fault(const ScreenMode& mode, const Cells& boxes, bool masked)
{
    std::vector<FrameBytes> sizes;
    for (const picture::Picture& box : boxes.sprites) {
        if (box.width > mode.width || box.height > mode.rows)
            return "a frame's box of " + size_text(box.width, box.height) + " is larger than SCREEN " +
                   std::to_string(mode.screen) + "'s " + size_text(mode.width, mode.rows) + ", where PUT draws it";
        const size_t bytes = array_bytes(mode, box.width, box.height);
        sizes.push_back({bytes, masked ? bytes : 0, box.width, box.height});
    }
    return frames_size_fault(sizes);
}

bool any_transparent(const Cells& cells)
{
    for (const picture::Picture& s : cells.sprites)
        for (size_t i = 0; i < s.rgba.size(); i += 4)
            if (picture::transparent(&s.rgba[i])) return true;
    return false;
}

// The frames' delays, and what the player's arrays take of QBasic's memory.
std::string frames_lines(const std::vector<FramePlace>& frames, const PlayerMemory& memory)
{
    int shortest = frames[0].ms, longest = frames[0].ms, all = 0;
    for (const FramePlace& f : frames) {
        shortest = std::min(shortest, f.ms);
        longest = std::max(longest, f.ms);
        all += f.ms;
    }
    const auto ticks = [](int ms) { return std::to_string(timer_ticks(ms)); };
    std::string lines = "  delays: ";
    lines += shortest == longest ? std::to_string(shortest) + " ms (" + ticks(shortest) + " TIMER ticks) each"
                                 : std::to_string(shortest) + " to " + std::to_string(longest) + " ms (" +
                                       ticks(shortest) + " to " + ticks(longest) + " TIMER ticks)";
    lines += ", " + std::to_string(all) + " ms in all\n";
    // Each array is within what one $DYNAMIC array holds; together they
    // are in QBasic's far heap, which holds a few hundred KB under DOS.
    lines += "  memory: at most " + std::to_string(memory.most) + " bytes of arrays at once (the frames' " +
             std::to_string(memory.frames);
    if (memory.background > 0) lines += ", the background's largest band " + std::to_string(memory.background);
    lines += ", the box under a frame " + std::to_string(memory.under) + ", the frames' table " +
             std::to_string(memory.table) + "): each fits the " + std::to_string(most_file_bytes) +
             " bytes of one array, and together they must fit QBasic's far heap beside the program (FRE(-1) "
             "gives what it has free, a few hundred KB under DOS)\n";
    return lines;
}

struct Run {
    const Options& options;
    Telling& tell;
    const ShowSprites& show;
    const PlayFrames& play;
    const ScreenMode* asked = nullptr;  // --screen's, else the background's
    std::string given_name = {};        // the file of the palette given: --palette's, or the background's

    // A note on what was done is no refusal: it goes with the report.
    void note(std::string text) const { tell.note(std::move(text)); }

    void run()
    {
        const std::string sheet_name(options.names[0]);
        const std::string output_arg(options.names.back());
        const std::string sheet_base = cut_name(sheet_name);
        const std::string base =
            in_output_folder(output_arg, sheet_base.substr(last_part_start(sheet_base))).value_or(cut_name(output_arg));
        if (const std::string fault = output_name_fault(base); !fault.empty()) {
            const std::string named = last_part_start(base) == base.size() ? output_arg : base;
            fail(Subject::output_name, Kind::bad_name, named, (named.empty() ? "" : named + ": ") + fault);
        }
        const std::string program_path = base + ".BAS";
        if (!replaceable_program(program_path))
            fail(Subject::output_file, Kind::refused, program_path,
                 program_path + " is there and was not made by " + std::string(program), "give another output name");

        std::vector<Dac> given;
        if (!options.palette_file.empty()) given = picture::read_given_palette(options.palette_file);
        given_name = options.palette_file;
        asked = options.mode;
        std::optional<BackgroundPicture> back;
        if (!options.background_name.empty()) back = background_picture(base, given);

        Sheets all = cut_sheets(given);
        const Cells& cells = all.cells;
        const CellPlan& plan = all.plan;
        const ModeChoice choice =
            all.known ? *all.known
                      : choose_mode(asked, given, given_name,
                                    [&](size_t most) { return count_colours(cells, most, options.kept); },
                                    options.kept.empty() ? "the sprites have" : "the sprites and the colours kept have");
        if (!choice.note.empty()) note(choice.note);
        const ScreenMode& mode = choice.mode;
        const bool framed = !all.frames.empty();
        if (!framed && options.player_options())
            usage_fault("--background, --move and --wait-retrace are for the player of frames: " + sheet_name +
                            " gives sprites; take its cells as frames with --frames",
                        Subject::arguments);
        if (const std::string too_much = framed ? frames_fault(mode, cells, plan.masked) : cost_fault(mode, plan);
            !too_much.empty())
            fail(Subject::cell, Kind::too_costly, sheet_name, sheet_name + ": " + too_much);
        const bool masked = plan.masked;

        const SpriteColours colours = colour_step(all, mode, given);
        if (!colours.note.empty()) note(colours.note);
        if (play && framed) {
            play(cells, all.frames, colours, mode);
        } else if (show && framed) {
            // The page shows frames as it shows cells: at the frame's size.
            Cells whole;
            SpriteColours whole_colours;
            whole_frames(Frames{cells, all.frames}, colours, whole, whole_colours);
            show(whole, whole_colours, mode);
        } else if (show) {
            show(cells, colours, mode);
        }
        std::vector<std::vector<uint8_t>> arrays, masks;
        for (size_t s = 0; s < cells.sprites.size(); ++s) {
            // Each sprite of the cells' size, or a frame's box of its own.
            const picture::Picture& sprite = cells.sprites[s];
            arrays.push_back(sprite_array(mode, sprite.width, sprite.height, colours.entries[s]));
            if (!masked) continue;
            std::vector<uint8_t> clear;
            for (size_t i = 0; i < sprite.rgba.size(); i += 4)
                clear.push_back(picture::transparent(&sprite.rgba[i]) ? 1 : 0);
            masks.push_back(mask_array(mode, sprite.width, sprite.height, clear));
        }
        const SpriteFiles files =
            framed ? pack_arrays(arrays, masks) : pack_sprites(arrays, masks, cells.width, cells.height);

        const std::vector<std::string> array_files = array_file_names(base, files.data.size());
        // A name cut to 7 characters and a digit may have become a device's
        // (COM1, LPT2).
        for (const std::string& name : array_files)
            if (const std::string fault = output_name_fault(name.substr(0, name.size() - 4)); !fault.empty())
                fail(Subject::output_name, Kind::bad_name, name, name + ": " + fault);
        const std::string palette_path = base + std::string(palette_extension);
        ProgramFacts facts;
        facts.mode = &mode;
        std::vector<std::string> shown_sheets;
        for (const std::string& name : sheet_names()) shown_sheets.push_back(printable(last_part(name)));
        facts.sheet = list_text(shown_sheets);
        facts.program = last_part(program_path);
        facts.palette = last_part(palette_path);
        for (const std::string& a : array_files) facts.array_files.push_back(last_part(a));
        facts.width = cells.width;
        facts.height = cells.height;
        facts.sprite_bytes = arrays[0].size();
        facts.mask_bytes = masked ? masks[0].size() : 0;
        facts.colours = colours.palette;
        facts.files = &files;
        for (size_t f = 0; f < all.frames.size(); ++f) {
            const SpritePlace& p = files.places[f];
            const FramePlace& at = all.frames[f];
            facts.frames.push_back({p.file, p.element, p.mask_element, at.x, at.y, cells.sprites[f].width,
                                    cells.sprites[f].height, at.ticks, at.ms});
        }

        PlayerChoices player;
        if (framed) {
            player.picture = back ? &*back : nullptr;
            if (options.background_colour) player.colour = background_entry(*options.background_colour, colours.palette);
            player.move = options.move;
            player.wait_retrace = options.wait_retrace;
        }
        const PlayerMemory memory = framed ? player_memory(facts, player) : PlayerMemory{};
        if (memory.under > most_file_bytes)
            fail(Subject::cell, Kind::too_costly, sheet_name,
                 sheet_name + ": the background under the largest frame's box, saved in whole bytes of the screen, "
                              "takes " + std::to_string(memory.under) + " bytes, more than the " +
                     std::to_string(most_file_bytes) + " of one array; make the frames smaller");

        FileSet set;
        for (size_t i = 0; i < array_files.size(); ++i) {
            StagedFile& f = set.create(array_files[i], FileRole::image);
            f.copy(bsave_file(files.data[i]));
            f.finish();
        }
        StagedFile& plt = set.create(palette_path, FileRole::palette);
        plt.copy(palette_bytes(colours.palette));
        plt.finish();
        StagedFile& bas = set.create(program_path, FileRole::program);
        bas.write(framed ? player_program(facts, player) : sprite_program(facts));
        bas.finish();
        // The program sets the colours itself (dialogue/basic_colours.h).
        tell.needs_palette_loader(false);
        // The report first: nothing is replaced for a run whose report is
        // lost on the way (a closed pipe).
        report(all, mode, colours, files, array_files, palette_path, program_path, memory);
        tell.check_output();
        tell.wrote(set.put_in_place());
    }

    // --background=NAME: its picture, whose palette is the frames' (one that
    // --palette gives must be the same) and whose screen is theirs, with
    // its files beside OUTPUT's, where the program finds them.
    BackgroundPicture background_picture(const std::string& base, std::vector<Dac>& given)
    {
        BackgroundPicture back = read_background(options.background_name, options.mode);
        const auto folder = [](const std::string& path) {
            const std::string in = path.substr(0, last_part_start(path));
            return in.empty() ? std::string(".") : in;
        };
        const std::string band = back.bands.front().file;
        if (!same_file(folder(band), folder(base)))
            fail(Subject::input, Kind::refused, band,
                 band + " is not in the folder of " + base + ".BAS, which loads it from beside itself",
                 "write the frames into the background's folder");
        if (given.empty()) {
            given = back.palette;
            given_name = back.palette_file;
        } else if (given != back.palette) {
            fail(Subject::palette, Kind::refused, options.palette_file,
                 options.palette_file + " is not the palette of the background, " + back.palette_file +
                     ", which the frames are drawn on",
                 "leave out --palette: the background's is taken");
        }
        asked = back.mode;
        return back;
    }

    // The palette's entry nearest the colour of --background=RRGGBB; a note
    // where it is not the colour itself (--keep=RRGGBB keeps it).
    size_t background_entry(const Rgb& rgb, const std::vector<Dac>& palette) const
    {
        const picture::NearestEntry nearest(picture::lab_of_palette(palette));
        const auto entry = static_cast<size_t>(nearest.find(
            picture::lab_of_rgb(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]))));
        if (palette[entry] != dac_of_rgb(rgb.data()))
            note("--background: the palette has no colour " + hex_digits(rgb[0], 2) + hex_digits(rgb[1], 2) +
                 hex_digits(rgb[2], 2) + "; the frames play over entry " + std::to_string(entry) +
                 ", the nearest (--keep=" + hex_digits(rgb[0], 2) + hex_digits(rgb[1], 2) + hex_digits(rgb[2], 2) +
                 " keeps it)");
        return entry;
    }

    // The sheets, as named.
    std::vector<std::string> sheet_names() const
    {
        return {sheets(options).begin(), sheets(options).end()};
    }

    // Which sprites each sheet gave: "  hero.png: sprites 0 to 3", a line each.
    std::string sheets_lines(const std::vector<size_t>& counts) const
    {
        std::string lines;
        size_t first = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            const size_t last = first + counts[i] - 1;
            lines += "  " + std::string(sheets(options)[i]) + ": " +
                     (first == last ? "sprite " + std::to_string(first)
                                    : "sprites " + std::to_string(first) + " to " + std::to_string(last)) +
                     "\n";
            first = last + 1;
        }
        return lines;
    }

    // The sprites of every sheet, in order, in one set of one size.
    struct Sheets {
        Cells cells;
        CellPlan plan;                 // of them all: their size and count, whether any has a mask
        std::vector<size_t> counts;    // the sprites of each sheet
        std::optional<ModeChoice> known;  // the screen, where the option or the palette says it
        std::vector<FramePlace> frames;   // an animation's frames, each of cells.sprites a box; empty for sprites
    };

    // The screens the cost is reckoned on: the one known, else 12 and 13.
    static std::vector<const ScreenMode*> candidates(const std::optional<ModeChoice>& known)
    {
        if (known) return {&known->mode};
        return default_screens();
    }

    // Refuses what fault_of finds on every candidate screen.
    template <typename FaultOf>
    static void refuse_costly(const std::optional<ModeChoice>& known, const std::string& sheet_name,
                              const FaultOf& fault_of)
    {
        std::string fault;
        for (const ScreenMode* mode : candidates(known))
            if ((fault = fault_of(*mode)).empty()) break;
        if (!fault.empty()) fail(Subject::cell, Kind::too_costly, sheet_name, sheet_name + ": " + fault);
    }

    void no_key_pixel(const std::string& sheet_name, size_t keyed) const
    {
        if (options.key && keyed == 0)
            tell.note("no pixel of " + sheet_name + " has the colour of --key", Subject::key);
    }

    // The frames, in so_far, which holds nothing else: one animation is one
    // sheet's.
    static void take_frames(Frames frames, Sheets& so_far)
    {
        so_far.plan.width = frames.cells.width;
        so_far.plan.height = frames.cells.height;
        so_far.plan.count = frames.cells.sprites.size();
        so_far.plan.masked = any_transparent(frames.cells);
        so_far.counts.push_back(so_far.plan.count);
        so_far.cells = std::move(frames.cells);
        so_far.frames = std::move(frames.places);
    }

    // An animated GIF's frames; what they cost reckoned from its blocks
    // before one is decoded.
    void gif_frames(const std::string& sheet_name, std::span<const uint8_t> file, const picture::GifBlocks& blocks,
                    Sheets& so_far) const
    {
        const size_t count = blocks.frame_count;
        const std::string gif = sheet_name + ": an animated GIF of " + std::to_string(count) + " frames";
        if (options.cell)
            fail(Subject::cell, Kind::refused, sheet_name, gif + ", which are the animation's frames, not cells of a sheet",
                 "leave out --cell, --gap and --count");
        if (sheets(options).size() > 1)
            fail(Subject::sheet, Kind::refused, sheet_name, gif + ", one animation, which takes no other sheets");
        if (count > most_sprites)
            fail(Subject::sheet, Kind::too_costly, sheet_name,
                 gif + ", more than the " + std::to_string(most_sprites) + " that a QBasic INTEGER can number");
        // Every frame composited at the canvas's size, as other decoders
        // hold them, within the pixels of the largest picture.
        const uint64_t canvas = static_cast<uint64_t>(blocks.width) * static_cast<uint64_t>(blocks.height);
        if (canvas > picture::most_pixels / count)
            fail(Subject::sheet, Kind::too_costly, sheet_name,
                 gif + " of " + size_text(blocks.width, blocks.height) + ", " + std::to_string(4 * canvas * count) +
                     " bytes composited, more than the " + std::to_string(4 * picture::most_pixels) +
                     " of the largest picture");
        size_t keyed = 0;
        take_frames(frames_of_gif(file, blocks, sheet_name, options.delay_ms, options.key, keyed), so_far);
        no_key_pixel(sheet_name, keyed);
    }

    // One sheet's sprites after those of the sheets before it (in `so_far`),
    // cut once what they all cost is known to fit: reckoned from the sheet's
    // size, as its header gives it, before it is decoded, and again from its
    // pixels before a cell is copied. An animated GIF, or a sheet with
    // --frames, gives frames instead.
    void cut_sheet(const std::string& sheet_name, const std::vector<Dac>& given, Sheets& so_far) const
    {
        const std::vector<uint8_t> file = picture::read_picture_file(sheet_name, Subject::sheet);
        const picture::CheckedPicture checked = picture::check_picture(file, sheet_name, Subject::sheet);
        // The screen, where the option or the palette says it (or a palette
        // that says none is refused) before the sheet is decoded; else the
        // sprites' colours choose it once they are cut.
        std::optional<ModeChoice>& known = so_far.known;
        if (!known && (asked || !given.empty()))
            known.emplace(choose_mode(asked, given, given_name, [](size_t) -> size_t { return 0; },
                                      "the sprites have"));
        if (picture::is_gif(file)) {
            picture::GifBlocks blocks;
            const std::string fault = picture::walk_gif(file, blocks, most_sprites);
            // A GIF of one frame is a sheet; one that its walk refuses is
            // left to stb as the sheet it reads, unless it holds an
            // animation.
            if (blocks.frame_count > 1) {
                if (!fault.empty())
                    fail(Subject::sheet, Kind::refused, sheet_name, sheet_name + ": a damaged GIF (" + fault + ")");
                gif_frames(sheet_name, file, blocks, so_far);
                return;
            }
        }
        const bool counted = options.cell && options.count;
        CellPlan own = plan_grid(checked.width, checked.height, sheet_name, options.cell, options.gap, options.count);
        if (options.frames) {
            // A frame is cropped to its box: of a cell, only the number
            // tells before the pixels do.
            if (own.count > most_sprites)
                fail(Subject::cell, Kind::too_costly, sheet_name,
                     sheet_name + ": the sheet gives " + std::to_string(own.count) + " frames, more than the " +
                         std::to_string(most_sprites) +
                         " that a QBasic INTEGER can number; take fewer with --count=N, or larger cells");
        } else {
            const CellPlan sized = joined(so_far, own, sheet_name);
            refuse_costly(known, sheet_name, [&](const ScreenMode& mode) { return size_fault(mode, sized, counted); });
        }

        picture::Picture sheet = picture::decode_checked(checked);
        if (options.key) no_key_pixel(sheet_name, make_transparent(sheet, *options.key));
        find_sprites(sheet, sheet_name, own, counted);
        if (!own.note.empty()) note(own.note);
        if (options.frames) {
            take_frames(frames_of_cells(sheet, own, options.delay_ms.value_or(default_delay_ms)), so_far);
            return;
        }
        const CellPlan plan = joined(so_far, own, sheet_name);
        refuse_costly(known, sheet_name, [&](const ScreenMode& mode) { return cost_fault(mode, plan); });
        Cells cells = cut_cells(sheet, own);
        sheet = {};
        so_far.cells.width = cells.width;
        so_far.cells.height = cells.height;
        for (picture::Picture& sprite : cells.sprites) so_far.cells.sprites.push_back(std::move(sprite));
        so_far.counts.push_back(own.count);
        so_far.plan = plan;
    }

    // The plan of the sheets so far and one more: one size for all.
    static CellPlan joined(const Sheets& so_far, const CellPlan& own, const std::string& sheet_name)
    {
        if (so_far.counts.empty()) return own;
        CellPlan plan = so_far.plan;
        if (own.width != plan.width || own.height != plan.height)
            fail(Subject::cell, Kind::refused, sheet_name,
                 sheet_name + ": its sprites are " + size_text(own.width, own.height) + ", those before them " +
                     size_text(plan.width, plan.height) + "; the sprites of one set are of one size");
        plan.count += own.count;
        plan.masked = plan.masked || own.masked;
        return plan;
    }

    // Every sheet's sprites, in order.
    Sheets cut_sheets(const std::vector<Dac>& given) const
    {
        Sheets all;
        for (const std::string_view name : sheets(options)) cut_sheet(std::string(name), given, all);
        return all;
    }

    // The sprites' colours: on the palette given, which holds the kept
    // colours, or on one chosen for all the sheets together.
    SpriteColours colour_step(const Sheets& all, const ScreenMode& mode, const std::vector<Dac>& given) const
    {
        check_kept_count(options.kept, mode);
        if (given.empty()) return own_colours(all.cells, mode.colours, all.counts, options.kept);
        check_kept_in(options.kept, given, given_name, Subject::palette);
        return given_colours(all.cells, given, given_name, options.kept);
    }

    void report(const Sheets& all, const ScreenMode& mode, const SpriteColours& colours, const SpriteFiles& files,
                const std::vector<std::string>& array_files, const std::string& palette_path,
                const std::string& program_path, const PlayerMemory& memory) const
    {
        std::ostringstream out;
        const Cells& cells = all.cells;
        const bool masked = all.plan.masked;
        const size_t count = cells.sprites.size();
        const bool framed = !all.frames.empty();
        const std::string what = framed ? "frame" : "sprite";
        out << list_text(sheet_names()) << ": " << count << ' ' << what << (count == 1 ? " of " : "s of ")
            << size_text(cells.width, cells.height) << (framed ? ", each cropped to its box" : "")
            << (masked ? " with masks" : ", no masks") << ", " << mode.colours << " colours for SCREEN " << mode.screen;
        if (const std::vector<const ScreenMode*> alike = alike_screens(mode); !alike.empty())
            out << " (" << screen_numbers(alike, ", ") << ")";
        out << ", " << (colours.exact ? "exact" : "reduced");
        if (!given_name.empty()) out << ", on the palette of " << given_name;
        out << '\n';
        if (all.counts.size() > 1) out << sheets_lines(all.counts);
        for (size_t i = 0; i < array_files.size(); ++i) {
            const size_t first = files.first_sprite[i];
            const size_t last = i + 1 < array_files.size() ? files.first_sprite[i + 1] - 1 : count - 1;
            out << "  " << array_files[i] << ": " << files.data[i].size() << " bytes of arrays, "
                << (first == last ? what + " " + std::to_string(first)
                                  : what + "s " + std::to_string(first) + " to " + std::to_string(last))
                << " (DIM " << array_name(i, array_files.size()) << "(0 TO " << files.data[i].size() / 2 - 1
                << "))\n";
        }
        if (framed) out << frames_lines(all.frames, memory);
        out << "  " << palette_path << ": the palette";
        if (all.counts.size() > 1 && options.palette_file.empty()) out << ", chosen for all the sheets, each weighing the same";
        if (const std::string kept = kept_entries_text(options.kept, colours.palette); !kept.empty()) out << "; " << kept;
        out << '\n';
        out << "  " << program_path << ": the example program, the " << what << "s' CONST lines first\n";
        const std::string next = "copy these files to DOS, and in their folder run QBASIC /RUN " +
                                 last_part(program_path);
        out << "next: " << next << '\n';
        tell.report(out.str(), next);
    }
};

}  // namespace

RunResult sprites_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    return sprites_run_showing(args, out, err, {});
}

RunResult sprites_run_showing(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                              const ShowSprites& show, const PlayFrames& play)
{
    return run_program(args, program, help_text(), out, err, parse_options,
                       [&](const Options& options, Telling& tell) { Run{options, tell, show, play}.run(); });
}

}  // namespace graflip::sprites
