// The BASIC that sets a picture's colours from its palette file, on each
// screen: PALETTE's red, green and blue in the VGA's own screens, the DAC's
// ports in the others, at the register the attribute shows under DOS.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogue/basic_colours.h"
#include "format/vga_palette.h"

namespace graflip {
namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(BasicColours, EachScreensWay)
{
    for (const ScreenMode* mode : all_screens) {
        SCOPED_TRACE(mode->screen);
        const std::string text = joined(palette_file_lines(*mode, "pics\\SUNSET.plt"));
        EXPECT_NE(text.find("OPEN \"pics\\SUNSET.plt\" FOR BINARY AS #plt%\n"), std::string::npos) << text;
        EXPECT_NE(text.find("FOR entry% = 0 TO last%\n"), std::string::npos) << text;
        EXPECT_NE(text.find("NEXT entry%\nCLOSE #plt%\n"), std::string::npos) << text;
        const bool rgb = mode->screen == 11 || mode->screen == 12 || mode->screen == 13;
        EXPECT_EQ(text.find("  PALETTE entry%, 65536 * blue& + 256 * green& + red&\n") != std::string::npos, rgb)
            << text;
        EXPECT_EQ(text.find("DEF SEG = &H40: bios% = PEEK(&H49): DEF SEG\n") != std::string::npos, !rgb) << text;
        EXPECT_EQ(text.find("  OUT &H3C8, dac%\n") != std::string::npos, !rgb) << text;
    }
}

// Reading a palette register leaves the attribute controller's flip-flop
// at data: the &H20 that turns the screen back on must follow a fresh
// read of &H3DA, or it is written into the register just read.
TEST(BasicColours, TheAttributeControllerIsReadAndLeftAsItWas)
{
    const std::vector<std::string> lines = palette_file_lines(screen_9, "P.plt");
    const auto at = std::find(lines.begin(), lines.end(),
                              "    flip% = INP(&H3DA): OUT &H3C0, entry%: dac% = INP(&H3C1) AND 63");
    ASSERT_NE(at, lines.end()) << joined(lines);
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(at[1], "    flip% = INP(&H3DA): OUT &H3C0, &H20");
    EXPECT_EQ(at[-1], "  IF bios% <> 0 THEN");
}

TEST(BasicColours, TheCardsOwnColoursWhereTheyAreAll)
{
    const std::vector<Dac> ega(vga_palette_16.begin(), vga_palette_16.end());
    EXPECT_EQ(picture_colour_lines(screen_7, ega, "P.plt").front(),
              "FOR i% = 0 TO 15: READ c%: PALETTE i%, c%: NEXT i% 'The colours, as an EGA shows them");
    std::vector<Dac> other = ega;
    other[3] = {1, 2, 3};
    EXPECT_EQ(picture_colour_lines(screen_7, other, "P.plt"), palette_file_lines(screen_7, "P.plt"));
    // SCREEN 12 has no colours of a card of old: always the file.
    EXPECT_EQ(picture_colour_lines(screen_12, ega, "P.plt"), palette_file_lines(screen_12, "P.plt"));
}

}  // namespace
}  // namespace graflip
