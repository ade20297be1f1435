#include "graflip/run.h"

#include <new>

#include "conversion/image_files.h"
#include "conversion/image_writer.h"
#include "conversion/palette_writer.h"
#include "conversion/picture_colours.h"
#include "conversion/rle_decoder.h"
#include "dialogue/example_programs.h"
#include "dialogue/help.h"
#include "dialogue/report.h"
#include "format/bsave.h"
#include "format/errors.h"
#include "format/pcx_header.h"
#include "io/input_file.h"
#include "io/names.h"

namespace graflip {

namespace {

// '-' then 'h' or 'H', whatever follows: the only switch, and only first.
bool is_help_switch(std::string_view arg)
{
    return arg.size() >= 2 && arg[0] == '-' && (arg[1] == 'h' || arg[1] == 'H');
}

void check_names(const Names& names)
{
    if (!input_name_allowed(names.input) || !output_name_allowed(names.output_base))
        end_run(Error::bad_name);
}

void open_picture(InputFile& picture, const std::string& input)
{
    if (picture.open(find_ignoring_case(input)) != InputFile::Opened::ok) end_run(Error::open_input);
}

PcxHeader read_header(InputFile& picture)
{
    std::array<uint8_t, pcx_header_size> bytes{};
    if (picture.read(bytes.data(), bytes.size()) != bytes.size()) end_run(Error::read_input);
    return parse_pcx_header(bytes);
}

const ScreenMode& screen_for(const PcxHeader& header, const InputFile& picture)
{
    const HeaderVerdict verdict = test_pcx_header(header);
    if (verdict.error) end_run(*verdict.error);
    if (picture.size() < shortest_picture_file(*verdict.mode)) end_run(Error::read_input);
    return *verdict.mode;
}

void convert(std::string_view input_arg, std::string_view output_arg, Console& con)
{
    const Names names = form_names(input_arg, output_arg);
    check_names(names);
    InputFile picture;
    open_picture(picture, names.input);
    const PcxHeader header = read_header(picture);
    const ScreenMode& mode = screen_for(header, picture);

    con.print("Building palette file\n");
    write_palette_file(names.palette, picture_colours(header, mode, picture));

    const BsaveLayout layout = bsave_layout(header.height(), mode);
    ImageFiles images(names.output_base, mode);
    con.print(building_message(mode));
    con.print("\nReading PCX file\n");
    ImageWriter writer(images.sinks(), mode, header.bytes_per_line, layout);
    decode_picture(picture, writer, [&con] { con.print(progress_mark); });
    picture.close();
    images.close();
    if (picture.failed()) end_run(Error::read_input);

    report_conversion(con, mode, names, layout);
    if (!ask_for_example(con, names)) return;
    write_example_program(example_program_name, mode, names);
    con.print("GRAFLIP.BAS created!!\n\n");
}

}  // namespace

int run(std::span<const std::string_view> args, Console& con)
{
    try {
        if (args.size() < 3 || is_help_switch(args[1])) {
            help(con);
            return 0;
        }
        convert(args[1], args[2], con);
        return 0;
    } catch (const RunEnded& ended) {
        con.print(message(ended.code));
        return static_cast<int>(ended.code);
    } catch (const std::bad_alloc&) {
        con.print(message(Error::no_memory));
        return static_cast<int>(Error::no_memory);
    }
}

}  // namespace graflip
