#include "dialogue/example_programs.h"
#include "io/output_file.h"

namespace graflip {

std::string program_text(const ExampleProgram& program)
{
    std::string text;
    for (size_t i = 0; i < program.lines.size(); ++i) {
        text += program.lines[i];
        if (i + 1 < program.lines.size()) text += program.line_end;
    }
    return text;
}

void write_example_program(const std::string& path, const ScreenMode& mode, const Names& names)
{
    const ExampleProgram program = mode.screen == screen_12.screen ? example_program_12(names)
                                                                   : example_program_13(names);
    OutputFile file(path, Error::open_example);
    file.write(program_text(program));
    file.close();
}

}  // namespace graflip
