#include "dialogue/report.h"

#include "dialogue/mode_texts.h"

namespace graflip {

std::string report_conversion(Console& con, const ScreenMode& mode, const Names& names, const BsaveLayout& layout)
{
    const std::string_view base = names.output_base;
    const std::string report = fill(report_text(mode), {base, base, base, base, base}) +
                               fill(file_size_text(mode), {std::to_string(layout.file_size())});
    con.print(report);
    return report;
}

bool ask_for_example(Console& con, const Names& names)
{
    const std::string_view base = names.output_base;
    // The question names a .BSV for both kinds, SCREEN 12's plane files
    // included: it has always read so.
    con.print("\nWould you like to create a source code example file called \"GRAFLIP.BAS\"\n");
    con.print(fill("to illustrate how to use %s.BSV & %s.PLT?\n\n", {base, base}));
    return ask_yes_no(con);
}

bool ask_yes_no(Console& con)
{
    for (;;) {
        const int key = con.read_key();
        if (key == 'y' || key == 'Y') return true;
        if (key == 'n' || key == 'N' || key == Console::end_of_input) return false;
    }
}

}  // namespace graflip
