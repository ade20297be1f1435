/*
 * Tells the user what a conversion wrote and asks about the example program. Both report functions
 * build the whole text first, print it and return the same string, so a caller can keep exactly
 * what was shown. ask_for_example prints its question and leaves the answer to ask_yes_no, which
 * reads keys until one decides.
 */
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

namespace {

// "A", "A & B", "A, B & C", as the report of old lists its files.
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " & " : ", ") + items[i];
    return text;
}

}  // namespace

std::string report_put_arrays(Console& con, const PutArrays& arrays, const Names& names)
{
    // The mode is dereferenced at once, so arrays must carry one.
    const ScreenMode& mode = *arrays.mode;
    std::vector<std::string> files, sizes;
    for (const PutArrayFile& a : arrays.files) {
        files.push_back(a.file);
        // a.bytes leaves out the BSAVE header, so its 7 bytes are added: 1000 becomes 1007 on
        // disk. Names and sizes are pushed together, so both lists keep the same order.
        sizes.push_back(std::to_string(a.bytes + bsave_header_size));
    }
    const bool one = files.size() == 1;
    const std::string report =
        "\nCreated " + image_text(mode) + ".\n " + (one ? "File titled " : "Files titled ") + listed(files) +
        (one ? " (a PUT array)" : " (PUT arrays)") + "\nPalette info in " + names.output_base + ".PLT.\n\nLoad in SCREEN " +
        std::to_string(mode.screen) + " mode. " + (one ? "The file is" : "Each file is") +
        " BLOADed into an array and PUT.\n\n" + listed(sizes) + " Bytes written to the array " +
        (one ? "file" : "files") + ".\n";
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
        // Ended input has to count as an answer: with no more keys to come, the loop would
        // otherwise never finish.
        if (key == 'n' || key == 'N' || key == Console::end_of_input) return false;
    }
}

}  // namespace graflip
