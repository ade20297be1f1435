/*
 * Builds the BASIC lines that set a picture's colours. picture_colour_lines prefers the lines from
 * own_colour_lines and falls back on palette_file_lines, which joins a heading, a shared loop over
 * the palette file and a loop body that depends on the screen.
 */
#include "dialogue/basic_colours.h"

#include "dialogue/mode_texts.h"

namespace graflip {

namespace {

// PALETTE takes red, green and blue (6 bits each, as one LONG) in the
// VGA's own screens, in QBasic and QB64 alike; in the CGA's and EGA's it
// takes their colour numbers.
bool palette_takes_rgb(const ScreenMode& mode)
{
    return mode.adapter == Adapter::vga;
}

}  // namespace

std::vector<std::string> palette_file_lines(const ScreenMode& mode, std::string_view palette_file)
{
    const std::string name(palette_file);
    std::vector<std::string> lines;
    // This choice and the one for the loop body must agree: the second body tests bios%, which
    // only the second heading sets.
    if (palette_takes_rgb(mode)) {
        lines = {
            "' The colours from " + name + ": the number of its last entry, then red,",
            "' green and blue of each, 0 to 63, which PALETTE takes as one number.",
        };
    } else {
        lines = {
            "' The colours from " + name + ": the number of its last entry, then red,",
            "' green and blue of each, 0 to 63, for the VGA's colour registers",
            "' (ports &H3C8, &H3C9). In QB64, whose BIOS video mode at 40:49h reads",
            "' 0, attribute entry% is register entry%; under DOS the attribute shows",
            "' the register that the attribute controller (&H3C0, &H3C1) maps it to.",
            "DEF SEG = &H40: bios% = PEEK(&H49): DEF SEG",
        };
    }
    // The file's first byte is the last entry's number, not a count: 16 colours begin with 15, and
    // the loop runs from 0 to 15.
    lines.insert(lines.end(), {
        "plt% = FREEFILE",
        "OPEN \"" + name + "\" FOR BINARY AS #plt%",
        "last% = ASC(INPUT$(1, #plt%))",
        "FOR entry% = 0 TO last%",
    });
    if (palette_takes_rgb(mode)) {
        // The & suffix makes the sums LONG: full white is 65536 * 63 + 256 * 63 + 63 = 4144959,
        // far beyond a 16-bit INTEGER.
        lines.insert(lines.end(), {
            "  red& = ASC(INPUT$(1, #plt%))",
            "  green& = ASC(INPUT$(1, #plt%))",
            "  blue& = ASC(INPUT$(1, #plt%))",
            "  PALETTE entry%, 65536 * blue& + 256 * green& + red&",
        });
    } else {
        // &H3C8 selects the register once, then three writes to &H3C9 fill its red, green and
        // blue, so this order must stay.
        lines.insert(lines.end(), {
            "  dac% = entry%",
            "  IF bios% <> 0 THEN",
            "    flip% = INP(&H3DA): OUT &H3C0, entry%: dac% = INP(&H3C1) AND 63",
            "    flip% = INP(&H3DA): OUT &H3C0, &H20",
            "  END IF",
            "  OUT &H3C8, dac%",
            "  FOR rgb% = 1 TO 3: OUT &H3C9, ASC(INPUT$(1, #plt%)): NEXT rgb%",
        });
    }
    lines.insert(lines.end(), {"NEXT entry%", "CLOSE #plt%"});
    return lines;
}

std::vector<std::string> picture_colour_lines(const ScreenMode& mode, std::span<const Dac> palette,
                                              std::string_view palette_file)
{
    std::vector<std::string> own = own_colour_lines(mode, palette);
    return own.empty() ? palette_file_lines(mode, palette_file) : own;
}

}  // namespace graflip
