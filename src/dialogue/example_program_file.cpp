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

void write_example_program(const std::string& path, const ScreenMode& mode, const Names& names,
                           std::span<const Dac> palette)
{
    const ExampleProgram program = mode_texts(mode).example_program(mode, names, palette);
    FileSet set(path + " was left as it was");
    StagedFile& file = set.create(path, Error::open_example);
    file.write(program_text(program));
    file.finish();
    set.put_in_place();
}

}  // namespace graflip
