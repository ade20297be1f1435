// GRAFLIP.BAS for both kinds of picture, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "example/example.h"
#include "run/err.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace graflip {
namespace {

// With n line ends there are n + 1 pieces: the text after the last one is kept even when empty, so
// a file that closed with a line end would show one more line, "". line_end must not be empty, or
// start would never move on.
std::vector<std::string> split(const std::string& text, const std::string& line_end)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(line_end, start)) != std::string::npos; start = end + line_end.size())
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Runs one writer in a fresh folder and answers the bytes it wrote. A non-empty `before` is put
// there first, to be written over; otherwise no file exists yet. A writer that succeeds must print
// nothing on the console.
std::string written(void (*writer)(Console&, const Names&, const std::string&), const Names& names,
                    const std::string& before = "")
{
    test::TempDir dir;
    if (!before.empty()) test::write_file(dir / "GRAFLIP.BAS", before);
    test::TestConsole con;
    writer(con, names, dir / "GRAFLIP.BAS");
    EXPECT_EQ(con.text, "");
    return test::read_file(dir / "GRAFLIP.BAS");
}

// The source, the stem for the picture files, and the palette file. The stem has eight letters so
// that the remarks are held to 79 characters with a long name in them.
const Names longest = {"ABCDEFGH.PCX", "abcdefgh", "abcdefgh.plt"};

TEST(Example16, FixedLinesAndLineEnds)
{
    const std::string file = written(exam, longest);
    const std::vector<std::string> lines = split(file, "\r\n");
    ASSERT_EQ(lines.size(), 40u);
    // The split found 39 CR LF pairs, so 39 of each byte in all means that neither stands alone
    // anywhere.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 39);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 39);
    EXPECT_EQ(file.substr(file.size() - 5), "\r\nEND");
    // One for each i% in the program below; a format's %s or %% left in the text would make it
    // more.
    EXPECT_EQ(std::count(file.begin(), file.end(), '%'), 7);

    std::string rule = "'";
    for (int i = 0; i < 36; ++i) rule += "-=";
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[4], "' The source file was titled \"ABCDEFGH.PCX\" and the destination files");
    EXPECT_EQ(lines[5], "' were titled \"abcdefgh.sv1\", \"abcdefgh.sv2\", \"abcdefgh.sv3\" & \"abcdefgh.sv4\".");
    EXPECT_EQ(lines[6], "' The palette information was stored in a file titled \"abcdefgh.plt\"");
    const std::vector<std::string> program = {
        "",
        "SCREEN 12       'Always use screen 12",
        "",
        "      \t\tFOR i% = 0 TO 15      '",
        "   \t\t\t\t      '",
        "   \t\t\tPALETTE i%, 0 ' <- This turns the screen black",
        "   \t\t\t\t      '",
        "   \t\tNEXT i%               '",
        "",
        "",
        "FOR i% = 0 TO 3",
        "",
        "OUT &H3C4, 2                             ' Tickle the port",
        "OUT &H3C5, 2 ^ i%                        ' Sets the bit plane",
        "",
        "BLOAD \"abcdefgh.sv\" + LTRIM$(STR$(i% + 1)) 'Loads the file. Address &HA000:0000",
        "   \t\t\t\t      'built into header, you don't need",
        "    \t\t\t\t      'a DEF SEG statement",
        "NEXT i%",
        "",
        "",
        "SHELL \"hueup abcdefgh.plt\"                 'This loads the palette that came from",
        "           \t\t\t      'ABCDEFGH.PCX",
        "",
        "END",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 15, lines.end()), program);
    // The wording of the remaining remarks is free: only the apostrophe and space in front and a
    // length of 11 to 79 characters are held.
    for (const int i : {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14}) {
        EXPECT_EQ(lines[i].substr(0, 2), "' ") << "line " << i + 1;
        EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1;
        EXPECT_GT(lines[i].size(), 10u) << "line " << i + 1;
    }
}

// Lines end in LF alone here, and the palette file is given as .PLT although names has .plt, which
// the 16-colour program keeps.
TEST(Example256, FixedLinesAndLineEnds)
{
    const std::string file = written(exam_320, longest);
    const std::vector<std::string> lines = split(file, "\n");
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 16);
    EXPECT_EQ(file.find('\r'), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 3), "t!!");
    const std::vector<std::string> program = {
        "'The PCX file was titled ABCDEFGH.PCX. The BLOAD file was titled abcdefgh.BSV",
        "'The palette information was stored in a file called abcdefgh.PLT",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 4), program);
    const std::vector<std::string> tail = {
        "",
        "SCREEN 13                    ' Always use screen 13",
        "",
        "SHELL \"hueup abcdefgh.PLT\"       ' Unlike VGA, load palette first!",
        "",
        "BLOAD \"abcdefgh.BSV\"             ' Load the file",
        "",
        "",
        "'Thats all there is to it!!",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()), tail);
    // The six lines not compared above. Here no space may follow the apostrophe, the opposite of
    // the 16-colour remarks.
    for (const int i : {0, 1, 4, 5, 6, 7}) {
        EXPECT_EQ(lines[i][0], '\'') << "line " << i + 1;
        EXPECT_NE(lines[i][1], ' ') << "line " << i + 1;
        EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1;
    }
}

TEST(Examples, NamesAsFormedAndOldFileReplaced)
{
    const Names names = {"pics/sunset.PCX", "out/pic", "out/pic.plt"};
    // Longer than the program that replaces it, so a file not cut to its new length would still
    // end in a run of x's.
    const std::string old(5000, 'x');
    const std::string sixteen = written(exam, names, old);
    EXPECT_EQ(sixteen.find('x' + std::string(10, 'x')), std::string::npos);
    EXPECT_NE(sixteen.find("BLOAD \"out/pic.sv\" + "), std::string::npos);
    EXPECT_NE(sixteen.find("'pics/sunset.PCX"), std::string::npos);
    // Now the 16-colour text is the old file, and its carriage returns would give away any part
    // left behind.
    const std::string two_fifty_six = written(exam_320, names, sixteen);
    EXPECT_EQ(two_fifty_six.find('\r'), std::string::npos);
    EXPECT_NE(two_fifty_six.find("BLOAD \"out/pic.BSV\""), std::string::npos);
}

TEST(Examples, CannotBeCreated)
{
    test::TempDir dir;
    test::TestConsole con;
    const Names names = {"A.PCX", "A", "A.plt"};
    try {
        // No folder "missing" exists in the fresh one, so the file cannot be opened. FAIL returns
        // from the test, so the console is looked at only after a throw.
        exam(con, names, dir / "missing/GRAFLIP.BAS");
        FAIL() << "no error";
    } catch (const RunEnded& e) {
        EXPECT_EQ(e.status, 13);
    }
    // The message gives the bare file name, not the path passed in, and a blank line follows it.
    EXPECT_EQ(con.text, "Couldn't create GRAFLIP.BAS\n\n");
}

}  // namespace
}  // namespace graflip
