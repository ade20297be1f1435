// The example programs, held against files the program wrote before its
// code was split into layers (see fixtures/README.md): every byte, the line
// ends and the missing last one included.
#include <gtest/gtest.h>

#include "dialogue/example_programs.h"
#include "format/errors.h"
#include "format/vga_palette.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

// The names a run of `graflip pics/LandScape.pcx out/Destination.x` forms,
// as the golden files were made.
const Names golden_names = form_names("pics/LandScape.pcx", "out/Destination.x");

std::string golden(const char* name)
{
    return test::read_file(std::string(GRAFLIP_FIXTURES "/golden/") + name);
}

TEST(ExamplePrograms, AsTheGoldenFiles)
{
    ASSERT_EQ(golden_names.input, "pics/LandScap.PCX");
    ASSERT_EQ(golden_names.output_base, "out/Destinat");
    const std::string twelve = golden("GRAFLIP-12.BAS");
    const std::string thirteen = golden("GRAFLIP-13.BAS");
    ASSERT_FALSE(twelve.empty());
    ASSERT_FALSE(thirteen.empty());
    // Whatever the colours: SCREEN 12 and 13 always load them with HUEUP.
    const std::vector<Dac> ega(vga_palette_16.begin(), vga_palette_16.end());
    EXPECT_EQ(program_text(example_program_planes(screen_12, golden_names, ega)), twelve);
    EXPECT_EQ(program_text(example_program_one_file(screen_13, golden_names, vga_colours(screen_13))), thirteen);
}

// graflip --put's program: each band BLOADed into the one array, DIMed for
// the largest, and PUT where it goes; names as written, with '\' for '/'.
TEST(ExamplePrograms, PutBandsEachAtItsPlace)
{
    const PutArrays bands{&screen_12,
                          {{"out/Destinat.PU1", 8, 65, 624, 204, 65284, 0, 65 * 80 + 1},
                           {"out/Destinat.PU2", 8, 269, 624, 16, 5124, 204, 269 * 80 + 1}},
                          32642};
    const std::vector<Dac> grey(16, Dac{9, 9, 9});
    const ExampleProgram program = example_program_put(golden_names, bands, grey);
    const std::string text = program_text(program);
    EXPECT_EQ(program.line_end, "\r\n");
    EXPECT_EQ(text.substr(text.size() - 5), "END\r\n");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    const std::vector<std::string> in_order{
        "' GRAFLIP.BAS shows pics/LandScap.PCX on SCREEN 12 (640 X 480, 16 colors).\r\n"
        "' It is made for QBasic 1.1, QuickBASIC 4.5 and QB64.\r\n",
        "'$DYNAMIC\r\nDEFINT A-Z\r\nSCREEN 12\r\n",
        "OPEN \"out\\Destinat.plt\" FOR BINARY AS #plt%\r\n",
        "CLOSE #plt%\r\n",
        "DIM BAND%(0 TO 32641)                   ' the largest band, 65284 bytes\r\n",
        "DEF SEG = VARSEG(BAND%(0))\r\nBLOAD \"out\\Destinat.PU1\", VARPTR(BAND%(0))\r\nDEF SEG\r\n"
        "PUT (8, 65), BAND%(0), PSET             ' rows 65 to 268, 65284 bytes\r\n",
        "DEF SEG = VARSEG(BAND%(0))\r\nBLOAD \"out\\Destinat.PU2\", VARPTR(BAND%(0))\r\nDEF SEG\r\n"
        "PUT (8, 269), BAND%(0), PSET            ' rows 269 to 284, 5124 bytes\r\n",
        "END\r\n"};
    size_t at = 0;
    for (const std::string& part : in_order) {
        const size_t found = text.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << " after " << at << "\n" << text;
        if (found != std::string::npos) at = found + part.size();
    }
    EXPECT_EQ(text.find("hueup"), std::string::npos);
    // The EGA's own colours: PALETTE with them, no palette file read.
    const std::vector<Dac> ega(vga_palette_16.begin(), vga_palette_16.end());
    PutArrays seven = bands;
    seven.mode = &screen_7;
    const std::string own = program_text(example_program_put(golden_names, seven, ega));
    EXPECT_NE(own.find("SCREEN 7\r\nFOR i% = 0 TO 15: READ c%: PALETTE i%, c%: NEXT i%"), std::string::npos) << own;
    EXPECT_EQ(own.find("OPEN "), std::string::npos) << own;
}

TEST(ExamplePrograms, WrittenOverAnOlderFile)
{
    test::TempDir dir;
    for (const auto& [mode, name] :
         {std::pair{&screen_12, "GRAFLIP-12.BAS"}, std::pair{&screen_13, "GRAFLIP-13.BAS"}}) {
        SCOPED_TRACE(name);
        test::write_file(dir / "GRAFLIP.BAS", std::string(5000, 'x'));
        write_example_program(dir / "GRAFLIP.BAS", *mode, golden_names, vga_colours(*mode));
        EXPECT_EQ(test::read_file(dir / "GRAFLIP.BAS"), golden(name));
    }
}

TEST(ExamplePrograms, ThatCannotBeCreated)
{
    test::TempDir dir;
    try {
        write_example_program(dir / "missing/GRAFLIP.BAS", screen_12, golden_names, vga_colours(screen_12));
        ADD_FAILURE() << "written";
    } catch (const Fault& e) {
        EXPECT_EQ(graflip_error(e), Error::open_example);
    }
}

}  // namespace
}  // namespace graflip
