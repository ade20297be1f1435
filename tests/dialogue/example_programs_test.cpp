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
