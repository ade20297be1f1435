// The command line: output names held to what graflip reads back, and the
// options that graflip-import parses itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/closed_output.h"
#include "import/import.h"
#include "format/fault.h"
#include "import/options.h"
#include "import/output_name.h"
#include "support.h"

namespace graflip::import::test {
namespace {

using picture::Dither;

TEST(OutputName, RefusedWithWhatGraflipWouldRead)
{
    const struct {
        const char* name;
        // The start of the message, so an entry may stop before its end.
        const char* says;
    } cases[] = {
        {"LANDSCAPE.PCX", "LANDSCAPE.PCX: graflip reads at most 8 characters; give a name such as LANDSCAP.PCX"},
        {"pics/landscape", "pics/landscape: graflip reads at most 8 characters; give a name such as pics/landscap.PCX"},
        {"a.b.pcx", "a.b.pcx: graflip reads a name up to its first '.'; give a name such as ab.PCX"},
        {"photo.png", "photo.png: graflip reads only .PCX pictures; give a name such as photo.PCX"},
        // The name that would do is one of its own: a blank is no DOS name.
        {"out/my drawing.PCX", "out/my drawing.PCX: graflip reads at most 8 characters; give a name such as "
                               "out/mydrawin.PCX"},
        {"my pic.pcx", "my pic.pcx: ' ' cannot be in an output name, which QBasic and DOS must read; "
                       "use ASCII letters, digits and _ - ~ # @"},
        {"my dir/pic.pcx", "my dir/pic.pcx: ' ' cannot be in an output name"},
        // The folder's fault first, so that no name is offered in it.
        {"my dir/long.name.PCX", "my dir/long.name.PCX: ' ' cannot be in an output name"},
        {"caf\xC3\xA9.pcx", "caf\xC3\xA9.pcx: the byte 0xC3 (not ASCII) cannot be in an output name"},
        {"tab\t.pcx", "tab\t.pcx: a control character (0x09) cannot be in an output name"},
        {".pcx", ".pcx: graflip needs a name before .PCX"},
        {"pics/", "pics/: a folder"},
        {"", "the output name is empty; give the picture's name, such as DRAWING.PCX"},
        {"NUL.PCX", "NUL.PCX: 'NUL' names a DOS device"},
        {"out/com1", "out/com1.PCX: 'com1' names a DOS device"},
    };
    for (const auto& c : cases) {
        // A name that is taken fails the test but lets the loop go on to the next one.
        try {
            check_output_name(c.name);
            ADD_FAILURE() << "took " << c.name;
        } catch (const Fault& f) {
            EXPECT_EQ(f.line().substr(0, std::string(c.says).size()), c.says);
            // 2 is the status for a fault in the command line; 1 is for one met later, such as a
            // picture too large under `--no-scale`.
            EXPECT_EQ(f.status(), 2);
            // The name it gives instead is one it takes.
            const size_t such = f.line().find("such as ");
            // "such as " is 8 characters long, so the text after it is the offered name, which
            // must end the message: anything behind it would be checked as part of the name.
            // Messages that offer no name skip this.
            if (such != std::string::npos) {
                EXPECT_NO_THROW(check_output_name(f.line().substr(such + 8))) << f.line();
            }
        }
    }
}

TEST(OutputName, TakenWithTheCommandForGraflip)
{
    const struct {
        const char* name;
        // The file to write: an extension given keeps its spelling, and .PCX is added where there
        // is none.
        const char* path;
        // What to type for graflip: the path without its extension, with ./ before a first
        // character that a shell or an option parser would take for something else.
        const char* command;
    } cases[] = {
        {"DRAWING.PCX", "DRAWING.PCX", "DRAWING"},
        {"drawing", "drawing.PCX", "drawing"},
        {"ABCDEFGH.pcx", "ABCDEFGH.pcx", "ABCDEFGH"},
        {"../out/x_1.Pcx", "../out/x_1.Pcx", "../out/x_1"},
        {"#1.pcx", "#1.pcx", "./#1"},    // not a comment in a shell
        {"~a.pcx", "~a.pcx", "./~a"},    // nor a home folder
        {"-a.pcx", "-a.pcx", "./-a"},    // nor an option
    };
    for (const auto& c : cases) {
        const OutputName got = check_output_name(c.name);
        EXPECT_EQ(got.path, c.path);
        EXPECT_EQ(got.command, c.command);
    }
}

TEST(OutputName, RefusedBeforeAnythingIsRead)
{
    TempDir dir;
    // Both names are at fault. A picture that cannot be read would end with status 1, so status 2
    // and the message about the output show which is looked at first.
    const Ran ran = import({"no-such-picture.png", dir.path("LANDSCAPE.PCX")});
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.err.find("graflip reads at most 8 characters"), std::string::npos) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("LANDSCAPE.PCX")));
}

// A folder as the output takes the picture's own name, as graflip's and
// graflip-sprites' outputs do; the picture itself is never written over.
TEST(OutputName, AFolderTakesThePictureNameAndThePictureIsNeverReplaced)
{
    TempDir dir;
    // The folder has to be there before the run: "out" without a slash could otherwise only be a
    // file name, to be completed to out.PCX.
    std::filesystem::create_directory(dir.path("out"));
    std::filesystem::copy_file(fixture("png-rgb-pil.png"), dir.path("drawing.png"));
    for (const std::string& output : {dir.path("out"), dir.path("out/")}) {
        SCOPED_TRACE(output);
        const Ran ran = import({dir.path("drawing.png"), output});
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_TRUE(std::filesystem::exists(dir.path("out/drawing.PCX")));
        // Without this the file of the first pass would satisfy the check in the second, even if
        // nothing were written then.
        std::filesystem::remove(dir.path("out/drawing.PCX"));
    }
    // An output that is no folder comes back unchanged, wrong extension included; refusing .png is
    // left to `check_output_name`.
    EXPECT_EQ(output_in_folder("pics/drawing.png", "x.png"), "pics/drawing.png");

    std::filesystem::copy_file(fixture("pcx-1x4-netpbm.pcx"), dir.path("SAME.PCX"));
    const std::vector<uint8_t> before = read_file(dir.path("SAME.PCX"));
    // Three spellings of one file. "SAME" matches only once .PCX has been added, and "./SAME.PCX"
    // differs as text, so comparing the names as strings would not be enough.
    for (const std::string& output : {dir.path("SAME.PCX"), dir.path("SAME"), dir.path("./SAME.PCX")}) {
        SCOPED_TRACE(output);
        const Ran ran = import({dir.path("SAME.PCX"), output});
        EXPECT_EQ(ran.status, 2);
        EXPECT_NE(ran.err.find("that is the picture to read; give the PCX another name"), std::string::npos) << ran.err;
        // The status alone would not show a file that was emptied or rewritten before the refusal.
        EXPECT_EQ(read_file(dir.path("SAME.PCX")), before);
    }
}

TEST(Refusals, OneLineOnStandardErrorAndANameThatWouldDo)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path("outdir"));
    // The name has both faults, a blank and too many characters: without the blank "mydrawing"
    // still has 9, so it is cut to "mydrawin".
    write_ppm(filled(4, 3, {10, 200, 30, 255}), dir.path("my drawing.ppm"));
    // A folder gives the picture's own name, made one DOS takes, with a
    // note; a name given whole that is none is refused, with one offered.
    const Ran cut = import({dir.path("my drawing.ppm"), dir.path("outdir/")});
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_NE(cut.out.find(dir.path("my drawing.ppm") + ": written as " + dir.path("outdir/mydrawin.PCX")),
              std::string::npos)
        << cut.out;
    // Takes the start of the last line. The search begins at size - 2 to pass over the closing
    // newline; if there is no earlier one, npos + 1 is 0 and the line starts at the beginning of
    // the output.
    EXPECT_EQ(cut.out.substr(cut.out.rfind('\n', cut.out.size() - 2) + 1, dir.path("outdir/mydrawin.PCX").size()),
              dir.path("outdir/mydrawin.PCX"));
    const Ran refused = import({dir.path("my drawing.ppm"), dir.path("outdir/my drawing.PCX")});
    EXPECT_EQ(refused.status, 2);
    // Compared whole, newline included, so a second line on standard error would fail here.
    EXPECT_EQ(refused.err, "graflip-import: " + dir.path("outdir/my drawing.PCX") +
                               ": graflip reads at most 8 characters; give a name such as " +
                               dir.path("outdir/mydrawin.PCX") + "\n");

    // The screen it takes is a note, with the report; the refusal that
    // follows is the one line on standard error.
    write_ppm(filled(700, 10, {10, 200, 30, 255}), dir.path("wide.ppm"));
    // No screen is given, so the program picks one from the colours, and the single colour here
    // leads to -16. Only the width is too large: 700 against 640, while 10 rows fit.
    const Ran wide = import({"--no-scale", dir.path("wide.ppm"), dir.path("WIDE.PCX")});
    EXPECT_EQ(wide.status, 1);
    // Nothing but the note: no report of a written file may follow, since the run is refused.
    EXPECT_EQ(wide.out, "-16 taken: the picture has at most 16 colours\n");
    EXPECT_EQ(wide.err, "graflip-import: " + dir.path("wide.ppm") +
                            ": 700 x 10 is larger than SCREEN 12's 640 x 480 (--no-scale)\n");
}

TEST(Options, ColoursAndChoices)
{
    // The first element is the program's name and is not parsed. Options may stand between the
    // names, and after "--" even "-out.pcx" is a name.
    const std::vector<std::string_view> args{"graflip-import", "--border=#FF8010", "-256", "in.png", "--dither=ordered",
                                             "--aspect=square", "--palette=vga", "--no-scale", "--", "-out.pcx"};
    const Options o = parse_options(args);
    // 0xFF, 0x80 and 0x10 are 255, 128 and 16; divided by 4 they give 63, 32 and 4.
    EXPECT_EQ(o.border, (Dac{63, 32, 4}));  // the top 6 bits, as graflip keeps colours
    // Compares addresses: the mode must point at the shared `screen_13` object, not at a copy of
    // it.
    EXPECT_EQ(o.mode, &screen_13);
    EXPECT_EQ(o.dither, Dither::ordered);
    EXPECT_TRUE(o.square_pixels && o.no_scale);
    EXPECT_EQ(o.palette, PaletteChoice::vga);
    EXPECT_EQ(o.names, (std::vector<std::string_view>{"in.png", "-out.pcx"}));

    EXPECT_EQ(parse_colour("000000"), (Dac{0, 0, 0}));
    EXPECT_EQ(parse_colour("ffFFff"), (Dac{63, 63, 63}));
    // Exactly six hexadecimal digits, with or without "#". "#12 456" has the right length, but its
    // blank is no digit.
    for (const char* bad : {"", "#", "12345", "1234567", "GG0000", "#12 456"}) EXPECT_FALSE(parse_colour(bad)) << bad;
}

TEST(Options, SeveralPicturesIntoAFolderAndColoursToKeep)
{
    // `--keep` comes once with "=" and once with its value as the next argument; the second list
    // adds to the first instead of replacing it.
    const std::vector<std::string_view> args{"graflip-import", "--keep=000000,#FF00ff", "a.png", "b.gif",
                                             "--keep", "00FF00,010203", "out/"};
    const Options o = parse_options(args);
    EXPECT_EQ(o.names, (std::vector<std::string_view>{"a.png", "b.gif", "out/"}));
    // `inputs` is called twice, and the two iterators make one range only if both results look
    // into the same storage, `o.names`. Returning a new vector from it would break this line.
    EXPECT_EQ(std::vector<std::string_view>(inputs(o).begin(), inputs(o).end()),
              (std::vector<std::string_view>{"a.png", "b.gif"}));
    // In 6 bits, each once: 010203 is black there.
    EXPECT_EQ(o.kept, (std::vector<Dac>{{0, 0, 0}, {63, 0, 63}, {0, 63, 0}}));

    const struct {
        std::vector<std::string> args;
        // May stand anywhere in the message, so the later `--keep` entries give only the part that
        // differs.
        const char* says;
    } wrong[] = {
        {{"a.png", "b.png", "OUT.PCX"}, "too many names for one PCX; give INPUT and OUTPUT.PCX, or the pictures and "
                                        "a folder for their PCX files (such as out/)"},
        {{"--keep=", "a.png", "A.PCX"}, "--keep takes colours as RRGGBB in hexadecimal, a comma between them, not ''"},
        {{"--keep=000000,", "a.png", "A.PCX"}, "not '000000,'"},
        {{"--keep=000000,,FFFFFF", "a.png", "A.PCX"}, "not '000000,,FFFFFF'"},
        {{"--keep=black", "a.png", "A.PCX"}, "not 'black'"},
        {{"--screen=1", "--keep=000000,FFFFFF,FF0000,00FF00", "a.png", "A.PCX"},
         "--keep gives 4 colours to keep; SCREEN 1 shows 4, and one at least is left for the other colours"},
    };
    // a.png is not created for these runs: the command line has to be refused before the picture
    // is looked for.
    for (const auto& c : wrong) {
        const Ran ran = import(c.args);
        EXPECT_EQ(ran.status, 2) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find("Try 'graflip-import --help'"), std::string::npos);
    }
}

TEST(Options, UsageErrorsAndHelp)
{
    const struct {
        std::vector<std::string> args;
        // Also chooses the stream searched below: standard output for 0, standard error for the
        // rest.
        int status;
        const char* says;  // on err, or on out for status 0
    } cases[] = {
        {{"-16", "-256", "a.png", "A.PCX"}, 2, "give one screen: -16, -256 or --screen=N, not SCREEN 12 and 13"},
        {{"--screen=5", "a.png", "A.PCX"}, 2, "--screen takes 1, 2, 7, 8, 9, 11, 12 or 13, the screens graflip writes for, not '5'"},
        {{"--border=red", "a.png", "A.PCX"}, 2, "--border takes a colour as RRGGBB"},
        {{"--palette=", "a.png", "A.PCX"}, 2, "--palette needs"},
        {{"--dither=random", "a.png", "A.PCX"}, 2, "unknown option '--dither=random'"},
        {{"a.png"}, 2, "the output name is missing"},
        {{"a.png", "B.PCX", "C.PCX"}, 2, "too many names"},
        {{"a.png", "B.PCX", "--help"}, 2, "'--help' goes alone, without names"},
        {{"-h", "a.png", "B.PCX"}, 2, "'-h' goes alone, without names"},
        {{"--version", "--help"}, 2, "'--version' goes alone, without names"},
        {{"-h"}, 0, "Usage: graflip-import"},
        {{"--help"}, 0, "Usage: graflip-import"},
        {{"--version"}, 0, "graflip-import (GRAFLIP) "},
    };
    for (const auto& c : cases) {
        const Ran ran = import(c.args);
        EXPECT_EQ(ran.status, c.status) << c.says;
        EXPECT_NE((c.status ? ran.err : ran.out).find(c.says), std::string::npos) << ran.err << ran.out;
        // The hint belongs to usage errors; the help and version runs are not held to it.
        if (c.status == 2) {
            EXPECT_NE(ran.err.find("Try 'graflip-import --help'"), std::string::npos);
        }
    }
}

// Calls `import_run` directly, since the test has to supply the output stream itself. The picture
// and both names are good, so the output is the only thing that can fail.
TEST(Refusals, AClosedStandardOutputWritesNothing)
{
    TempDir dir;
    write_ppm(filled(4, 3, {10, 200, 30, 255}), dir.path("pic.ppm"));
    graflip::test::ClosedOutput out;
    std::ostringstream err;
    // The strings are kept in a vector of their own because the views only point into them; views
    // made straight from temporary paths would dangle by the time of the call.
    const std::vector<std::string> args = {"graflip-import", dir.path("pic.ppm"), dir.path("PIC.PCX")};
    const std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_EQ(import_run(views, out, err).status, 1);
    EXPECT_EQ(err.str(), "graflip-import: standard output: cannot write; no file was written\n");
    // The message says that no file was written; this holds it to that.
    EXPECT_FALSE(std::filesystem::exists(dir.path("PIC.PCX")));
}

}  // namespace
}  // namespace graflip::import::test
