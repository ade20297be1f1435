// What a conversion tells the user: the building message, the report, and
// the question answered with one key.
#include <gtest/gtest.h>

#include "dialogue/mode_texts.h"
#include "dialogue/report.h"
#include "support/test_console.h"

namespace graflip {
namespace {

const Names names = {"pics/IN.PCX", "out/Pic", "out/Pic.plt"};

TEST(Report, SixteenColours)
{
    EXPECT_EQ(building_text(screen_12), "\nBuilding BSAVE files\n");
    for (const auto& [rows, size] : std::vector<std::pair<int16_t, const char*>>{{480, "38407"}, {1, "19207"}}) {
        test::TestConsole con;
        report_conversion(con, screen_12, names, bsave_layout(rows, screen_12));
        // The whole screen's size whatever the picture's: the files fill it.
        EXPECT_EQ(con.text, std::string("\nCreated 640 X 480 image with 16 colors.\n"
                                        " Files titled out/Pic.SV1, out/Pic.SV2, out/Pic.SV3 & out/Pic.SV4\n"
                                        "Palette info in out/Pic.PLT.\n\n"
                                        "Load in SCREEN 12 mode. All four files need to be BLOADed.\n\n") +
                                size + " Bytes written to each image file.\n");
    }
}

TEST(Report, TwoHundredFiftySixColours)
{
    EXPECT_EQ(building_text(screen_13), "\nBuilding BSAVE file\n");
    for (const auto& [rows, size] : std::vector<std::pair<int16_t, const char*>>{{200, "64007"}, {1, "32007"}}) {
        test::TestConsole con;
        report_conversion(con, screen_13, names, bsave_layout(rows, screen_13));
        EXPECT_EQ(con.text, std::string("\nCreated 320 X 200 image with 256 colors. File titled out/Pic.BSV\n"
                                        "Palette info in out/Pic.PLT\nLoad in SCREEN 13 mode.\n\n") +
                                size + " Bytes written to image file.\n");
    }
}

TEST(Question, AskedOnceWhateverTheKeys)
{
    // It names a .BSV for both screens, and is not asked again after a
    // key that is no answer.
    test::TestConsole con("xqy");
    EXPECT_TRUE(ask_for_example(con, names));
    EXPECT_EQ(con.text, "\nWould you like to create a source code example file called \"GRAFLIP.BAS\"\n"
                        "to illustrate how to use out/Pic.BSV & out/Pic.PLT?\n\n");
    EXPECT_EQ(con.keys_taken(), 3u);
}

TEST(Question, OneKeyAnswers)
{
    const struct {
        std::string keys;
        bool yes;
        size_t taken;
    } cases[] = {
        {"y", true, 1},
        {"Y", true, 1},
        {"n", false, 1},
        {"N", false, 1},
        {"\r\x1b" "5 \x03" "y", true, 6},           // Enter, Escape, a digit, a blank, break
        {std::string("\0\x48n", 3), false, 3},      // an extended key arrives as two codes
        {"\xE0\x48Y", true, 3},                     // so does one on Windows
        {"yn", true, 1},                            // the answer ends the reading
        {"", false, 0},                             // input that has ended counts as no
        {"abc", false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        test::TestConsole con(c.keys);
        EXPECT_EQ(ask_yes_no(con), c.yes);
        EXPECT_EQ(con.keys_taken(), c.taken);
        EXPECT_EQ(con.text, "");  // nothing echoed or repeated
    }
}

}  // namespace
}  // namespace graflip
