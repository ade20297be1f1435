// Forming names: the cut, the characters allowed, the input found by case.
#include <gtest/gtest.h>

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

TEST(NameCharacters, OutputName)
{
    for (const char* ok : {"PIC", "a_b-c~d#e@f", "", "x\xC3\xA9", "../pics/out", "./a.b/c", "/tmp/x"})
        EXPECT_TRUE(output_name_allowed(ok)) << ok;
    for (const char* bad : {"a b", "a\"b", "a*", "a?", "a<", "a>", "a|", "a&", "a;", "a,", "a=",
                            "a+", "a%", "a^", "a(", "a)", "a[", "a]", "a{", "a}", "a!", "a$",
                            "a'", "a`", "a\\b", "a\tb", "a\x7F", "dir with blank/x", "a:b"})
        EXPECT_FALSE(output_name_allowed(bad)) << bad;
}

TEST(NameCharacters, InputNameRefusesOnlyControlCharacters)
{
    for (const char* ok : {"my pic.PCX", "a\"b'c%$.PCX", "dir x/a.PCX"})
        EXPECT_TRUE(input_name_allowed(ok)) << ok;
    for (const char* bad : {"a\nb.PCX", "a\x1B.PCX", "a\x7F.PCX", "a\x01.PCX"})
        EXPECT_FALSE(input_name_allowed(bad)) << bad;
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
