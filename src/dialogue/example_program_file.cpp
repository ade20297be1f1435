#include "dialogue/example_programs.h"
#include "dialogue/mode_texts.h"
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
        if (i + 1 < program.lines.size()) text += program.line_end;
    }
    return text;
}

Placed write_example_program(const std::string& path, const ScreenMode& mode, const Names& names,
                             std::span<const Dac> palette)
{
    const std::string text = program_text(mode_texts(mode).example_program(mode, names, palette));
    return put_file_in_place(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, FileRole::program,
                             path + " was left as it was");
}

}  // namespace graflip
