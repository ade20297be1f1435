/*
 * Prints the closing messages of a finished conversion and offers the example program. report_16
 * and report_256 take the same path: names and screen mode, then the file size, then
 * ask_for_example with the writer that suits the mode.
 */
#include "convert/report.h"

#include "console/text.h"
#include "example/example.h"

namespace graflip {

namespace {

// The writer comes in as a function pointer, so both reports share one question; it runs only
// after a yes.
void ask_for_example(Console& con, const Names& names, void (*write_example)(Console&, const Names&, const std::string&))
{
    const std::string_view base = names.bsvfl;
    con.print("\nWould you like to create a source code example file called \"GRAFLIP.BAS\"\n");
    con.print(fill("to illustrate how to use %s.BSV & %s.PLT?\n\n", {base, base}));
    if (!ask_yes_no(con)) return;
    write_example(con, names, example_name);
    con.print("GRAFLIP.BAS created!!\n\n");
}

}  // namespace

bool ask_yes_no(Console& con)
{
    for (;;) {
        const int key = con.read_key();
        if (key == 'y' || key == 'Y') return true;
        // Ended input has to count as an answer, or this loop would go on reading for ever.
        if (key == 'n' || key == 'N' || key == Console::end_of_input) return false;
    }
}

void report_16(Console& con, const Names& names, const BsaveLayout& layout)
{
    const std::string_view base = names.bsvfl;
    con.print(fill("\nCreated 640 X 480 image with 16 colors.\n"
                   " Files titled %s.SV1, %s.SV2, %s.SV3 & %s.SV4\n",
                   {base, base, base, base}));
    con.print(fill("Palette info in %s.PLT.\n\n"
                   "Load in SCREEN 12 mode. All four files need to be BLOADed.\n\n",
                   {base}));
    // The 7 is the BSAVE header in front of the data: a length of 38400, 480 rows of 80 bytes,
    // prints 38407.
    const std::string bytes = decimal(static_cast<uint16_t>(layout.length + 7));
    con.print(fill("%u Bytes written to each image file.\n", {bytes}));
    ask_for_example(con, names, exam);
}

void report_256(Console& con, const Names& names, const BsaveLayout& layout)
{
    const std::string_view base = names.bsvfl;
    con.print(fill("\nCreated 320 X 200 image with 256 colors. File titled %s.BSV\n"
                   "Palette info in %s.PLT\nLoad in SCREEN 13 mode.\n\n",
                   {base, base}));
    const std::string bytes = decimal(static_cast<uint16_t>(layout.length + 7));
    con.print(fill("%u Bytes written to image file.\n", {bytes}));
    ask_for_example(con, names, exam_320);
}

}  // namespace graflip
