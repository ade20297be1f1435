// Forming names: the cut, the characters allowed, the input found by case.
#include <gtest/gtest.h>

#include <filesystem>

#include "io/names.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

TEST(NameCut, Table)
{
    const struct {
        const char* argument;
        const char* cut;
    } cases[] = {
        {"SUNSET", "SUNSET"},
        {"SUNSET.BMP", "SUNSET"},
        {"LANDSCAPE.PCX", "LANDSCAP"},
        {"ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHI", "ABCDEFGH"},
        {".hidden", ""},
        {"", ""},
        {"-", "-"},
        {"a.b.c", "a"},
        {"A:SUNSET", "A:SUNSET"},
        {"A:\\PICS\\SUNSET", "A:\\PICS\\"},  // '\' separates nothing here
        {"../pics/sunset", "../pics/sunset"},
        {"pics/LANDSCAPE.PCX", "pics/LANDSCAP"},
        {"a.d/b.c/name.ext", "a.d/b.c/name"},
        {"dir/", "dir/"},
        {"dir/.x", "dir/"},
        {"/abs/ABCDEFGHIJ", "/abs/ABCDEFGH"},
        // 7 ASCII bytes then a two-byte character: the cut moves back before it.
        {"ABCDEFG\xC3\xA9XYZ", "ABCDEFG"},
        // 6 ASCII bytes then a two-byte character: it fits in 8 bytes.
        {"ABCDEF\xC3\xA9XYZ", "ABCDEF\xC3\xA9"},
        // A three-byte character straddling the cut.
        {"ABCDEF\xE2\x82\xACX", "ABCDEF"},
        {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(cut_name(c.argument), c.cut);
    }
}

TEST(NameCut, FormsTheThreeNames)
{
    const Names n = form_names("LANDSCAPE.PCX", "OUT.BSV");
    EXPECT_EQ(n.input, "LANDSCAP.PCX");
    EXPECT_EQ(n.output_base, "OUT");
    EXPECT_EQ(n.palette, "OUT.plt");
    const Names dot = form_names("..\\SUNSET", ".x");
    EXPECT_EQ(dot.input, ".PCX");
    EXPECT_EQ(dot.output_base, "");
    EXPECT_EQ(dot.palette, ".plt");
}

// An output argument that ends in '/' or names a folder that is there names
// that folder; the input's cut base is the name in it.
TEST(NameCut, AFolderAsTheOutput)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "od");
    const struct {
        std::string input, output, base;
    } cases[] = {
        {"pics/sunset", "out/", "out/sunset"},
        {"LANDSCAPE.PCX", dir / "od", dir / "od/LANDSCAP"},
        {"pics/LANDSCAPE.PCX", dir / "od/", dir / "od/LANDSCAP"},
        {"sunset", dir / "od/x", dir / "od/x"},  // a name in the folder
        {"sunset", dir / "none", dir / "none"},  // not a folder: a name
        {"sunset", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Names n = form_names(c.input, c.output);
        EXPECT_EQ(n.output_base, c.base);
        EXPECT_EQ(n.palette, c.base + ".plt");
    }
}

TEST(NameCharacters, OutputName)
{
    for (const char* ok : {"PIC", "a_b-c~d#e@f", "../pics/out", "./a.b/c", "/tmp/x"})
        EXPECT_EQ(output_name_fault(ok), "") << ok;
    for (const char* bad : {"a b", "a\"b", "a*", "a?", "a<", "a>", "a|", "a&", "a;", "a,", "a=",
                            "a+", "a%", "a^", "a(", "a)", "a[", "a]", "a{", "a}", "a!", "a$",
                            "a'", "a`", "a\\b", "a\tb", "a\x7F", "dir with blank/x", "a:b",
                            "x\xC3\xA9", "caf\xC3\xA9/x"})
        EXPECT_NE(output_name_fault(bad), "") << bad;
    EXPECT_EQ(output_name_fault("Stra\xC3\x9F" "e"),
              "the byte 0xC3 (not ASCII) cannot be in an output name, which QBasic and DOS must read; "
              "use ASCII letters, digits and _ - ~ # @");
    EXPECT_EQ(output_name_fault("a b"), "' ' cannot be in an output name, which QBasic and DOS must read; "
                                        "use ASCII letters, digits and _ - ~ # @");
    for (const char* device : {"CON", "nul", "Prn", "aux", "COM1", "lpt9", "nul/x", "out/AUX"})
        EXPECT_NE(output_name_fault(device).find("names a DOS device"), std::string::npos) << device;
    for (const char* fine : {"CONS", "COM", "COM10", "LPT0", "NULL", "xnul"}) EXPECT_EQ(output_name_fault(fine), "") << fine;
    for (const char* empty : {"", "sub/"})
        EXPECT_EQ(output_name_fault(empty),
                  "the output name is empty once cut at its first '.'; give a name, or a folder ending in '/'")
            << empty;
}

TEST(NameCharacters, InputNameRefusesOnlyControlCharacters)
{
    for (const char* ok : {"my pic.PCX", "a\"b'c%$.PCX", "dir x/a.PCX", "caf\xC3\xA9.PCX"})
        EXPECT_EQ(input_name_fault(ok), "") << ok;
    for (const char* bad : {"a\nb.PCX", "a\x1B.PCX", "a\x7F.PCX", "a\x01.PCX"})
        EXPECT_NE(input_name_fault(bad), "") << bad;
    EXPECT_EQ(input_name_fault("a\nb.PCX"), "a control character (0x0A) cannot be in a file name");
}

TEST(FindIgnoringCase, IgnoresAsciiCaseOfTheLastPartOnly)
{
    test::TempDir dir;
    test::write_file(dir / "sunset.pcx", "x");
    test::write_file(dir / "Sunset.Pcx", "x");
    test::write_file(dir / "EXACT.PCX", "x");

    EXPECT_EQ(find_ignoring_case(dir / "EXACT.PCX"), dir / "EXACT.PCX");
    // The first match in byte order: 'S' (0x53) before 's' (0x73).
    EXPECT_EQ(find_ignoring_case(dir / "SUNSET.PCX"), dir / "Sunset.Pcx");
    EXPECT_EQ(find_ignoring_case(dir / "NONE.PCX"), dir / "NONE.PCX");
    // The directory part is taken as given.
    const std::string upper_dir = dir.path() + "/../" + dir.path().substr(dir.path().rfind('/') + 1);
    EXPECT_EQ(find_ignoring_case(upper_dir + "/sunset.PCX"), upper_dir + "/Sunset.Pcx");
}

TEST(FindIgnoringCase, NoFoldingBeyondAscii)
{
    test::TempDir dir;
    test::write_file(dir / "\xC3\xA9.pcx", "x");  // é
    EXPECT_EQ(find_ignoring_case(dir / "\xC3\x89.PCX"), dir / "\xC3\x89.PCX");  // É is not é here
}

}  // namespace
}  // namespace graflip
