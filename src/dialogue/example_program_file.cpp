/*
 * Turns an example listing into text and puts it in place as a file. Both write_example_program
 * overloads choose a listing and pass it to write_program, which joins the lines and hands the
 * bytes to put_file_in_place.
 */
#include "dialogue/example_programs.h"
#include "io/file_set.h"

namespace graflip {

std::string dos_path(std::string_view name)
{
    std::string dos(name);
    for (char& c : dos)
        if (c == '/') c = '\\';
    return dos;
}

std::string program_text(const ExampleProgram& program)
{
    std::string text;
    for (size_t i = 0; i < program.lines.size(); ++i) {
        text += program.lines[i];
        // The line end goes between lines only, so the text stops right after its last line; no
        // lines give an empty text.
        if (i + 1 < program.lines.size()) text += program.line_end;
    }
    return text;
}

namespace {

Placed write_program(const std::string& path, const ExampleProgram& program)
{
    // The bytes passed below are borrowed from this string, so it must stay alive during the call.
    const std::string text = program_text(program);
    return put_file_in_place(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, FileRole::program,
                             path + " was left as it was");
}

}  // namespace

Placed write_example_program(const std::string& path, const ScreenMode& mode, const Names& names,
                             std::span<const Dac> palette)
{
    return write_program(path, mode.planar() ? example_program_planes(mode, names, palette)
                                             : example_program_one_file(mode, names, palette));
}

Placed write_example_program(const std::string& path, const Names& names, const PutArrays& arrays,
                             std::span<const Dac> palette)
{
    return write_program(path, example_program_put(names, arrays, palette));
}

}  // namespace graflip
