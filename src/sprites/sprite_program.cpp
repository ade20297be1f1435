#include "sprites/sprite_program.h"

#include <algorithm>

#include "console/text.h"
#include "dialogue/basic_colours.h"
#include "dialogue/mode_texts.h"
#include "format/get_array.h"

namespace graflip::sprites {

namespace {

constexpr std::string_view line_end = "\r\n";

std::string number(size_t n)
{
    return std::to_string(n);
}

// `text` and, from column 41 on, a comment.
std::string with_comment(std::string text, std::string_view comment)
{
    text.resize(std::max<size_t>(text.size() + 1, 40), ' ');
    return text + "' " + std::string(comment);
}

struct Writer {
    std::string text;
    void line(std::string_view s)
    {
        text += s;
        text += line_end;
    }
};

}  // namespace

namespace {

// An animation's first lines: a CONST line for each frame, where its box's
// array and mask start and the box's offset in the frame; then the
// frame's size and their number.
void frame_consts(Writer& w, const ProgramFacts& f)
{
    const size_t file_count = f.files->data.size();
    for (size_t n = 0; n < f.frames.size(); ++n) {
        const FrameFacts& frame = f.frames[n];
        const std::string name = "FRM" + number(n);
        std::string c = "CONST " + name + " = " + number(frame.element);
        if (frame.mask_element != no_mask) c += ", " + name + "M = " + number(frame.mask_element);
        c += ", " + name + "X = " + number(static_cast<size_t>(frame.x)) + ", " + name +
             "Y = " + number(static_cast<size_t>(frame.y));
        w.line(with_comment(c, "in " + array_name(frame.file, file_count) + "()"));
    }
    w.line(with_comment("CONST FRMW = " + number(static_cast<size_t>(f.width)) + ", FRMH = " +
                            number(static_cast<size_t>(f.height)) + ", FRMN = " + number(f.frames.size()),
                        "a frame's width, height, number of frames"));
}

// What the CONST lines of an animation give, for the comment at the top.
void frame_comments(Writer& w, const ProgramFacts& f, const std::string& first_array)
{
    const bool masked = f.mask_bytes > 0;
    w.line("' The CONST lines above give the element where each frame's box starts in");
    if (masked) {
        w.line("' its array (FRMn), where its mask does (FRMnM), and the box's offset from");
        w.line("' the frame's top left (FRMnX, FRMnY), for a game to paste. To draw frame n");
        w.line("' at x, y over any background:");
    } else {
        w.line("' its array (FRMn) and the box's offset from the frame's top left (FRMnX,");
        w.line("' FRMnY), for a game to paste. To draw frame n at x, y:");
    }
    const std::string at = "(x + FRMnX, y + FRMnY), " + first_array;
    if (masked) {
        w.line("'   PUT " + at + "(FRMnM), AND");
        w.line("'   PUT " + at + "(FRMn), OR");
    } else {
        w.line("'   PUT " + at + "(FRMn), PSET");
    }
    w.line("' Each frame's delay is in the DATA lines at FrameDelays: TIMER ticks");
    w.line("' (18.2 a second), then milliseconds.");
}

// Every frame in turn in the grid, each at its box's offset in its place.
void frame_puts(Writer& w, const ProgramFacts& f)
{
    const size_t file_count = f.files->data.size();
    for (size_t n = 0; n < f.frames.size(); ++n) {
        const FrameFacts& frame = f.frames[n];
        const std::string a = array_name(frame.file, file_count);
        const std::string name = "FRM" + number(n);
        const std::string at = "PUT (x + " + name + "X, y + " + name + "Y), " + a + "(";
        w.line("n = " + number(n) + ": GOSUB PlaceSprite");
        if (frame.mask_element != no_mask) {
            w.line(at + name + "M), AND");
            w.line(at + name + "), OR");
        } else {
            w.line(at + name + "), PSET");
        }
    }
}

// The frames' delays, a DATA line each, for READ after RESTORE FrameDelays.
void frame_delays(Writer& w, const ProgramFacts& f)
{
    w.line("'");
    w.line("' Each frame's delay: TIMER ticks, then milliseconds (RESTORE FrameDelays,");
    w.line("' then READ ticks, ms for each frame in turn).");
    w.line("FrameDelays:");
    for (size_t n = 0; n < f.frames.size(); ++n)
        w.line(with_comment("DATA " + number(static_cast<size_t>(f.frames[n].ticks)) + ", " +
                                number(static_cast<size_t>(f.frames[n].ms)),
                            "frame " + number(n)));
}

}  // namespace

std::string array_name(size_t file, size_t files)
{
    return files == 1 ? std::string("SPRITES%") : "SPRITES" + number(file + 1) + "%";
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

    const bool framed = !f.frames.empty();
    if (framed) {
        frame_consts(w, f);
    } else {
        for (size_t s = 0; s < count; ++s) {
            const SpritePlace& p = files.places[s];
            std::string c = "CONST SPR" + number(s) + " = " + number(p.element);
            if (masked) c += ", SPR" + number(s) + "M = " + number(p.mask_element);
            w.line(with_comment(c, "in " + array_name(p.file, file_count) + "()"));
        }
        w.line(with_comment("CONST SPRW = " + number(static_cast<size_t>(f.width)) + ", SPRH = " +
                                number(static_cast<size_t>(f.height)) + ", SPRN = " + number(count),
                            "width, height, number of sprites"));
    }

    const std::string screen = "SCREEN " + number(static_cast<size_t>(mode.screen));
    w.line("'");
    const std::string things = framed ? (count == 1 ? " frame" : " frames") : (count == 1 ? " sprite" : " sprites");
    w.line("' " + f.program + ": the " + number(count) + things + " of " + f.sheet + ", " + size_text(f.width, f.height) +
           " pixels, for " + screen + ",");
    w.line(sprite_program_mark);
    w.line("' It runs in QBasic 1.1, QuickBASIC 4.5 and QB64.");
    if (framed) {
        frame_comments(w, f, first_array);
    } else {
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
    }
    if (file_count > 1)
        w.line("' (" + first_array + " stands for the array that the " + (framed ? "frame" : "sprite") +
               "'s CONST line names.)");
    if (const std::vector<const ScreenMode*> alike = alike_screens(mode); !alike.empty())
        w.line("' The arrays are the same in SCREEN " + screen_numbers(alike, " and ") + " as in " + screen + ".");
    if (own_colour_lines(mode, f.colours).empty()) {
        w.line("' It sets the sprites' colours itself from " + f.palette + ", with no HUEUP.");
    } else if (mode.card_colours == CardColours::cga_color) {
        w.line("' Their colours are the CGA's own, background and palette, which COLOR");
        w.line("' sets: they look the same on a CGA as on a VGA, with no HUEUP.");
    } else {
        w.line("' Their colours are all ones an EGA shows, which PALETTE sets from the");
        w.line("' DATA line: they look the same on an EGA as on a VGA, with no HUEUP.");
    }
    w.line("'");
    w.line("'$DYNAMIC");
    w.line("DEFINT A-Z");
    w.line(screen);
    for (const std::string& line : picture_colour_lines(mode, f.colours, f.palette)) w.line(line);
    for (size_t i = 0; i < file_count; ++i) {
        const std::string a = array_name(i, file_count);
        w.line("'");
        w.line(with_comment("DIM " + a + "(0 TO " + number(files.data[i].size() / 2 - 1) + ")",
                            f.array_files[i] + ", " + number(files.data[i].size()) + " bytes"));
        w.line("DEF SEG = VARSEG(" + a + "(0))");
        w.line("BLOAD \"" + f.array_files[i] + "\", VARPTR(" + a + "(0))");
        w.line("DEF SEG");
    }

    // The grid: sprites 4 pixels apart and from the edges, where that fits.
    const int width = mode.width;
    const int height = mode.rows;
    const int gap = f.width + 8 <= width && f.height + 8 <= height ? 4 : 0;
    const int across = std::max(1, (width - gap) / (f.width + gap));
    const int down = std::max(1, (height - gap) / (f.height + gap));
    const std::string per_screen = number(static_cast<size_t>(across * down));
    const size_t step = (f.sprite_bytes + f.mask_bytes) / 2;

    w.line("'");
    w.line(std::string(framed ? "' Every frame in turn" : "' Every sprite") + " in a grid over stripes of colour, " +
           per_screen + " to a screen.");
    if (framed) frame_puts(w, f);
    for (size_t i = 0; i < file_count && !framed; ++i) {
        const std::string a = array_name(i, file_count);
        const size_t first = files.first_sprite[i];
        const size_t last = i + 1 < file_count ? files.first_sprite[i + 1] - 1 : count - 1;
        w.line("FOR n = " + number(first) + " TO " + number(last));
        w.line("  GOSUB PlaceSprite");
        w.line("  e = " + (first == 0 ? std::string("n") : "(n - " + number(first) + ")") + " * " + number(step));
        if (masked) {
            w.line("  PUT (x, y), " + a + "(e + " + number(f.sprite_bytes / 2) + "), AND");
            w.line("  PUT (x, y), " + a + "(e), OR");
        } else {
            w.line("  PUT (x, y), " + a + "(e), PSET");
        }
        w.line("NEXT n");
    }
    w.line("DO: LOOP WHILE INKEY$ = \"\"");
    w.line("SCREEN 0: WIDTH 80");
    w.line("END");
    w.line("'");
    w.line("' x, y for sprite n; a new screen of stripes for every " + per_screen + ".");
    w.line("PlaceSprite:");
    w.line("p = n MOD " + per_screen);
    w.line("IF p = 0 THEN");
    w.line("  IF n > 0 THEN");
    w.line("    DO: LOOP WHILE INKEY$ = \"\"");
    w.line("  END IF");
    w.line("  FOR b = 0 TO " + number(static_cast<size_t>(height - 1)) + " STEP 8");
    w.line("    LINE (0, b)-(" + number(static_cast<size_t>(width - 1)) + ", b + 7), (b \\ 8) MOD " +
           number(static_cast<size_t>(mode.colours)) + ", BF");
    w.line("  NEXT b");
    w.line("END IF");
    w.line("x = " + number(static_cast<size_t>(gap)) + " + (p MOD " + number(static_cast<size_t>(across)) + ") * " +
           number(static_cast<size_t>(f.width + gap)));
    w.line("y = " + number(static_cast<size_t>(gap)) + " + (p \\ " + number(static_cast<size_t>(across)) + ") * " +
           number(static_cast<size_t>(f.height + gap)));
    w.line("RETURN");
    if (framed) frame_delays(w, f);
    return w.text;
}

}  // namespace graflip::sprites
