#include "graflip/run.h"

#include <new>

#include "console/text.h"
#include "conversion/image_files.h"
#include "conversion/image_writer.h"
#include "conversion/palette_writer.h"
#include "conversion/picture_colours.h"
#include "conversion/rle_decoder.h"
#include "dialogue/example_programs.h"
#include "dialogue/help.h"
#include "dialogue/mode_texts.h"
#include "dialogue/refusals.h"
#include "dialogue/report.h"
#include "dialogue/version.h"
#include "format/bsave.h"
#include "format/errors.h"
#include "format/pcx_header.h"
#include "io/file_set.h"
#include "io/input_file.h"
#include "io/names.h"

namespace graflip {

namespace {

constexpr std::string_view screen_switch = "--screen=";
// A --screen of no screen graflip writes for: a wrong command line, which
// no error of a conversion's table is.
constexpr int bad_screen_status = 1;

// '-' then 'h' or 'H', whatever follows: the switch of old, and only first.
bool is_help_switch(std::string_view arg)
{
    return arg.size() >= 2 && arg[0] == '-' && (arg[1] == 'h' || arg[1] == 'H');
}

void check_names(const Names& names)
{
    if (const std::string fault = output_name_fault(names.output_base); !fault.empty())
        end_run(Error::bad_name, (names.output_base.empty() ? "" : names.output_base + ": ") + fault);
    if (const std::string fault = input_name_fault(names.input); !fault.empty())
        end_run(Error::bad_name, names.input + ": " + fault);
}

// Opens the input: the name cut as DOS cuts it, else, on a disk with long
// names, the whole name (whatever the case of either); `names.input`
// becomes the name of the file read.
void open_picture(InputFile& picture, Names& names, std::string_view input_arg)
{
    std::string found = find_ignoring_case(names.input);
    InputFile::Opened opened = picture.open(found);
    if (opened == InputFile::Opened::missing) {
        const std::string long_name = long_input_name(input_arg);
        if (long_name != names.input) {
            if (const std::string fault = input_name_fault(long_name); !fault.empty())
                end_run(Error::bad_name, long_name + ": " + fault);
            found = find_ignoring_case(long_name);
            opened = picture.open(found);
            if (opened != InputFile::Opened::missing) names.input = long_name;
        }
    }
    switch (opened) {
    case InputFile::Opened::ok: return;
    case InputFile::Opened::missing: end_run(Error::open_input, missing_input_refusal(names, input_arg));
    case InputFile::Opened::not_readable: end_run(Error::open_input, found + ": cannot read: " + picture.fault());
    }
}

std::array<uint8_t, pcx_header_size> read_header(InputFile& picture)
{
    std::array<uint8_t, pcx_header_size> bytes{};
    const size_t got = picture.read(bytes.data(), bytes.size());
    if (picture.failed()) end_run(Error::read_input, picture.path() + ": cannot read: " + picture.fault());
    if (got != bytes.size())
        end_run(Error::read_input, picture.path() + ": " + std::to_string(got) +
                                       " bytes, too short for the 128-byte header of a PCX file");
    return bytes;
}

// The picture's screen (the one asked for, or its layout's), once its
// header passes the tests and the file is long enough for its kind; ends
// the run otherwise.
const ScreenMode& check_header_and_size(std::span<const uint8_t, pcx_header_size> bytes, const InputFile& picture,
                                        const ScreenMode* asked)
{
    const HeaderVerdict verdict = test_pcx_header(parse_pcx_header(bytes), asked);
    if (verdict.error) end_run(*verdict.error, header_refusal(*verdict.error, picture.path(), bytes, asked));
    const ScreenMode& mode = *verdict.mode;
    // The header is there: only a mode whose colour table follows the
    // picture data needs more.
    if (picture.size() < shortest_picture_file(mode))
        end_run(Error::read_input, picture.path() + ": " + std::to_string(picture.size()) + " bytes, too short for a " +
                                       std::string(mode_texts(mode).kind) + " PCX, which ends with a colour table of " +
                                       std::to_string(pcx_colour_table_size) + " bytes; the file is cut short");
    return mode;
}

void check_picture_whole(InputFile& picture, const ScreenMode& mode, const ImageWriter& writer)
{
    if (picture.failed()) end_run(Error::read_input, picture.path() + ": cannot read: " + picture.fault());
    if (writer.complete()) return;
    std::string why = "the file is cut short";
    uint8_t marker = 0;
    if (mode.colour_table_at_end &&
        picture.read_at(picture.size() - (pcx_colour_table_size + 1), &marker, 1) && marker != pcx_colour_table_marker)
        why = "no 12 stands before its colour table, so its last 769 bytes were taken for the table; the file is "
              "cut short or was written without the 12";
    end_run(Error::read_input, picture.path() + ": the picture data end after " + std::to_string(writer.rows_placed()) +
                                   " of its " + std::to_string(writer.rows()) + " rows; " + why);
}

// The run, as one sequence; `after_marks` tells run() that the progress
// marks still stand on the console's last line.
void convert(std::string_view input_arg, std::string_view output_arg, const ScreenMode* asked, Console& con,
             bool& after_marks)
{
    Names names = form_names(input_arg, output_arg);
    check_names(names);
    InputFile picture;
    open_picture(picture, names, input_arg);
    const std::array<uint8_t, pcx_header_size> header_bytes = read_header(picture);
    const PcxHeader header = parse_pcx_header(header_bytes);
    const ScreenMode& mode = check_header_and_size(header_bytes, picture, asked);
    // The picture data of 256 colours end where the colour table begins.
    if (mode.colour_table_at_end) picture.end_forward_at(picture.size() - (pcx_colour_table_size + 1));

    // The palette file and the image files are put in place together, once
    // the picture is whole; until then every earlier file stays as it was.
    FileSet outputs;
    con.print("Building palette file\n");
    const std::vector<uint8_t> colours = picture_colours(header, mode, picture);
    StagedFile& palette = outputs.create(names.palette, Error::open_palette);

    const BsaveLayout layout = bsave_layout(header.height(), mode);
    ImageFiles images(outputs, names.output_base, mode);
    con.print(building_text(mode));
    con.print("\nReading PCX file\n");
    ImageWriter writer(images.sinks(), mode, header.bytes_per_line, layout, header.width());
    decode_picture(picture, writer, [&] {
        con.print(progress_mark);
        after_marks = true;
    });
    check_picture_whole(picture, mode, writer);
    picture.close();
    const std::vector<uint8_t> shown = palette_colours(colours, header, mode, writer.colours_seen());
    write_palette_file(palette, shown);
    images.finish();
    // Nothing is replaced for a run whose output was lost on the way (a
    // closed pipe, a full disk under a redirection).
    if (const std::string why = con.output_fault(); !why.empty())
        end_run(Error::write_failed, "standard output: cannot write: " + why + "; no file was replaced");
    outputs.put_in_place();

    after_marks = false;
    report_conversion(con, mode, names, layout);
    // A question nobody can read is not asked.
    if (const std::string why = con.output_fault(); !why.empty())
        end_run(Error::write_failed,
                "standard output: cannot write: " + why + "; the files are in place, GRAFLIP.BAS was not written");
    if (!ask_for_example(con, names)) return;
    write_example_program(example_program_name, mode, names, dac_entries(shown));
    con.print("GRAFLIP.BAS created!!\n\n");
}

}  // namespace

int run(std::span<const std::string_view> args, Console& con)
{
    bool after_marks = false;
    try {
        if (args.size() == 2 && args[1] == "--version") {
            con.print(version_text("graflip"));
            return 0;
        }
        // --screen=N only as the first argument: a file of that name is
        // ./--screen=N.
        const ScreenMode* asked = nullptr;
        size_t first = 1;
        if (args.size() > 1 && args[1].substr(0, screen_switch.size()) == screen_switch) {
            std::string fault;
            asked = screen_option(args[1], fault);
            if (!asked) {
                con.print_error(ascii_text("graflip: " + fault + "\n"));
                return bad_screen_status;
            }
            first = 2;
        }
        if (args.size() < first + 2 || is_help_switch(args[first])) {
            help(con);
            return 0;
        }
        convert(args[first], args[first + 1], asked, con, after_marks);
        return 0;
    } catch (const RunEnded& ended) {
        if (after_marks) con.print("\n");
        con.print(message(ended.code));
        con.print_error(ascii_text("graflip: " + ended.detail + "\n"));
        return static_cast<int>(ended.code);
    } catch (const std::bad_alloc&) {
        if (after_marks) con.print("\n");
        con.print(message(Error::no_memory));
        con.print_error("graflip: out of memory\n");
        return static_cast<int>(Error::no_memory);
    }
}

}  // namespace graflip
