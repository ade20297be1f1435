#include "graflip/run.h"

#include <new>
#include <optional>

#include "console/text.h"
#include "conversion/image_files.h"
#include "conversion/image_writer.h"
#include "conversion/palette_writer.h"
#include "conversion/picture_colours.h"
#include "conversion/put_arrays.h"
#include "conversion/put_band_files.h"
#include "conversion/rle_decoder.h"
#include "dialogue/command_line.h"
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
#include "io/paths.h"

namespace graflip {

namespace {

// A command line graflip does not take (a --screen of no screen it writes
// for): no error of a conversion's table.
constexpr int bad_line_status = 1;

// '-' then 'h' or 'H', whatever follows: the switch of old, and only first.
bool is_help_switch(std::string_view arg)
{
    return arg.size() >= 2 && arg[0] == '-' && (arg[1] == 'h' || arg[1] == 'H');
}

void check_names(const Names& names, std::string_view output_arg)
{
    if (const std::string fault = output_name_fault(names.output_base); !fault.empty()) {
        // A base whose last part is cut away (".hidden", "sub/.x") is told
        // by the name given.
        const std::string named = last_part_start(names.output_base) == names.output_base.size()
                                      ? std::string(output_arg)
                                      : names.output_base;
        fail(Subject::output_name, Kind::bad_name, named, (named.empty() ? "" : named + ": ") + fault);
    }
    if (const std::string fault = input_name_fault(names.input); !fault.empty())
        fail(Subject::input, Kind::bad_name, names.input, names.input + ": " + fault);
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
                fail(Subject::input, Kind::bad_name, long_name, long_name + ": " + fault);
            found = find_ignoring_case(long_name);
            opened = picture.open(found);
            if (opened != InputFile::Opened::missing) names.input = long_name;
        }
    }
    switch (opened) {
    case InputFile::Opened::ok: return;
    case InputFile::Opened::missing:
        fail(Subject::input, Kind::missing, names.input, missing_input_refusal(names, input_arg));
    case InputFile::Opened::not_readable:
        fail(Subject::input, Kind::unreadable, found, found + ": cannot read: " + picture.fault());
    }
}

[[noreturn]] void read_fault(const InputFile& picture, std::string found)
{
    fail(Subject::input, Kind::read_failed, picture.path(), std::move(found));
}

std::array<uint8_t, pcx_header_size> read_header(InputFile& picture)
{
    std::array<uint8_t, pcx_header_size> bytes{};
    const size_t got = picture.read(bytes.data(), bytes.size());
    if (picture.failed()) read_fault(picture, picture.path() + ": cannot read: " + picture.fault());
    if (got != bytes.size())
        read_fault(picture, picture.path() + ": " + std::to_string(got) +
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
    if (verdict.error) fail(header_refusal(*verdict.error, picture.path(), bytes, asked));
    const ScreenMode& mode = *verdict.mode;
    // The header is there: only a mode whose colour table follows the
    // picture data needs more.
    if (picture.size() < shortest_picture_file(mode))
        read_fault(picture, picture.path() + ": " + std::to_string(picture.size()) + " bytes, too short for a " +
                                picture_kind(mode) + " PCX, which ends with a colour table of " +
                                std::to_string(pcx_colour_table_size) + " bytes; the file is cut short");
    return mode;
}

void check_picture_whole(InputFile& picture, const ScreenMode& mode, const ImageWriter& writer)
{
    if (picture.failed()) read_fault(picture, picture.path() + ": cannot read: " + picture.fault());
    if (writer.complete()) return;
    std::string why = "the file is cut short";
    uint8_t marker = 0;
    if (mode.colour_table_at_end &&
        picture.read_at(picture.size() - (pcx_colour_table_size + 1), &marker, 1) && marker != pcx_colour_table_marker)
        why = "no 12 stands before its colour table, so its last 769 bytes were taken for the table; the file is "
              "cut short or was written without the 12";
    read_fault(picture, picture.path() + ": the picture data end after " + std::to_string(writer.rows_placed()) +
                            " of its " + std::to_string(writer.rows()) + " rows; " + why);
}

// The note for a picture converted without --screen whose size is that of
// a screen that notes its size (ScreenMode::size_noted: SCREEN 7 and 8,
// whose pictures SCREEN 12 shows small or squashed); empty for any other.
std::string screen_note(const PcxHeader& header, const ScreenMode& mode, const ScreenMode* asked,
                        std::string_view input_arg, std::string_view output_arg)
{
    if (asked) return {};
    for (const ScreenMode* noted : all_screens) {
        const ScreenMode& other = *noted;
        if (!other.size_noted || other.bits_per_pixel != mode.bits_per_pixel || other.planes != mode.planes ||
            other.width != header.width() || other.rows != header.height())
            continue;
        const int screen = other.screen;
        return "the picture is " + size_text(header.width(), header.height()) + ", the size of SCREEN " +
               std::to_string(screen) + ", and was converted for SCREEN " + std::to_string(mode.screen) +
               ", which shows it " + (other.width < mode.width ? "small" : "squashed") + "; graflip --screen=" +
               std::to_string(screen) + " " + shell_word(input_arg) + " " + shell_word(output_arg) +
               " converts it for SCREEN " + std::to_string(screen);
    }
    return {};
}

// Files put in place, into the result; an earlier copy that could not be
// removed is said at once on standard error.
void tell_placed(const Placed& placed, Console& con, RunResult& result)
{
    result.files.insert(result.files.end(), placed.files.begin(), placed.files.end());
    for (const std::string& line : placed.left_behind) {
        con.print_error(ascii_line("graflip: " + line));
        result.left_behind.push_back(line);
    }
}

// graflip's command line: --screen=N (or --screen N) and --put anywhere,
// every other word a name.
struct Line {
    const ScreenMode* asked = nullptr;
    bool put = false;  // PUT arrays, NAME.PU1 and on, in place of the BSAVE files of the screen's memory
    std::vector<std::string_view> names;
};

// The image files of a run: the BSAVE files of the screen's memory, or
// with --put its PUT arrays, each one a set of sinks for the image writer
// and finished once the picture is whole.
class RunImages {
public:
    RunImages(FileSet& outputs, const Names& names, const ScreenMode& mode, const PcxHeader& header,
              const BsaveLayout& layout, bool put)
    {
        if (put) {
            arrays_ = plan_put_arrays(mode, names.output_base, header.bytes_per_line, header.width(), layout);
            bands_.emplace(outputs, arrays_, layout);
        } else {
            images_.emplace(outputs, names.output_base, mode);
        }
    }
    std::span<ByteSink* const> sinks() const { return bands_ ? bands_->sinks() : images_->sinks(); }
    void finish() { bands_ ? bands_->finish() : images_->finish(); }
    bool put() const { return bands_.has_value(); }
    const PutArrays& arrays() const { return arrays_; }

private:
    PutArrays arrays_;
    std::optional<ImageFiles> images_;
    std::optional<PutBandFiles> bands_;
};

// The run, as one sequence; `after_marks` tells run() that the progress
// marks still stand on the console's last line.
void convert(std::string_view input_arg, std::string_view output_arg, const Line& line, Console& con,
             bool& after_marks, RunResult& result)
{
    const ScreenMode* asked = line.asked;
    Names names = form_names(input_arg, output_arg);
    check_names(names, output_arg);
    InputFile picture;
    open_picture(picture, names, input_arg);
    const std::array<uint8_t, pcx_header_size> header_bytes = read_header(picture);
    const PcxHeader header = parse_pcx_header(header_bytes);
    const ScreenMode& mode = check_header_and_size(header_bytes, picture, asked);
    // The picture data of 256 colours end where the colour table begins.
    if (mode.colour_table_at_end) picture.end_forward_at(picture.size() - (pcx_colour_table_size + 1));

    // The palette file and the image files are put in place together, once
    // the picture is whole; until then every earlier file stays as it was.
    // The palette file is written first, but where its entries depend on
    // the colours the picture uses (2 and 4 colours), once it is decoded.
    FileSet outputs;
    con.print("Building palette file\n");
    std::vector<uint8_t> colours = picture_colours(header, mode, picture);
    StagedFile& palette = outputs.create(names.palette, FileRole::palette);
    const bool palette_after_picture = palette_needs_picture(mode);
    if (!palette_after_picture) write_palette_file(palette, colours);

    const BsaveLayout layout = bsave_layout(header.height(), mode);
    RunImages images(outputs, names, mode, header, layout, line.put);
    con.print(building_text(mode));
    con.print("\nReading PCX file\n");
    ImageWriter writer(images.sinks(), mode, header.bytes_per_line, layout, header.width());
    decode_picture(picture, writer, [&] {
        con.print(progress_mark);
        after_marks = true;
    });
    check_picture_whole(picture, mode, writer);
    picture.close();
    if (palette_after_picture) {
        colours = palette_colours(colours, header, mode, writer.colours_seen());
        write_palette_file(palette, colours);
    }
    images.finish();
    // Nothing is replaced for a run whose output was lost on the way (a
    // closed pipe, a full disk under a redirection).
    if (const std::string why = con.output_fault(); !why.empty())
        fail(Subject::standard_output, Kind::not_written, "standard output",
             "standard output: cannot write: " + why + "; no file was replaced");
    tell_placed(outputs.put_in_place(), con, result);
    const std::vector<Dac> dac = dac_entries(colours);
    // The --put program loads the palette file itself (dialogue/basic_colours.h).
    result.needs_palette_loader = !images.put() && own_colour_lines(mode, dac).empty();

    after_marks = false;
    result.report = images.put() ? report_put_arrays(con, images.arrays(), names)
                                 : report_conversion(con, mode, names, layout);
    // A question nobody can read is not asked.
    if (const std::string why = con.output_fault(); !why.empty())
        fail(Subject::standard_output, Kind::not_written, "standard output",
             "standard output: cannot write: " + why + "; the files are in place, GRAFLIP.BAS was not written");
    if (const std::string note = screen_note(header, mode, asked, input_arg, output_arg); !note.empty())
        result.notes.push_back({note, Subject::arguments});
    if (!ask_for_example(con, names)) return;
    tell_placed(images.put() ? write_example_program(example_program_name, names, images.arrays(), dac)
                             : write_example_program(example_program_name, mode, names, dac),
                con, result);
    con.print("GRAFLIP.BAS created!!\n\n");
}

Line parse(std::span<const std::string_view> args)
{
    Line line;
    LineRules rules;
    rules.options = screen_rules(line.asked, false);
    rules.options.push_back({"--put", Takes::nothing, Subject::arguments, [&line](std::optional<std::string_view>) {
                                 line.put = true;
                                 return std::string();
                             }});
    rules.other_words_are_names = true;
    line.names = parse_line(args, rules);
    return line;
}

}  // namespace

RunResult run(std::span<const std::string_view> args, Console& con)
{
    RunResult result;
    bool after_marks = false;
    // A fault of the run ends it with its code's message, on a line of its
    // own after the marks, and its line on standard error.
    const auto end_with = [&](const Fault& fault) {
        const std::optional<Error> code = graflip_error(fault);
        if (code) {
            if (after_marks) con.print("\n");
            con.print(message(*code));
        }
        con.print_error(ascii_line("graflip: " + fault.line()));
        result.status = code ? static_cast<int>(*code) : bad_line_status;
        result.fault = fault;
    };
    try {
        if (args.size() == 2 && args[1] == "--version") {
            con.print(version_text("graflip"));
            return result;
        }
        const Line line = parse(args);
        if (line.names.size() < 2 || is_help_switch(line.names[0])) {
            help(con);
            return result;
        }
        convert(line.names[0], line.names[1], line, con, after_marks, result);
    } catch (const Fault& fault) {
        end_with(fault);
    } catch (const std::bad_alloc&) {
        end_with(Fault{Subject::memory, Kind::too_costly, {}, "out of memory"});
    }
    // Notes come after the run's other output.
    for (const Note& note : result.notes) con.print_error(ascii_line("graflip: note: " + note.text));
    return result;
}

}  // namespace graflip
