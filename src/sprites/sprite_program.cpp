/*
 * Builds the text of the example program line by line in one Writer, so the order of the calls is
 * the order of the BASIC. The CONST lines come first, then the comments, the screen and its
 * colours, the loading of the arrays, the drawing loops and last the PlaceSprite subroutine they
 * call. Element positions come from two sources that must agree: the CONST lines copy the packed
 * places, while the drawing loops reckon theirs from one fixed step.
 */
#include "sprites/sprite_program.h"

#include <algorithm>

#include "console/text.h"
#include "dialogue/basic_colours.h"
#include "dialogue/mode_texts.h"
#include "format/get_array.h"
#include "sprites/basic_lines.h"

namespace graflip::sprites {

// `file` counts from 0 but the digit from 1: file 0 of 2 is SPRITES1%, and a lone file has no
// digit.
std::string array_name(size_t file, size_t files)
{
    return files == 1 ? std::string("SPRITES%") : "SPRITES" + number(file + 1) + "%";
}

void screens_and_colours_comments(Writer& w, const ProgramFacts& f, std::string_view colours)
{
    const ScreenMode& mode = *f.mode;
    const std::string screen = "SCREEN " + number(static_cast<size_t>(mode.screen));
    if (const std::vector<const ScreenMode*> alike = alike_screens(mode); !alike.empty())
        w.line("' The arrays are the same in SCREEN " + screen_numbers(alike, " and ") + " as in " + screen + ".");
    if (own_colour_lines(mode, f.colours).empty()) {
        w.line("' It sets " + std::string(colours) + " itself from " + f.palette + ", with no HUEUP.");
    } else if (mode.card_colours == CardColours::cga_color) {
        w.line("' Their colours are the CGA's own, background and palette, which COLOR");
        w.line("' sets: they look the same on a CGA as on a VGA, with no HUEUP.");
    } else {
        w.line("' Their colours are all ones an EGA shows, which PALETTE sets from the");
        w.line("' DATA line: they look the same on an EGA as on a VGA, with no HUEUP.");
    }
}

std::string sprite_program(const ProgramFacts& f)
{
    const ScreenMode& mode = *f.mode;
    const SpriteFiles& files = *f.files;
    const size_t count = files.places.size();
    const size_t file_count = files.data.size();
    const bool masked = f.mask_bytes > 0;
    const std::string first_array = array_name(0, file_count);
    Writer w;

    for (size_t s = 0; s < count; ++s) {
        const SpritePlace& p = files.places[s];
        std::string c = "CONST SPR" + number(s) + " = " + number(p.element);
        if (masked) c += ", SPR" + number(s) + "M = " + number(p.mask_element);
        w.line(with_comment(c, "in " + array_name(p.file, file_count) + "()"));
    }
    w.line(with_comment("CONST SPRW = " + number(static_cast<size_t>(f.width)) + ", SPRH = " +
                            number(static_cast<size_t>(f.height)) + ", SPRN = " + number(count),
                        "width, height, number of sprites"));

    const std::string screen = "SCREEN " + number(static_cast<size_t>(mode.screen));
    w.line("'");
    w.line("' " + f.program + ": the " + number(count) + (count == 1 ? " sprite" : " sprites") + " of " + f.sheet +
           ", " + size_text(f.width, f.height) + " pixels, for " + screen + ",");
    // replaceable_program() searches an existing OUTPUT.BAS for this mark; without it the next run
    // would refuse to replace the program.
    w.line(sprite_program_mark);
    w.line("' It runs in QBasic 1.1, QuickBASIC 4.5 and QB64.");
    w.line("' The CONST lines above give the element where each sprite starts in its");
    if (masked) {
        w.line("' array (SPRn) and where its mask does (SPRnM), for a game to paste. To");
        w.line("' draw sprite n at x, y over any background:");
        w.line("'   PUT (x, y), " + first_array + "(SPRnM), AND");
        w.line("'   PUT (x, y), " + first_array + "(SPRn), OR");
        w.line("' or as a whole box, PUT (x, y), " + first_array + "(SPRn), PSET.");
    } else {
        w.line("' array (SPRn), for a game to paste. To draw sprite n at x, y:");
        w.line("'   PUT (x, y), " + first_array + "(SPRn), PSET");
    }
    if (file_count > 1) w.line("' (" + first_array + " stands for the array that the sprite's CONST line names.)");
    screens_and_colours_comments(w, f, "the sprites' colours");
    w.line("'");
    w.line("'$DYNAMIC");
    w.line("DEFINT A-Z");
    w.line(screen);
    // These lines follow SCREEN because setting a mode resets the palette.
    for (const std::string& line : picture_colour_lines(mode, f.colours, f.palette)) w.line(line);
    for (size_t i = 0; i < file_count; ++i) {
        const std::string a = array_name(i, file_count);
        w.line("'");
        // The size is in bytes and an INTEGER takes two, counted from element 0: 65534 bytes give
        // 0 TO 32766.
        w.line(with_comment("DIM " + a + "(0 TO " + number(files.data[i].size() / 2 - 1) + ")",
                            f.array_files[i] + ", " + number(files.data[i].size()) + " bytes"));
        // BLOAD's offset counts from the segment DEF SEG set, so this comes first; the bare DEF
        // SEG afterwards returns to BASIC's own data segment.
        w.line("DEF SEG = VARSEG(" + a + "(0))");
        w.line("BLOAD \"" + f.array_files[i] + "\", VARPTR(" + a + "(0))");
        w.line("DEF SEG");
    }

    // The grid: sprites 4 pixels apart and from the edges, where that fits.
    const int width = mode.width;
    const int height = mode.rows;
    // A 16 x 16 sprite on 320 x 200 gets a gap of 4, so (320 - 4) / 20 = 15 across, 9 down and 135
    // to a screen. The floor of 1 below keeps the program from dividing by zero.
    const int gap = f.width + 8 <= width && f.height + 8 <= height ? 4 : 0;
    const int across = std::max(1, (width - gap) / (f.width + gap));
    const int down = std::max(1, (height - gap) / (f.height + gap));
    const std::string per_screen = number(static_cast<size_t>(across * down));
    // In INTEGERs, from one sprite to the next, which holds only because all are of one size. In
    // SCREEN 13 a 16 x 16 sprite takes 4 + 256 = 260 bytes: a step of 130, or 260 with its mask.
    const size_t step = (f.sprite_bytes + f.mask_bytes) / 2;

    w.line("'");
    w.line("' Every sprite in a grid over stripes of colour, " + per_screen + " to a screen.");
    for (size_t i = 0; i < file_count; ++i) {
        const std::string a = array_name(i, file_count);
        const size_t first = files.first_sprite[i];
        const size_t last = i + 1 < file_count ? files.first_sprite[i + 1] - 1 : count - 1;
        w.line("FOR n = " + number(first) + " TO " + number(last));
        w.line("  GOSUB PlaceSprite");
        // Each file's array starts again at element 0, so its first sprite's number is subtracted.
        w.line("  e = " + (first == 0 ? std::string("n") : "(n - " + number(first) + ")") + " * " + number(step));
        if (masked) {
            // The mask lies right behind its sprite but is drawn first: AND after OR would wipe
            // out the sprite's pixels.
            w.line("  PUT (x, y), " + a + "(e + " + number(f.sprite_bytes / 2) + "), AND");
            w.line("  PUT (x, y), " + a + "(e), OR");
        } else {
            w.line("  PUT (x, y), " + a + "(e), PSET");
        }
        w.line("NEXT n");
    }
    w.line("DO: LOOP WHILE INKEY$ = \"\"");
    w.line("SCREEN 0: WIDTH 80");
    // Without END, control would run on into PlaceSprite and stop at a RETURN without GOSUB.
    w.line("END");
    w.line("'");
    w.line("' x, y for sprite n; a new screen of stripes for every " + per_screen + ".");
    w.line("PlaceSprite:");
    // The place on the current screen; 0 starts a new one, after a key except before the first.
    w.line("p = n MOD " + per_screen);
    w.line("IF p = 0 THEN");
    w.line("  IF n > 0 THEN");
    w.line("    DO: LOOP WHILE INKEY$ = \"\"");
    w.line("  END IF");
    // The stripes cover the whole screen, which also erases the sprites before them. With 16
    // colours, the stripe at row 128 is colour 0 again.
    w.line("  FOR b = 0 TO " + number(static_cast<size_t>(height - 1)) + " STEP 8");
    w.line("    LINE (0, b)-(" + number(static_cast<size_t>(width - 1)) + ", b + 7), (b \\ 8) MOD " +
           number(static_cast<size_t>(mode.colours)) + ", BF");
    w.line("  NEXT b");
    w.line("END IF");
    // With 15 across and steps of 20, sprite 17 is at x = 4 + 2 * 20 = 44, y = 4 + 1 * 20 = 24.
    w.line("x = " + number(static_cast<size_t>(gap)) + " + (p MOD " + number(static_cast<size_t>(across)) + ") * " +
           number(static_cast<size_t>(f.width + gap)));
    w.line("y = " + number(static_cast<size_t>(gap)) + " + (p \\ " + number(static_cast<size_t>(across)) + ") * " +
           number(static_cast<size_t>(f.height + gap)));
    w.line("RETURN");
    return w.text;
}

}  // namespace graflip::sprites
