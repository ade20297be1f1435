#include "sprites/sprites.h"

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
#include "format/palette_file.h"
#include "io/file_front.h"
#include "io/file_set.h"
#include "io/names.h"
#include "io/paths.h"
#include "picture/given_palette.h"
#include "picture/read_picture.h"
#include "sprites/cells.h"
#include "format/get_array.h"
#include "sprites/options.h"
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
           "each sheet weighing the same.\n"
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
           "  OUTPUT.BAS  a QBasic program that shows every sprite; its first lines\n"
           "              give each one's element in the array (CONST SPR3 = 412);\n"
           "              an OUTPUT.BAS is replaced only if graflip-sprites wrote it\n"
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

struct Run {
    const Options& options;
    Telling& tell;
    const ShowSprites& show;

    // A note on what was done is no refusal: it goes with the report.
    void note(std::string text) const { tell.note(std::move(text)); }

    void run() const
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

        Sheets all = cut_sheets(given);
        const Cells& cells = all.cells;
        const CellPlan& plan = all.plan;
        const ModeChoice choice =
            all.known ? *all.known
                      : choose_mode(options.mode, given, options.palette_file,
                                    [&](size_t most) { return count_colours(cells, most, options.kept); },
                                    options.kept.empty() ? "the sprites have" : "the sprites and the colours kept have");
        if (!choice.note.empty()) note(choice.note);
        const ScreenMode& mode = choice.mode;
        if (const std::string too_much = cost_fault(mode, plan); !too_much.empty())
            fail(Subject::cell, Kind::too_costly, sheet_name, sheet_name + ": " + too_much);
        const bool masked = plan.masked;
        std::vector<std::vector<uint8_t>> see_through;
        for (const picture::Picture& s : cells.sprites) {
            std::vector<uint8_t> clear;
            for (size_t i = 0; i < s.rgba.size(); i += 4) clear.push_back(picture::transparent(&s.rgba[i]) ? 1 : 0);
            see_through.push_back(std::move(clear));
        }

        const SpriteColours colours = colour_step(all, mode, given);
        if (!colours.note.empty()) note(colours.note);
        if (show) show(cells, colours, mode);
        std::vector<std::vector<uint8_t>> arrays, masks;
        for (size_t s = 0; s < cells.sprites.size(); ++s) {
            arrays.push_back(sprite_array(mode, cells.width, cells.height, colours.entries[s]));
            if (masked) masks.push_back(mask_array(mode, cells.width, cells.height, see_through[s]));
        }
        const SpriteFiles files = pack_sprites(arrays, masks, cells.width, cells.height);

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
        bas.write(sprite_program(facts));
        bas.finish();
        // The program sets the colours itself (dialogue/basic_colours.h).
        tell.needs_palette_loader(false);
        // The report first: nothing is replaced for a run whose report is
        // lost on the way (a closed pipe).
        report(all, mode, colours, files, array_files, palette_path, program_path);
        tell.check_output();
        tell.wrote(set.put_in_place());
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
    };

    // One sheet's sprites after those of the sheets before it (in `so_far`),
    // cut once what they all cost is known to fit.
    void cut_sheet(const std::string& sheet_name, const std::vector<Dac>& given, Sheets& so_far) const
    {
        picture::Picture sheet = picture::read_picture(sheet_name, Subject::sheet);
        if (options.key && make_transparent(sheet, *options.key) == 0)
            tell.note("no pixel of " + sheet_name + " has the colour of --key", Subject::key);
        const CellPlan own = plan_cells(sheet, sheet_name, options.cell, options.gap, options.count);
        if (!own.note.empty()) note(own.note);
        const CellPlan plan = joined(so_far, own, sheet_name);
        // The screen, where the option or the palette says it (or a palette
        // that says none is refused) before a cell is copied; else the
        // sprites' colours choose it once they are cut.
        std::optional<ModeChoice>& known = so_far.known;
        if (!known && (options.mode || !given.empty()))
            known.emplace(choose_mode(options.mode, given, options.palette_file, [](size_t) -> size_t { return 0; },
                                      "the sprites have"));
        // What the sprites will cost, reckoned before a cell is copied: on
        // that screen, else on the one of 12 and 13 that takes them.
        std::vector<const ScreenMode*> candidates;
        if (known) candidates = {&known->mode};
        else candidates = default_screens();
        std::string fault;
        for (const ScreenMode* mode : candidates)
            if ((fault = cost_fault(*mode, plan)).empty()) break;
        if (!fault.empty()) fail(Subject::cell, Kind::too_costly, sheet_name, sheet_name + ": " + fault);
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
        check_kept_in(options.kept, given, options.palette_file, Subject::palette);
        return given_colours(all.cells, given, options.palette_file, options.kept);
    }

    void report(const Sheets& all, const ScreenMode& mode, const SpriteColours& colours, const SpriteFiles& files,
                const std::vector<std::string>& array_files, const std::string& palette_path,
                const std::string& program_path) const
    {
        std::ostringstream out;
        const Cells& cells = all.cells;
        const bool masked = all.plan.masked;
        const size_t count = cells.sprites.size();
        out << list_text(sheet_names()) << ": " << count << (count == 1 ? " sprite of " : " sprites of ")
            << size_text(cells.width, cells.height) << (masked ? " with masks" : ", no masks") << ", "
            << mode.colours << " colours for SCREEN " << mode.screen;
        if (const std::vector<const ScreenMode*> alike = alike_screens(mode); !alike.empty())
            out << " (" << screen_numbers(alike, ", ") << ")";
        out << ", " << (colours.exact ? "exact" : "reduced");
        if (!options.palette_file.empty()) out << ", on the palette of " << options.palette_file;
        out << '\n';
        if (all.counts.size() > 1) out << sheets_lines(all.counts);
        for (size_t i = 0; i < array_files.size(); ++i) {
            const size_t first = files.first_sprite[i];
            const size_t last = i + 1 < array_files.size() ? files.first_sprite[i + 1] - 1 : count - 1;
            out << "  " << array_files[i] << ": " << files.data[i].size() << " bytes of arrays, "
                << (first == last ? "sprite " + std::to_string(first)
                                  : "sprites " + std::to_string(first) + " to " + std::to_string(last))
                << " (DIM " << array_name(i, array_files.size()) << "(0 TO " << files.data[i].size() / 2 - 1
                << "))\n";
        }
        out << "  " << palette_path << ": the palette";
        if (all.counts.size() > 1 && options.palette_file.empty()) out << ", chosen for all the sheets, each weighing the same";
        if (const std::string kept = kept_entries_text(options.kept, colours.palette); !kept.empty()) out << "; " << kept;
        out << '\n';
        out << "  " << program_path << ": the example program, the sprites' CONST lines first\n";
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
                              const ShowSprites& show)
{
    return run_program(args, program, help_text(), out, err, parse_options,
                       [&](const Options& options, Telling& tell) { Run{options, tell, show}.run(); });
}

}  // namespace graflip::sprites
