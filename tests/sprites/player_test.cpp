// graflip-sprites' player of frames, in-process: its text on screens of
// two pages and of one, --move and --wait-retrace, the backgrounds it
// takes and those it refuses, and the memory it says it takes. What the
// player shows is held against QB64-PE (tests/qb64/player_test.py) and
// PC-BASIC (player_pcbasic_test.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "format/get_array.h"
#include "format/screen_mode.h"
#include "preview/preview.h"
#include "support.h"
#include "support/run_graflip.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;

// The sheet's colours. The green is 10C810 in hexadecimal, the colour that the test of
// --background=RRGGBB asks for.
constexpr std::array<uint8_t, 4> red{200, 16, 16, 255}, green{16, 200, 16, 255}, white{252, 252, 252, 255};

// Three 8 x 8 cells as frames: a box of 2 x 3 at 1, 2; one of 4 x 7 at 3,
// 0; the whole cell, with a hole.
void write_walk(const TempDir& dir)
{
    // Cell n starts at x = 8 * n. The three boxes differ in size and place, so that a box taken
    // for another's shows in the constants, and the last, a full 8 x 8, sets the size of UNDER%().
    picture::Picture sheet = blank(24, 8);
    for (int y = 2; y < 5; ++y)
        for (int x = 1; x < 3; ++x) set_pixel(sheet, x, y, red);
    // A diagonal that starts again after four rows: x runs 3, 4, 5, 6, 3, 4, 5 within the cell,
    // which gives the box of 4 x 7.
    for (int y = 0; y < 7; ++y) set_pixel(sheet, 8 + 3 + y % 4, y, green);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x != 4 || y != 4) set_pixel(sheet, 16 + x, y, (x + y) % 2 ? white : red);
    write_png(sheet, dir / "walk.png");
}

std::vector<std::string> frames_args(const TempDir& dir, std::vector<std::string> more)
{
    std::vector<std::string> args = {"--frames", "--cell=8x8", "--count=3", dir / "walk.png", dir / "WALK"};
    // The options go in front, so the sheet and the output name stay the last two arguments.
    args.insert(args.begin(), more.begin(), more.end());
    return args;
}

std::vector<std::string> lines_of(const std::string& text)
{
    // Empty lines are kept, and a line end at the very end of the text adds no line after it: "A",
    // an empty line and "B" give three, with or without a line end after the B.
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        // Without a line end, the rest of the text is the last line, and `at` must be set to the
        // end by hand: npos + 2 would wrap round to 1 and the loop would start over.
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The lines from `label` to its RETURN, or to an END of the program.
std::vector<std::string> routine(const std::vector<std::string>& lines, const std::string& label)
{
    // Without the label both searches end at the end of the lines and the routine is empty, which
    // no expected text equals. Only a bare RETURN or END closes it: an END indented in a SELECT
    // CASE, or END SELECT itself, does not, so TakeKey's whole text is returned with --move too.
    auto from = std::find(lines.begin(), lines.end(), label);
    auto to = std::find_if(from, lines.end(), [](const std::string& l) { return l == "RETURN" || l == "END"; });
    return {from, to == lines.end() ? to : to + 1};
}

// graflip --put of a fixture, as BACK in dir.
void put_background(const TempDir& dir, const std::string& fixture, int screen)
{
    // The files that a background is made of, BACK.PU1 and on and BACK.plt, come from graflip
    // itself, with the GRAFLIP.BAS whose PUT lines a test reads below.
    std::filesystem::copy_file(std::string(GRAFLIP_FIXTURES "/") + fixture, dir / "BACK.PCX");
    // The names given to graflip are bare, so it must run in dir; `here` lasts to the end of the
    // function.
    const graflip::test::InFolder here(dir.path());
    const graflip::test::Ran ran =
        graflip::test::run_with({"--put", "--screen=" + std::to_string(screen), "BACK", "BACK"}, "y");
    // Ends this function only: the test that called it goes on and fails at its own checks.
    ASSERT_EQ(ran.status, 0) << ran.errors;
    // The fixture's copy goes, so that the folder holds graflip's output and not its input.
    std::filesystem::remove(dir / "BACK.PCX");
}

TEST(PlayerPrograms, EachScreenDrawsOnItsSecondPageOrPutsBackTheBackground)
{
    // The card a second page needs, where the screen has one.
    const std::map<int, std::string> second_page = {{7, "64 KB"}, {8, "128 KB"}, {9, "256 KB"}};
    // One folder for each screen, so that no program or palette of the screen before is read by
    // mistake.
    for (const ScreenMode* mode : all_screens) {
        const std::string screen = "SCREEN " + std::to_string(mode->screen);
        SCOPED_TRACE(screen);
        TempDir dir;
        write_walk(dir);
        const Ran ran = sprites(frames_args(dir, {"--screen=" + std::to_string(mode->screen)}));
        ASSERT_EQ(ran.status, 0) << ran.err;
        const std::string text = graflip::test::read_file(dir / "WALK.BAS");
        const std::vector<std::string> lines = lines_of(text);
        const auto pages = second_page.find(mode->screen);
        const bool two = pages != second_page.end();
        const auto at = std::find(lines.begin(), lines.end(), "DEFINT A-Z");
        ASSERT_NE(at, lines.end());
        // On two pages the program draws on page 1 while page 0 is shown, the third and fourth
        // arguments of SCREEN; on one page it draws on what is seen.
        EXPECT_EQ(at[1], two ? screen + ", , 1, 0" : screen);
        EXPECT_TRUE(has(text, "' It runs in QBasic 1.1, QuickBASIC 4.5 and QB64.")) << text;
        if (two) {
            EXPECT_TRUE(has(text, screen + "'s second\r\n' page needs an EGA with " + pages->second)) << text;
        }
        EXPECT_FALSE(has(text, "WAIT &H3DA")) << text;

        // Each frame: the last one's box put back, this one's saved (in
        // whole bytes of display memory), the frame through its mask, then
        // on two pages copied to page 0.
        const int per_byte = 8 / mode->bits_per_pixel;
        // The pixels that share a byte of display memory, by which the saved background is
        // rounded. At 1 there is nothing to round.
        const std::string p = std::to_string(per_byte);
        // The old background goes back first, while sx and uy still hold the last frame's place;
        // only then are they set for this one. Saving before that would take the last frame into
        // UNDER%() as if it were background. `saved` skips the PUT the first time, when nothing
        // has been saved yet.
        std::vector<std::string> want = {"DrawFrame:", "IF saved THEN PUT (sx, uy), UNDER%(0), PSET",
                                         "ux = x + BOXX(f): uy = y + BOXY(f)"};
        if (per_byte == 1) {
            // With a pixel to a byte the box is saved as it stands, ux to ux + BOXW(f) - 1.
            want.insert(want.end(), {"sx = ux", "GET (sx, uy)-(ux + BOXW(f) - 1, uy + BOXH(f) - 1), UNDER%(0)"});
        } else {
            want.insert(want.end(), {"sx = ux - ux MOD " + p, "GET (sx, uy)-(((ux + BOXW(f) + " +
                                                                  std::to_string(per_byte - 1) + ") \\ " + p + ") * " +
                                                                  p + " - 1, uy + BOXH(f) - 1), UNDER%(0)"});
        }
        // The mask must come before the frame: AND clears the frame's opaque pixels to 0 and keeps
        // the rest, then OR sets the entries in the cleared places. The other way round, the mask
        // would wipe out what the frame had just drawn.
        want.insert(want.end(), {"saved = 1",
                                         "PUT (ux, uy), SPRITES%(BOXM(f)), AND",
                                 "PUT (ux, uy), SPRITES%(BOXE(f)), OR"});
        // The copy comes last, so page 0 gets the finished frame and never the moment when the
        // background is back without it.
        if (two) want.push_back("PCOPY 1, 0");
        want.push_back("RETURN");
        EXPECT_EQ(routine(lines, "DrawFrame:"), want);
        // The program's own comments may speak of PCOPY, so they are left out of the count.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] != '\'' && has(l, "PCOPY"); }),
                  two ? 1 : 0);

        // UNDER%() holds the largest box, the whole cell's 8 x 8, at a
        // place where its rows touch one byte more.
        const size_t under = array_bytes(*mode, per_byte == 1 ? 8 : 8 + per_byte, 8);
        // Elements of two bytes, counted from 0: on SCREEN 13 an 8 x 8 box takes 4 + 64 = 68
        // bytes, so the array is DIMmed 0 TO 33. With 8 pixels a byte the box is reckoned 16 wide,
        // as 8 pixels that start inside a byte reach into the next.
        EXPECT_TRUE(has(text, "DIM UNDER%(0 TO " + std::to_string(under / 2 - 1) + ")")) << text;
        // The box table, from the CONST lines, and the delays read as the
        // DATA lines hold them.
        EXPECT_TRUE(has(text, "BOXE(1) = FRM1: BOXM(1) = FRM1M: BOXX(1) = FRM1X: BOXY(1) = FRM1Y: BOXW(1) = 4: "
                              "BOXH(1) = 7\r\n")) << text;
        // The milliseconds are read into a variable that is not kept, but they must be read:
        // otherwise the next frame would take them for its ticks.
        EXPECT_TRUE(has(text, "RESTORE FrameDelays\r\nFOR f = 0 TO FRMN - 1: READ TICKS(f), ms: NEXT f\r\n"));
        // The 8 x 8 cell is centred on the screen, at (320 - 8) / 2 = 156 and (200 - 8) / 2 = 96
        // on SCREEN 13. Without --background the frames play over entry 0.
        EXPECT_TRUE(has(text, "CONST PLAYX = " + std::to_string((mode->width - 8) / 2) +
                              ", PLAYY = " + std::to_string((mode->rows - 8) / 2) + ", BACKC = 0"))
            << text;
    }
}

TEST(PlayerPrograms, MoveAndWaitRetraceAddTheirLines)
{
    // One screen of two pages and one of a single page: the WAIT has a different place on each.
    for (const int screen : {7, 13}) {
        SCOPED_TRACE(screen);
        TempDir dir;
        write_walk(dir);
        const Ran plain = sprites(frames_args(dir, {"--screen=" + std::to_string(screen)}));
        ASSERT_EQ(plain.status, 0) << plain.err;
        // Read before the second run, which writes its program under the same name.
        const std::vector<std::string> before = lines_of(graflip::test::read_file(dir / "WALK.BAS"));
        // Without --move there is no key to tell from another: the routine leaves at once.
        EXPECT_EQ(routine(before, "TakeKey:"), (std::vector<std::string>{"TakeKey:", "SCREEN 0: WIDTH 80", "END"}));

        const Ran ran = sprites(frames_args(dir, {"--screen=" + std::to_string(screen), "--move", "--wait-retrace"}));
        ASSERT_EQ(ran.status, 0) << ran.err;
        const std::vector<std::string> lines = lines_of(graflip::test::read_file(dir / "WALK.BAS"));
        const std::vector<std::string> draw = routine(lines, "DrawFrame:");
        // Counted over the whole program, so a second WAIT outside DrawFrame would be seen too.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "WAIT &H3DA, 8"), 1);
        // Before the PCOPY on two pages, before the first PUT on one.
        if (screen == 7) {
            ASSERT_GE(draw.size(), 3u);
            // Counted from the end, where the routine closes with the WAIT, the PCOPY and RETURN:
            // the retrace is waited for when the drawing on the hidden page is done, just before
            // the copy that shows.
            EXPECT_EQ(draw[draw.size() - 3], "WAIT &H3DA, 8");
            EXPECT_EQ(draw[draw.size() - 2], "PCOPY 1, 0");
        } else {
            ASSERT_GE(draw.size(), 2u);
            EXPECT_EQ(draw[1], "WAIT &H3DA, 8");
        }
        const std::string w = "320", h = "200";
        // The arrow keys move the animation by 4 pixels, and then x and y are held so that the
        // whole cell stays on the screen: with FRMW = 8, x stops at 312. The limits must come
        // before the GOSUB, which draws at x and y. Any other key still ends the program.
        EXPECT_EQ(routine(lines, "TakeKey:"), (std::vector<std::string>{
                                                  "TakeKey:",
                                                  "SELECT CASE k$",
                                                  "CASE CHR$(0) + \"H\": y = y - 4",
                                                  "CASE CHR$(0) + \"P\": y = y + 4",
                                                  "CASE CHR$(0) + \"K\": x = x - 4",
                                                  "CASE CHR$(0) + \"M\": x = x + 4",
                                                  "CASE ELSE",
                                                  "  SCREEN 0: WIDTH 80",
                                                  "  END",
                                                  "END SELECT",
                                                  "IF x < 0 THEN x = 0",
                                                  "IF x > " + w + " - FRMW THEN x = " + w + " - FRMW",
                                                  "IF y < 0 THEN y = 0",
                                                  "IF y > " + h + " - FRMH THEN y = " + h + " - FRMH",
                                                  "GOSUB DrawFrame",
                                                  "RETURN",
                                              }));
        // The rest is the same program.
        std::vector<std::string> rest = lines, plain_rest = before;
        // Comments go because they may tell of the options, the WAIT because only one program has
        // it. The loop takes pointers, so the two vectors themselves are changed.
        for (auto* l : {&rest, &plain_rest})
            l->erase(std::remove_if(l->begin(), l->end(),
                                    [](const std::string& s) { return s[0] == '\'' || has(s, "WAIT &H3DA"); }),
                     l->end());
        // Cuts from TakeKey: to the end, since that routine differs by design: what is compared is
        // the program before it.
        const auto key = [](std::vector<std::string>& l) { l.erase(std::find(l.begin(), l.end(), "TakeKey:"), l.end()); };
        key(rest);
        key(plain_rest);
        EXPECT_EQ(rest, plain_rest);
    }
}

// The PUT lines of graflip's own GRAFLIP.BAS for the bands: where they go.
std::vector<std::string> band_places(const std::string& program, const std::string& array)
{
    // Only numbers match, so the player's own PUT (ux, uy) lines are passed over and the bands'
    // are left, in the order the program draws them. The array's name tells a band from another
    // PUT with fixed places.
    static const std::regex put(R"(PUT \((\d+), (\d+)\), )");
    std::vector<std::string> places;
    for (const std::string& line : lines_of(program))
        if (std::smatch m; std::regex_search(line, m, put) && has(line, array + "(0), PSET"))
            places.push_back(m[1].str() + ", " + m[2].str());
    return places;
}

TEST(PlayerBackground, APictureIsPutWhereItsBandsGoOnTheScreenItIsFor)
{
    // The bands follow from the 65534 bytes that one array can hold: 640 x 350 in 16 colours is
    // 112000 bytes, so two, and 640 x 480 is 153600, so three. The 45000 of 300 x 150 in 256
    // colours go into one.
    const struct {
        const char* fixture;
        int screen;
        size_t bands;
    } cases[] = {{"c16-320x200.pcx", 7, 1}, {"c16-640x350.pcx", 9, 2}, {"c16-640x480.pcx", 12, 3},
                 {"c256-300x150-im.pcx", 13, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        write_walk(dir);
        put_background(dir, c.fixture, c.screen);
        // No --screen: the picture's bands tell it. The name in another
        // case finds the files, which the program names as they are.
        const Ran ran = sprites(frames_args(dir, {"--background=" + (dir / "back")}));
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_TRUE(has(ran.out, "for SCREEN " + std::to_string(c.screen))) << ran.out;
        EXPECT_TRUE(has(ran.out, "on the palette of " + (dir / "BACK.plt"))) << ran.out;
        // The screen has one palette for both, so the frames take the background's, byte for byte.
        EXPECT_EQ(bytes_of(dir / "WALK.plt"), bytes_of(dir / "BACK.plt"));
        const std::string text = graflip::test::read_file(dir / "WALK.BAS");
        const std::vector<std::string> places = band_places(text, "BACK%");
        // The places are not written out here but read from graflip's own program: the player must
        // put the picture just where graflip does.
        EXPECT_EQ(places, band_places(graflip::test::read_file(dir / "GRAFLIP.BAS"), "BAND%"));
        EXPECT_EQ(places.size(), c.bands);
        for (size_t k = 1; k <= c.bands; ++k)
            EXPECT_TRUE(has(text, "BLOAD \"BACK.PU" + std::to_string(k) + "\", VARPTR(BACK%(0))")) << text;
        // The band's array is given back once the picture is drawn; the count of memory below
        // rests on it.
        EXPECT_TRUE(has(text, "ERASE BACK%\r\n")) << text;
        // A picture fills the background's place, so no entry for a plain one is declared.
        EXPECT_FALSE(has(text, "BACKC")) << text;

        // The memory: the frames' arrays, the largest band until it is
        // drawn, then the box under a frame and the table of 7 arrays of 3.
        const ScreenMode& mode = *mode_for_screen(c.screen);
        size_t band = 0;
        // The 7 bytes are the header that BSAVE puts before an array's data; the array in memory
        // does not have them.
        for (size_t k = 1; k <= c.bands; ++k)
            band = std::max(band, bytes_of(dir / ("BACK.PU" + std::to_string(k))).size() - 7);
        const size_t frames = bytes_of(dir / "WALK.BSV").size() - 7;
        // The larger of the two, not their sum, since the band is erased before the others are
        // needed. The seven arrays are the six BOX ones and TICKS, of 3 integers each: 42 bytes.
        // On SCREEN 13 that makes 68 + 42 = 110 beside a band of 45004, so the band decides.
        const size_t most = frames + std::max(band, array_bytes(mode, c.screen == 13 ? 8 : 16, 8) + 7 * 2 * 3);
        EXPECT_TRUE(has(ran.out, "  memory: at most " + std::to_string(most) + " bytes of arrays at once (the frames' " +
                                     std::to_string(frames) + ", the background's largest band " + std::to_string(band)))
            << ran.out;
        EXPECT_TRUE(has(text, "' Its arrays take at most " + std::to_string(most) + " bytes at once")) << text;
    }
}

TEST(PlayerBackground, AColourIsThePalettesEntryNearestIt)
{
    TempDir dir;
    write_walk(dir);
    // Reads the program anew at each call, so it gives the entry of the latest run; -1 where the
    // program has no BACKC with a number.
    const auto backc = [&] {
        static const std::regex c(R"(BACKC = (\d+))");
        const std::string text = graflip::test::read_file(dir / "WALK.BAS");
        std::smatch m;
        return std::regex_search(text, m, c) ? std::stoi(m[1]) : -1;
    };
    const Ran own = sprites(frames_args(dir, {"--screen=13", "--background=10C810"}));
    ASSERT_EQ(own.status, 0) << own.err;
    const std::vector<Dac> palette = palette_of(dir / "WALK.plt");
    // Kept from the first run, as the second writes over WALK.BAS.
    const int green_entry = backc();
    ASSERT_GE(green_entry, 0);
    EXPECT_EQ(palette[static_cast<size_t>(green_entry)], level_of(green.data()));
    // The palette has this very colour, so there is nothing to tell the user.
    EXPECT_FALSE(has(own.out, "--background")) << own.out;

    // 14C014 is 20, 192, 20, a little off the green's 16, 200, 16 and far from the red and the
    // white. The # before it is taken too, and left out of the message.
    const Ran near = sprites(frames_args(dir, {"--screen=13", "--background=#14C014"}));
    ASSERT_EQ(near.status, 0) << near.err;
    EXPECT_EQ(backc(), green_entry);
    EXPECT_TRUE(has(near.out, "--background: the palette has no colour 14C014; the frames play over entry " +
                                  std::to_string(green_entry) + ", the nearest"))
        << near.out;
}

TEST(PlayerBackground, RefusalsSayWhyInOneLine)
{
    TempDir dir;
    write_walk(dir);
    put_background(dir, "c16-640x350.pcx", 9);
    // A folder with a band and no palette beside it, for the case where only the palette is
    // lacking; it also serves as an output folder apart from the background's.
    std::filesystem::create_directories(dir / "other");
    std::filesystem::copy_file(dir / "BACK.PU1", dir / "other/NOPLT.PU1");
    // Sixteen colours, as many as the background has, but not the same ones: it is refused for its
    // content and not for its size.
    graflip::test::write_file(dir / "GREY.plt", std::string(1, '\x0F') + std::string(48, '\x20'));
    // One opaque frame whose array fits one, 4 + 4 x 79 x 207 bytes, but
    // not the background under it in whole bytes, 4 + 4 x 80 x 207.
    picture::Picture wide = blank(632, 207);
    // Opaque all over, so the box is the whole picture and nothing is cropped off its width.
    for (size_t i = 0; i < wide.rgba.size(); i += 4) wide.rgba[i + 3] = 255;
    write_png(wide, dir / "wide.png");
    const std::string back = "--background=" + (dir / "BACK");
    // Status 1 is for files that do not fit together, 2 for options that do not. BACK is a picture
    // for SCREEN 9, so each other screen refuses it on a ground of its own: an array too large for
    // SCREEN 7, bands in other places on SCREEN 12, too few colours for SCREEN 13.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {frames_args(dir, {"--background=" + (dir / "CAFE00")}), 1, "there is no " + (dir / "CAFE00.PU1")},
        {frames_args(dir, {"--background=" + (dir / "other/NOPLT")}), 1,
         "there is no " + (dir / "other/NOPLT.plt") + ", the picture's palette, which the frames are drawn on"},
        {frames_args(dir, {"--screen=7", back}), 1, "BACK.PU1 holds no array of SCREEN 7 within its screen: "},
        {frames_args(dir, {"--screen=12", back}), 1,
         "BACK's bands are not where graflip --put puts a picture of 640 x 350 on SCREEN 12: it is a picture of "
         "another screen"},
        {frames_args(dir, {"--screen=13", back}), 1, "BACK.plt holds 16 colours, but SCREEN 13 shows 256"},
        {frames_args(dir, {"--palette=" + (dir / "GREY.plt"), back}), 1,
         "GREY.plt is not the palette of the background, " + (dir / "BACK.plt")},
        {{back, "--frames", "--cell=8x8", "--count=3", dir / "walk.png", dir / "other/WALK"}, 1,
         "BACK.PU1 is not in the folder of " + (dir / "other/WALK") + ".BAS, which loads it from beside itself"},
        {{back, dir / "walk.png", dir / "WALK"}, 2, "--background, --move and --wait-retrace are for the player"},
        {{"--move", "--cell=8x8", dir / "walk.png", dir / "WALK"}, 2, "take its cells as frames with --frames"},
        {frames_args(dir, {"--background="}), 2, "--background takes graflip --put's output name"},
        {{"-16", "--frames", dir / "wide.png", dir / "WIDE"}, 1,
         "the background under the largest frame's box, saved in whole bytes of the screen, takes 66244 bytes, "
         "more than the 65534 of one array"},
    };
    // Taken once, when the files above are all in place. The cases share the folder, and each must
    // leave it as it was, so their order does not matter.
    const graflip::test::FolderState before = graflip::test::folder_state(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const Ran ran = sprites(c.args);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        // Wrong usage prints a second line after the reason; the others say it in one.
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), c.status == 2 ? 2 : 1) << ran.err;
        EXPECT_EQ(graflip::test::changes(before, graflip::test::folder_state(dir.path())), "");
    }
}

TEST(PlayerPreview, AnimateTakesAPlayerOnly)
{
    TempDir dir;
    write_walk(dir);
    // Without --frames the same sheet gives a program of sprites: WALK.BAS is there and can be
    // read, but it plays nothing.
    ASSERT_EQ(sprites({"--cell=8x8", dir / "walk.png", dir / "WALK"}).status, 0);
    // Named strings, because args holds views: a view of a path made within the list would outlive
    // its text.
    const std::string walk = dir / "WALK", out_png = dir / "WALK.png";
    const std::vector<std::string_view> args = {"graflip-preview", "--animate", walk, out_png};
    std::ostringstream out, err;
    EXPECT_EQ(graflip::preview::preview_run(args, out, err).status, 1);
    EXPECT_TRUE(has(err.str(), "--animate shows a player of frames, but " + (dir / "WALK.BAS") +
                                   " is no player of frames: it plays no frames"))
        << err.str();
    EXPECT_FALSE(graflip::test::file_exists(out_png));
}

}  // namespace
}  // namespace graflip::sprites::test
