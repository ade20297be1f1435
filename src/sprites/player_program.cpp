/*
 * Builds the text of a QBasic program that plays an animation, one line at a time into a single
 * Writer. player_program first has player_memory work out the array sizes, then calls the helpers
 * in the order in which QBasic must run their lines: constants, screen, arrays, background, table,
 * loop, and last the DATA. The helpers share nothing in C++ but the facts and choices they are
 * given; what ties them together is the BASIC names they emit, such as FRMn, BOXE, UNDER% and
 * FrameDelays, so a name changed in one must be changed in the others.
 */
#include "sprites/player_program.h"

#include <algorithm>

#include "console/text.h"
#include "dialogue/basic_colours.h"
#include "dialogue/mode_texts.h"
#include "format/get_array.h"
#include "io/paths.h"
#include "sprites/basic_lines.h"

namespace graflip::sprites {

namespace {

// How far an arrow key moves the frames, in pixels.
constexpr int move_step = 4;

// TIMER's ticks a second: the PIT's 1193182 Hz over 65536.
constexpr std::string_view ticks_a_second = "18.2065";

std::string last_part(const std::string& path)
{
    return path.substr(last_part_start(path));
}

// The pixels that a byte of one plane's display memory holds.
int pixels_a_byte(const ScreenMode& mode)
{
    // 1 bit a pixel gives 8, 2 bits give 4 and 8 bits give 1. More than 8 bits would give 0, by
    // which saved_width would then divide.
    return 8 / mode.bits_per_pixel;
}

// The widest box that the background under a box of `width` is saved in:
// widened to whole bytes of display memory on either side, as QB64's GET
// in SCREEN 1 packs a row right only there (and PUT is quickest there).
int saved_width(const ScreenMode& mode, int width)
{
    const int per_byte = pixels_a_byte(mode);
    // A box may start as far as per_byte - 1 pixels into a byte, so this allows for the worst
    // start. With 4 pixels a byte, a box of 6 gives (6 + 6) / 4 * 4 = 12: starting at pixel 3 it
    // covers 3 to 8, which lie in the bytes of pixels 0 to 11.
    return (width + 2 * (per_byte - 1)) / per_byte * per_byte;
}

bool masked(const ProgramFacts& f)
{
    // One answer for the whole program. Where it is true, frame_table names FRMnM for every frame,
    // while constants writes that name only for a frame with a mask_element, so the two must
    // agree.
    return f.mask_bytes > 0;
}

// The CONST lines: each frame's, where its box's array and mask start and
// the box's offset in the frame; then the frame's size and their number;
// then where the player plays them, and over what colour.
void constants(Writer& w, const ProgramFacts& f, const PlayerChoices& p)
{
    const size_t file_count = f.files->data.size();
    for (size_t n = 0; n < f.frames.size(); ++n) {
        const FrameFacts& frame = f.frames[n];
        const std::string name = "FRM" + number(n);
        std::string c = "CONST " + name + " = " + number(frame.element);
        if (frame.mask_element != no_mask) c += ", " + name + "M = " + number(frame.mask_element);
        c += ", " + name + "X = " + number(frame.x) + ", " + name + "Y = " + number(frame.y);
        w.line(with_comment(c, "in " + array_name(frame.file, file_count) + "()"));
    }
    w.line(with_comment("CONST FRMW = " + number(f.width) + ", FRMH = " + number(f.height) + ", FRMN = " +
                            number(f.frames.size()),
                        "a frame's width, height, number of frames"));
    const ScreenMode& mode = *f.mode;
    // The middle of the screen, rounded down: a frame 33 wide on a screen of 320 starts at (320 -
    // 33) / 2 = 143.
    std::string play = "CONST PLAYX = " + number((mode.width - f.width) / 2) +
                       ", PLAYY = " + number((mode.rows - f.height) / 2);
    // background uses BACKC under this same condition, so the two tests must stay alike.
    if (!p.picture) play += ", BACKC = " + number(p.colour);
    w.line(with_comment(play, p.picture ? "where the frames play" : "where the frames play, over what colour"));
}

// What the CONST lines of the frames give, for the comment at the top.
void frame_comments(Writer& w, const ProgramFacts& f, const std::string& first_array)
{
    w.line("' The CONST lines above give the element where each frame's box starts in");
    if (masked(f)) {
        w.line("' its array (FRMn), where its mask does (FRMnM), and the box's offset from");
        w.line("' the frame's top left (FRMnX, FRMnY), for a game to paste. To draw frame n");
        w.line("' at x, y over any background:");
    } else {
        w.line("' its array (FRMn) and the box's offset from the frame's top left (FRMnX,");
        w.line("' FRMnY), for a game to paste. To draw frame n at x, y:");
    }
    const std::string at = "(x + FRMnX, y + FRMnY), " + first_array;
    if (masked(f)) {
        // The mask comes first: AND clears the pixels the frame will fill, and OR then sets them.
        // The other way round, AND would wipe out what OR had drawn.
        w.line("'   PUT " + at + "(FRMnM), AND");
        w.line("'   PUT " + at + "(FRMn), OR");
    } else {
        w.line("'   PUT " + at + "(FRMn), PSET");
    }
    if (f.files->data.size() > 1)
        w.line("' (" + first_array + " stands for the array that the frame's CONST line names.)");
    w.line("' Each frame's delay is in the DATA lines at FrameDelays: TIMER ticks");
    w.line("' (18.2 a second), then milliseconds.");
}

// "TITLE.PU1", or "TITLE.PU1 to TITLE.PU3".
std::string band_files(const BackgroundPicture& picture)
{
    // Takes the ends of the range from the first and last band, so there must be at least one
    // band, and their files must be in order.
    const std::string first = last_part(picture.bands.front().file);
    return picture.bands.size() == 1 ? first : first + " to " + last_part(picture.bands.back().file);
}

// The comment at the top: what it plays, and how.
void player_comments(Writer& w, const ProgramFacts& f, const PlayerChoices& p, const PlayerMemory& memory)
{
    const ScreenMode& mode = *f.mode;
    const std::string screen = "SCREEN " + number(mode.screen);
    const size_t count = f.frames.size();
    w.line("'");
    w.line("' " + f.program + ": the " + number(count) + (count == 1 ? " frame" : " frames") + " of " + f.sheet +
           ", " + size_text(f.width, f.height) + " pixels, for " + screen + ",");
    w.line(sprite_program_mark);
    w.line("' It runs in QBasic 1.1, QuickBASIC 4.5 and QB64. It plays the frames");
    if (p.picture) {
        w.line("' over the picture " + last_part(p.picture->name) + " (" + band_files(*p.picture) +
               ", from graflip --put),");
    } else {
        w.line("' over colour " + number(p.colour) + " (BACKC),");
    }
    if (p.move) {
        w.line("' each for its delay, round and round; the arrow keys move them, and any");
        w.line("' other key ends it.");
    } else {
        w.line("' each for its delay, round and round until a key is pressed.");
    }
    if (mode.second_page()) {
        w.line("' Each frame is drawn on page 1 while page 0 is shown, then copied there");
        w.line("' by PCOPY, so that no frame is ever seen half drawn. " + screen + "'s second");
        w.line("' page needs an EGA with " + number(mode.two_pages_kb()) + " KB of memory (every VGA has 256 KB).");
    } else {
        w.line("' Before each frame, the box that the last one covered is PUT back as GET");
        w.line("' saved it, so that the background shows there again.");
    }
    if (p.wait_retrace) {
        w.line(std::string("' WAIT &H3DA, 8 waits for the vertical retrace before each ") +
               (mode.second_page() ? "PCOPY" : "frame's PUTs") + " (an");
        w.line("' emulator without one, such as PC-BASIC, waits there for ever).");
    }
    frame_comments(w, f, array_name(0, f.files->data.size()));
    screens_and_colours_comments(w, f, "the colours");
    w.line("' Its arrays take at most " + number(memory.most) + " bytes at once, each within the 65534 of");
    w.line("' one: QBasic's far heap must hold them (FRE(-1) says how much is free).");
}

void load_arrays(Writer& w, const ProgramFacts& f)
{
    // The same count goes to array_name here, in constants and in frame_puts, so that all three
    // give an array the same name.
    const size_t file_count = f.files->data.size();
    for (size_t i = 0; i < file_count; ++i) {
        const std::string a = array_name(i, file_count);
        w.line("'");
        // An INTEGER element is 2 bytes and the bound is inclusive, so 1000 bytes give 0 TO 499.
        w.line(with_comment("DIM " + a + "(0 TO " + number(f.files->data[i].size() / 2 - 1) + ")",
                            f.array_files[i] + ", " + number(f.files->data[i].size()) + " bytes"));
        // BLOAD takes its offset within the current DEF SEG segment, so this must come just before
        // it. Giving the offset makes BLOAD load into the array and not at the address in the
        // file's header. The bare DEF SEG after it returns to QBasic's own segment.
        w.line("DEF SEG = VARSEG(" + a + "(0))");
        w.line("BLOAD \"" + f.array_files[i] + "\", VARPTR(" + a + "(0))");
        w.line("DEF SEG");
    }
}

// Draws on the active page. On a screen of two pages that is page 1, so the background is first
// seen at the PCOPY of the first frame.
void background(Writer& w, const ProgramFacts& f, const PlayerChoices& p, const PlayerMemory& memory)
{
    const ScreenMode& mode = *f.mode;
    w.line("'");
    if (!p.picture) {
        w.line("' The background: colour BACKC.");
        // LINE includes both corners, hence the - 1 on each.
        w.line("LINE (0, 0)-(" + number(mode.width - 1) + ", " + number(mode.rows - 1) + "), BACKC, BF");
        return;
    }
    w.line("' The background: each band of " + last_part(p.picture->name) + " BLOADed into BACK%() and PUT at its");
    w.line("' place; BACK%() is not needed after.");
    // One array serves all the bands in turn, so it has the size of the largest, which
    // player_memory found.
    w.line(with_comment("DIM BACK%(0 TO " + number(memory.background / 2 - 1) + ")",
                        "the largest band, " + number(memory.background) + " bytes"));
    for (const BackgroundBand& band : p.picture->bands) {
        // Only the file's name is written, without its directory, so QBasic looks for it in the
        // current one.
        w.line("DEF SEG = VARSEG(BACK%(0)): BLOAD \"" + last_part(band.file) + "\", VARPTR(BACK%(0)): DEF SEG");
        w.line(with_comment("PUT (" + number(band.x) + ", " + number(band.y) + "), BACK%(0), PSET",
                            "rows " + number(band.y) + " to " + number(band.y + band.height - 1)));
    }
    // This frees the band's memory before the table and UNDER% are dimensioned. player_memory
    // counts on that order when it takes the larger of the two and not their sum.
    w.line("ERASE BACK%");
}

// The table: each frame's array (where there are several), elements, box
// and delay, one line a frame from its CONST line.
void frame_table(Writer& w, const ProgramFacts& f)
{
    const bool files = f.files->data.size() > 1;
    std::string dims = "DIM ";
    // BOXA exists only where there are several files; frame_puts reads it only then.
    if (files) dims += "BOXA(0 TO FRMN - 1), ";
    dims += "BOXE(0 TO FRMN - 1), ";
    if (masked(f)) dims += "BOXM(0 TO FRMN - 1), ";
    dims += "BOXX(0 TO FRMN - 1), BOXY(0 TO FRMN - 1)";
    w.line("'");
    w.line("' Each frame's " + std::string(files ? "array (BOXA), " : "") + "elements" +
           (masked(f) ? " (BOXE, and BOXM for its mask)," : " (BOXE),"));
    w.line("' box (BOXX, BOXY, BOXW, BOXH) and delay in TIMER ticks (TICKS).");
    w.line(dims);
    w.line("DIM BOXW(0 TO FRMN - 1), BOXH(0 TO FRMN - 1), TICKS(0 TO FRMN - 1)");
    for (size_t n = 0; n < f.frames.size(); ++n) {
        const FrameFacts& frame = f.frames[n];
        // Built in steps, which MinGW's g++ 12 takes without a false -Wrestrict.
        std::string at = "(";
        // With one file and no masks, frame 0 gives BOXE(0) = FRM0: BOXX(0) = FRM0X: BOXY(0) =
        // FRM0Y, then BOXW(0) and BOXH(0) as plain numbers, since no CONST holds a box's size.
        at += number(n);
        at += ')';
        std::string name = "FRM";
        name += number(n);
        std::string line;
        if (files) line += "BOXA" + at + " = " + number(frame.file) + ": ";
        line += "BOXE" + at + " = " + name;
        if (masked(f)) line += ": BOXM" + at + " = " + name + "M";
        line += ": BOXX" + at + " = " + name + "X: BOXY" + at + " = " + name + "Y: BOXW" + at + " = " +
                number(frame.width) + ": BOXH" + at + " = " + number(frame.height);
        w.line(line);
    }
    // ms is read only to step over the second item of each DATA line. With DATA 2, 100 and DATA 5,
    // 250, TICKS gets 2 and 5; without ms it would get 2 and 100.
    w.line("RESTORE FrameDelays");
    w.line("FOR f = 0 TO FRMN - 1: READ TICKS(f), ms: NEXT f");
}

// The frame's PUTs, in the array its table gives.
void frame_puts(Writer& w, const ProgramFacts& f)
{
    const size_t file_count = f.files->data.size();
    // Writes the PUTs for one array, `a`. They index it by BOXE(f) and BOXM(f), so frame_table's
    // lines must have run before.
    const auto puts = [&](const std::string& indent, const std::string& a) {
        if (masked(f)) {
            w.line(indent + "PUT (ux, uy), " + a + "(BOXM(f)), AND");
            w.line(indent + "PUT (ux, uy), " + a + "(BOXE(f)), OR");
        } else {
            w.line(indent + "PUT (ux, uy), " + a + "(BOXE(f)), PSET");
        }
    };
    if (file_count == 1) {
        puts("", array_name(0, 1));
        return;
    }
    // QBasic cannot choose an array by number, so each file gets a CASE with its array's name
    // written out.
    w.line("SELECT CASE BOXA(f)");
    for (size_t i = 0; i < file_count; ++i) {
        w.line("CASE " + number(i));
        puts("  ", array_name(i, file_count));
    }
    w.line("END SELECT");
}

// Emits the start values and the endless loop, then the three subroutines. The loop has no exit,
// so control never falls into the subroutines below it; the program ends only by the END in
// TakeKey.
void play(Writer& w, const ProgramFacts& f, const PlayerChoices& p, const PlayerMemory& memory)
{
    const ScreenMode& mode = *f.mode;
    w.line("'");
    w.line(with_comment("DIM UNDER%(0 TO " + number(memory.under / 2 - 1) + ")",
                        "the background under a frame's box, " + number(memory.under) + " bytes"));
    w.line("x = PLAYX: y = PLAYY");
    // Keeps the first DrawFrame from putting back an UNDER% that no GET has filled yet.
    w.line("saved = 0");
    w.line("shown! = TIMER");
    w.line("DO");
    w.line("  FOR f = 0 TO FRMN - 1");
    w.line("    GOSUB DrawFrame");
    w.line("    GOSUB WaitFrame");
    w.line("  NEXT f");
    w.line("LOOP");
    w.line("'");
    w.line("' Frame f at x, y: the box under the last one put back, this one's saved");
    w.line(pixels_a_byte(mode) > 1 ? "' (widened to whole bytes of display memory, from sx)," : "' (from sx),");
    if (mode.second_page()) {
        w.line("' then the frame drawn, all on page 1; then page 1 copied to page 0.");
    } else {
        w.line("' then the frame drawn.");
    }
    w.line("DrawFrame:");
    if (p.wait_retrace && !mode.second_page()) w.line("WAIT &H3DA, 8");
    // Must come before ux, uy and sx change, as it needs the last box's place, and before the GET,
    // which would otherwise save the old frame as background.
    w.line("IF saved THEN PUT (sx, uy), UNDER%(0), PSET");
    w.line("ux = x + BOXX(f): uy = y + BOXY(f)");
    const int per_byte = pixels_a_byte(mode);
    if (per_byte == 1) {
        w.line("sx = ux");
        w.line("GET (sx, uy)-(ux + BOXW(f) - 1, uy + BOXH(f) - 1), UNDER%(0)");
    } else {
        // Within this block `p` is the text of per_byte and hides the player's choices.
        const std::string p = number(per_byte);
        w.line("sx = ux - ux MOD " + p);
        w.line("GET (sx, uy)-(((ux + BOXW(f) + " + number(per_byte - 1) + ") \\ " + p + ") * " + p +
               " - 1, uy + BOXH(f) - 1), UNDER%(0)");
    }
    w.line("saved = 1");
    frame_puts(w, f);
    if (mode.second_page()) {
        // With two pages the wait belongs here, since the drawing before it is on the hidden page
        // and only the copy can be seen.
        if (p.wait_retrace) w.line("WAIT &H3DA, 8");
        w.line("PCOPY 1, 0");
    }
    w.line("RETURN");
    w.line("'");
    w.line("' Frame f's delay in TIMER ticks (" + std::string(ticks_a_second) + " a second), from when the");
    w.line("' last one was due, keys read all the while; TIMER goes back to 0 at");
    w.line("' midnight. A second late or more, the next counts from now.");
    w.line("WaitFrame:");
    // Ticks to seconds, the unit of TIMER: 18 ticks are about 0.989 of a second.
    w.line("delay! = TICKS(f) / " + std::string(ticks_a_second));
    // The test is at the bottom, so the keyboard is read at least once a frame, even for a delay
    // of 0.
    w.line("DO");
    w.line("  k$ = INKEY$");
    w.line("  IF k$ <> \"\" THEN GOSUB TakeKey");
    w.line("  gone! = TIMER - shown!");
    // Past midnight the difference is negative: from 86399.5 to 0.3 it is -86399.2, and adding a
    // day's 86400 seconds gives the true 0.8.
    w.line("  IF gone! < 0 THEN gone! = gone! + 86400");
    w.line("LOOP UNTIL gone! >= delay!");
    // Adds the delay and does not take TIMER, so that the small overrun of each wait is not added
    // up over the frames.
    w.line("shown! = shown! + delay!");
    w.line("IF shown! >= 86400 THEN shown! = shown! - 86400");
    // Without this, a player held up for long would rush through frames until it had caught up.
    w.line("IF gone! >= delay! + 1 THEN shown! = TIMER");
    w.line("RETURN");
    w.line("'");
    // These lines end the program from inside a GOSUB, so no RETURN follows them.
    if (!p.move) {
        w.line("' Any key ends it.");
        w.line("TakeKey:");
        w.line("SCREEN 0: WIDTH 80");
        w.line("END");
        return;
    }
    const std::string step = number(move_step);
    w.line("' An arrow key moves the frames, kept on the screen, and draws this one");
    w.line("' again; any other key ends it.");
    w.line("TakeKey:");
    w.line("SELECT CASE k$");
    // INKEY$ gives an arrow key as two characters, CHR$(0) and a letter, so a typed H is a
    // different string and falls to CASE ELSE.
    w.line("CASE CHR$(0) + \"H\": y = y - " + step);
    w.line("CASE CHR$(0) + \"P\": y = y + " + step);
    w.line("CASE CHR$(0) + \"K\": x = x - " + step);
    w.line("CASE CHR$(0) + \"M\": x = x + " + step);
    w.line("CASE ELSE");
    w.line("  SCREEN 0: WIDTH 80");
    w.line("  END");
    w.line("END SELECT");
    // Clamps the whole frame, not just its box, so that every frame fits at the same x and y; PUT
    // fails for a box that leaves the screen. On a screen 320 wide, a frame of 32 stops at x =
    // 288.
    w.line("IF x < 0 THEN x = 0");
    w.line("IF x > " + number(mode.width) + " - FRMW THEN x = " + number(mode.width) + " - FRMW");
    w.line("IF y < 0 THEN y = 0");
    w.line("IF y > " + number(mode.rows) + " - FRMH THEN y = " + number(mode.rows) + " - FRMH");
    // Draws at once and does not wait for the next frame. f and shown! are untouched, so the delay
    // runs on, and the old box is still found through sx and uy, which the new x and y have not
    // changed.
    w.line("GOSUB DrawFrame");
    w.line("RETURN");
}

// The frames' delays, a DATA line each, for READ after RESTORE FrameDelays.
// A DATA line holds nothing else: QBasic takes a note after its last item
// for part of that item.
void frame_delays(Writer& w, const ProgramFacts& f)
{
    w.line("'");
    w.line("' Each frame's delay, a line a frame from frame 0: TIMER ticks, then");
    w.line("' milliseconds (RESTORE FrameDelays, then READ ticks, ms for each in turn).");
    // The label that frame_table's RESTORE names. DATA is not executed, so it can stand after the
    // subroutines.
    w.line("FrameDelays:");
    for (size_t n = 0; n < f.frames.size(); ++n)
        w.line("DATA " + number(f.frames[n].ticks) + ", " + number(f.frames[n].ms));
}

}  // namespace

PlayerMemory player_memory(const ProgramFacts& f, const PlayerChoices& p)
{
    PlayerMemory m;
    for (const std::vector<uint8_t>& file : f.files->data) m.frames += file.size();
    if (p.picture)
        for (const BackgroundBand& band : p.picture->bands) m.background = std::max(m.background, band.bytes);
    // Compares bytes and not widths, as a narrow, tall box can take more than a wide, low one.
    for (const FrameFacts& frame : f.frames)
        m.under = std::max(m.under, array_bytes(*f.mode, saved_width(*f.mode, frame.width), frame.height));
    // The six are BOXE, BOXX, BOXY, BOXW, BOXH and TICKS; BOXM and BOXA are added under the same
    // conditions as in frame_table. At 2 bytes an element, 10 frames with masks in one file take 7
    // * 2 * 10 = 140 bytes.
    const size_t arrays = 6 + (masked(f) ? 1 : 0) + (f.files->data.size() > 1 ? 1 : 0);
    m.table = arrays * 2 * f.frames.size();
    // BACK% is gone before the table and UNDER% come. With frames of 20000, a band of 16000, a
    // table of 140 and a box of 2000, the most is 20000 + 16000 = 36000.
    m.most = m.frames + std::max(m.background, m.table + m.under);
    return m;
}

std::string player_program(const ProgramFacts& f, const PlayerChoices& p)
{
    const ScreenMode& mode = *f.mode;
    const PlayerMemory memory = player_memory(f, p);
    Writer w;
    constants(w, f, p);
    player_comments(w, f, p, memory);
    w.line("'");
    // Must come before every DIM, so that the arrays are dynamic and ERASE gives their memory
    // back. DEFINT then makes names without a suffix 2-byte INTEGERs, which the table's size
    // relies on; the times need fractions and so carry a "!".
    w.line("'$DYNAMIC");
    w.line("DEFINT A-Z");
    const std::string screen = "SCREEN " + number(mode.screen);
    // Makes page 1 the one drawn on and page 0 the one shown, as PCOPY 1, 0 in DrawFrame expects.
    w.line(mode.second_page() ? screen + ", , 1, 0" : screen);
    for (const std::string& line : picture_colour_lines(mode, f.colours, f.palette)) w.line(line);
    load_arrays(w, f);
    background(w, f, p, memory);
    frame_table(w, f);
    play(w, f, p, memory);
    frame_delays(w, f);
    return w.text;
}

}  // namespace graflip::sprites
