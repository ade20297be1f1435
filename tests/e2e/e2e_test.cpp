// The real binary in a folder of its own, as a user runs it: its exit
// statuses, arguments, standard input, output and error, and the same files
// and text as a run in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "console/text.h"
#include "support/run_graflip.h"
#include "support/pcx_builder.h"
#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::PcxFields;

// The tests below share this one picture, 640 x 350 in 16 colours, read once before the first of
// them runs. Its size gives the 33207 they look for: a plane file has 7 bytes of BSAVE header and
// 80 bytes a row, from the top of the 480-row screen down to the picture's last row. Centred, the
// picture leaves (480 - 350) / 2 = 65 rows above it, so 7 + 80 * (65 + 350) = 33207. Another
// fixture here changes that number in every test that states it.
const std::string sunset = test::read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx");

// graflip as built, or the build named by GRAFLIP_TEST_BINARY; a Windows
// build's console lines with LF ends, as on Linux.
test::Spawned graflip(const test::TempDir& dir, const std::vector<std::string>& args,
                      const std::string& input = "", const std::vector<std::string>& env = {"LC_ALL=C"})
{
    // The command may be more than one word: the first is the program to start, the rest go ahead
    // of the test's own arguments.
    std::vector<std::string> words = test::graflip_command(GRAFLIP_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    test::Spawned run = test::spawn(words[0], {words.begin() + 1, words.end()}, dir.path(), input, env);
    // Only the two streams are changed, so that expected texts can be written with LF alone. A
    // test about the line ends themselves must call test::spawn directly, as
    // SameFilesAndTextAsInProcess does.
    if (test::testing_windows_binary()) {
        run.out = test::lf_lines(run.out);
        run.err = test::lf_lines(run.err);
    }
    return run;
}

// The fields come by value, so one set can serve several cases, each changing its own copy. What
// comes back is a header with no picture data after it, enough for faults found before the first
// row is read. A lambda given as `change` must capture nothing, or it does not convert to the
// function pointer.
std::string with(PcxFields f, void (*change)(PcxFields&))
{
    change(f);
    return test::pcx_header(f);
}

TEST(EndToEnd, AMissingInputLeadsTheWayAndALongNameIsRead)
{
    // A picture beside the missing NAME.PCX is named with the command that
    // makes a PCX of it; on a disk with long names the whole name is read
    // where the cut one finds nothing.
    const std::string quote = test::testing_windows_binary() ? "\"" : "'";
    // This is the wording where the cut takes nothing from the name but an extension, as with PIC
    // or drawing.png: there is just one name to try.
    const std::string tried = " (graflip adds .PCX to the name given, which it cuts at its first '.' and after 8 characters)";
    // This is the wording where cut and whole name differ: "my drawing" is cut to "my drawi", so
    // two names were tried and the message gives both.
    const std::string tried_long =
        " (graflip adds .PCX to the name given, cut at its first '.' and after 8 characters, or else to the whole name)";
    // Its 480 rows fill the screen, so its plane files have 7 + 80 * 480 = 38407 bytes against
    // 33207 for `sunset`. Where both pictures lie in the folder, the size in the report tells
    // which one was read.
    const std::string c16_640x480 = test::read_file(GRAFLIP_FIXTURES "/c16-640x480.pcx");
    // The status decides how a row is read. With a status other than 0, `error` is the whole of
    // standard error; with 0 it is a piece of the report, and `read` is the name expected in
    // GRAFLIP.BAS. Rows that fail leave `read` out and get its empty default.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> args;
        int status;
        std::string error;  // or, for a conversion, what its report says
        std::string read{};  // for a conversion, the file GRAFLIP.BAS names
    } cases[] = {
        {"a PNG named as the input", {{"drawing.png", "\x89PNG"}}, {"drawing.png", "OUT"}, 2,
         "graflip: drawing.PCX: no such file" + tried +
             "; drawing.png is there: graflip-import drawing.png drawing.PCX makes a PCX of it, then graflip drawing OUT\n"},
        {"the name with a picture's extension", {{"photo.JPEG", "\xFF\xD8\xFF"}}, {"photo", "pics"}, 2,
         "graflip: photo.PCX: no such file" + tried +
             "; photo.JPEG is there: graflip-import photo.JPEG photo.PCX makes a PCX of it, then graflip photo pics\n"},
        {"a long name with a blank", {{"my drawing.png", "\x89PNG"}}, {"my drawing", "OUT"}, 2,
         "graflip: my drawi.PCX: no such file, nor my drawing.PCX" + tried_long + "; my drawing.png is there: "
             "graflip-import " + quote + "my drawing.png" + quote + " mydrawin.PCX makes a PCX of it, then graflip "
             "mydrawin OUT\n"},
        {"nothing like it", {}, {"PIC", "OUT"}, 2, "graflip: PIC.PCX: no such file" + tried + "\n"},
        // Names that begin with '-' are no options in the commands given.
        {"a name that begins with '-'", {{"-pic.png", "\x89PNG"}}, {"./-pic", "OUT"}, 2,
         "graflip: ./-pic.PCX: no such file" + tried +
             "; ./-pic.png is there: graflip-import ./-pic.png ./-pic.PCX makes a PCX of it, then graflip ./-pic OUT\n"},
        // A folder no output name may have: the PCX goes in the current one.
        {"a picture in a folder with a blank", {{"my pics/cat.png", "\x89PNG"}}, {"my pics/cat", "OUT"}, 2,
         "graflip: my pics/cat.PCX: no such file" + tried + "; my pics/cat.png is there: graflip-import " + quote +
             "my pics/cat.png" + quote + " cat.PCX makes a PCX of it, then graflip cat OUT\n"},
        {"a long name", {{"LANDSCAPE.PCX", sunset}}, {"LANDSCAPE", "LAND"}, 0, "33207 Bytes written",
         "LANDSCAPE.PCX"},
        {"a long name whose extension is replaced", {{"my.drawing.PCX", sunset}}, {"my.drawing.v2", "OUT"}, 0,
         "33207 Bytes written", "my.drawing.PCX"},
        {"a cut name that is there wins", {{"LANDSCAPE.PCX", sunset}, {"LANDSCAP.PCX", c16_640x480}},
         {"LANDSCAPE", "LAND"}, 0, "38407 Bytes written", "LANDSCAP.PCX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        for (const auto& [name, bytes] : c.files) {
            // A name such as my pics/cat.png needs its folder first. For a plain name the parent
            // is the test's own folder, which is there already, and create_directories accepts
            // that.
            std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
            test::write_file(dir / name, bytes);
        }
        // Taken after the inputs are written and before the run, so that any difference found
        // later is the run's doing.
        const test::FolderState before = test::folder_state(dir.path());
        // The "y" matters only to the runs that convert: it makes them write GRAFLIP.BAS, which
        // the last check reads. The failing runs end before the question.
        const test::Spawned run = graflip(dir, c.args, "y");
        EXPECT_EQ(run.status, c.status);
        if (c.status != 0) {
            // Standard output says the same in every failing row; what differs, the names tried
            // and the command suggested, is on standard error alone.
            EXPECT_EQ(run.out, "Unable to open PCX file\n\n");
            EXPECT_EQ(run.err, c.error);
            EXPECT_EQ(test::changes(before, test::folder_state(dir.path())), "");
            continue;
        }
        EXPECT_NE(run.out.find(c.error), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
        // GRAFLIP.BAS names the file read.
        EXPECT_NE(test::read_file(dir / "GRAFLIP.BAS").find("' The source file was titled \"" + c.read + "\""),
                  std::string::npos);
    }
}

TEST(EndToEnd, ErrorsWithTheirStatuses)
{
    // A few of each kind, with the line on standard error that names the
    // file; every header fault is in the in-process table of
    // graflip/damaged_input_test.cpp. Nothing is left but what was there.
    const PcxFields c16 = PcxFields::colours_16(640, 480);
    const std::string header_faults = "Building palette file\n";
    // Statuses are not one to a fault: 3 stands both for a file shorter than a header and for
    // picture data that end early. The message tells how far a run came: header faults print no
    // "Building palette file", later ones do. The cut picture has 100 data bytes of 0x01, each
    // standing for itself in PCX run-length coding, while one row of 640 pixels in 4 planes takes
    // 320. That is why 0 rows are reported.
    const struct {
        const char* what;
        const char* picture;  // nullptr: no PIC.PCX at all
        std::string bytes;
        const char* folder;   // a folder in the way of an output file
        int status;
        const char* message;
        const char* error;
    } cases[] = {
        {"missing input", nullptr, "", nullptr, 2, "Unable to open PCX file\n\n",
         "graflip: PIC.PCX: no such file (graflip adds .PCX to the name given, which it cuts at its first '.' "
         "and after 8 characters)\n"},
        {"input is a folder", nullptr, "", "PIC.PCX", 2, "Unable to open PCX file\n\n",
         "graflip: PIC.PCX: cannot read: Is a directory\n"},
        {"100 bytes", "PIC.PCX", std::string(100, '\x0A'), nullptr, 3,
         "Error in reading PCX file, possible file corruption\n\n",
         "graflip: PIC.PCX: 100 bytes, too short for the 128-byte header of a PCX file\n"},
        {"not a PCX file", "PIC.PCX", "\x89PNG\r\n" + std::string(200, '\0'), nullptr, 4,
         "This is not a PCX file\n\n",
         "graflip: PIC.PCX: its first byte is 0x89, not 0x0A as in every PCX file; it looks like a PNG picture: "
         "graflip-import makes a PCX of it\n"},
        {"8 colours in 3 planes", "PIC.PCX", with(c16, [](PcxFields& f) { f.nplanes = 3; }), nullptr, 5,
         "Wrong type of PCX file - I can only convert 16 color images\nnot to exceed 640 X 480\n\n",
         "graflip: PIC.PCX: 1 bit in 3 planes; graflip converts 1 bit in 4 planes (16 colours) and 8 bits in "
         "1 plane (256 colours); graflip-import -16 or -256 makes one of it\n"},
        {"a 16-colour picture stored as 256", "PIC.PCX", test::pcx_header(PcxFields::colours_256(640, 480)),
         nullptr, 6, "PCX File too wide!!\n\n",
         "graflip: PIC.PCX: 8 bits in 1 plane, 640 x 480; a 256-colour picture is at most 320 x 200; "
         "graflip-import -16 makes a 16-colour PCX of it (up to 640 x 480), -256 scales it to fit\n"},
        {"16 colours, too tall", "PIC.PCX", test::pcx_header(PcxFields::colours_16(640, 481)), nullptr, 7,
         "PCX File too tall!!\n\n",
         "graflip: PIC.PCX: 1 bit in 4 planes, 640 x 481; a 16-colour picture is at most 640 x 480; "
         "graflip-import -16 scales it to fit\n"},
        {"window upside down", "PIC.PCX", with(c16, [](PcxFields& f) { f.ymin = 10, f.ymax = 9; }), nullptr, 11,
         "PCX header is damaged - bad picture window or line length\n\n",
         "graflip: PIC.PCX: its picture window runs from y 10 to 9, bottom to top; the header is damaged\n"},
        {"picture cut short", "PIC.PCX", test::pcx_header(c16) + std::string(100, '\x01'), nullptr, 3,
         "Building palette file\n\nBuilding BSAVE files\n\nReading PCX file\n"
         "Error in reading PCX file, possible file corruption\n\n",
         "graflip: PIC.PCX: the picture data end after 0 of its 480 rows; the file is cut short\n"},
        {"plane file in the way", "PIC.PCX", test::pcx_header(c16), "OUT.SV2", 9,
         "Building palette file\nCouldn't open BSV file for writing",
         "graflip: OUT.SV2: cannot create: Is a directory\n"},
        {"palette file in the way", "PIC.PCX", test::pcx_header(c16), "OUT.plt", 10,
         "Building palette file\nCouldn't open palette file for writing\n\n",
         "graflip: OUT.plt: cannot create: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.picture) test::write_file(dir / c.picture, c.bytes);
        // A folder bearing a file's name makes opening that file for writing fail, whatever the
        // user's rights. It stands in for the input too, in the row that has no picture.
        if (c.folder) std::filesystem::create_directory(dir / c.folder);
        const test::FolderState before = test::folder_state(dir.path());
        const test::Spawned run = graflip(dir, {"PIC", "OUT"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.message);
        EXPECT_EQ(run.err, c.error);
        // The snapshot includes the folder put in the way, so it must still be there. With OUT.SV2
        // blocked, the palette step has already been announced, and still no output may remain.
        EXPECT_EQ(test::changes(before, test::folder_state(dir.path())), "");
    }
    // This folder has no PIC.PCX, so a run that looked for its input first would end with status
    // 2. Status 14 shows that the output name is judged before that.
    test::TempDir dir;
    const test::Spawned bad = graflip(dir, {"PIC", "O&T"});
    EXPECT_EQ(bad.status, 14);
    EXPECT_EQ(bad.out, "Invalid character in file name\n\n");
    EXPECT_EQ(bad.err, "graflip: O&T: '&' cannot be in an output name, which QBasic and DOS must read; use ASCII "
                       "letters, digits and _ - ~ # @\n");
    EXPECT_TRUE(test::files_in(dir.path()).empty());
}

TEST(EndToEnd, NameRules)
{
    // The cuts in numbers: LANDSCAPE has 9 characters and loses its last, DESTINATION has 11 and
    // keeps DESTINAT, and OUT.X.Y ends at its first '.', not its last. The rows with -h show that
    // the switch counts only as the first argument; anywhere else it is a name or is ignored.
    const struct {
        const char* what;
        const char* input_file;
        std::vector<std::string> args;
        std::vector<std::string> made;
    } cases[] = {
        {"cut at 8 characters", "LANDSCAP.PCX", {"LANDSCAPE.PCX", "DESTINATION"},
         {"DESTINAT.SV1", "DESTINAT.SV2", "DESTINAT.SV3", "DESTINAT.SV4", "DESTINAT.plt"}},
        {"cut at the first '.'", "SUNSET.PCX", {"SUNSET.BMP", "OUT.X.Y"},
         {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt"}},
        {"input found whatever its case", "sunset.pcx", {"SUNSET", "OUT"},
         {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt"}},
        {"third argument ignored", "PIC.PCX", {"PIC", "OUT", "MORE", "-h"},
         {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt"}},
        {"help switch as second argument is a name", "PIC.PCX", {"PIC", "-h"},
         {"-h.SV1", "-h.SV2", "-h.SV3", "-h.SV4", "-h.plt"}},
        {"'-' alone is a name", "-.PCX", {"-", "OUT"}, {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt"}},
        {"a UTF-8 input name", "\xC3\xB0.PCX", {"\xC3\xB0", "OUT"},
         {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / c.input_file, sunset);
        // With no input given, the question counts as answered no, so GRAFLIP.BAS is not among the
        // files expected. The UTF-8 locale is for the row whose input name is not ASCII.
        const test::Spawned run = graflip(dir, c.args, "", {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.err, "");
        // The input is added to the outputs and the whole folder compared, so a file too many
        // fails as surely as one missing. The list is sorted because files_in gives names in that
        // order; in it capitals come before small letters, OUT.SV4 before OUT.plt.
        std::vector<std::string> expected = c.made;
        expected.push_back(c.input_file);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test::files_in(dir.path()), expected);
    }
}

TEST(EndToEnd, DirectoriesInNames)
{
    // Both folders have a '.' in their names on purpose. The cut applies to the last part of a
    // path only: pics.in/LANDSCAPE.PCX becomes pics.in/LANDSCAP.PCX and out.d/result.x becomes
    // out.d/result. Cutting the whole path at its first '.' would leave pics and out.
    test::TempDir dir;
    std::filesystem::create_directories(dir / "pics.in");
    std::filesystem::create_directories(dir / "out.d");
    test::write_file(dir / "pics.in/LANDSCAP.PCX", sunset);
    const test::Spawned run = graflip(dir, {"pics.in/LANDSCAPE.PCX", "out.d/result.x"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(test::file_size(dir / "out.d/result.SV1"), 33207);
    EXPECT_EQ(test::file_size(dir / "out.d/result.plt"), 49);
}

TEST(EndToEnd, FolderOutputsAndRefusedNames)
{
    // An output that ends in '/' or names a folder that is there means that
    // folder, the input's cut base the name in it; an empty output name, or
    // one of bytes DOS cannot read, is refused before anything is read or
    // made. Run in a UTF-8 locale, so that the arguments reach a Windows
    // build as given.
    const std::vector<std::string> in_out = {"out/LANDSCAP.SV1", "out/LANDSCAP.SV2", "out/LANDSCAP.SV3",
                                             "out/LANDSCAP.SV4", "out/LANDSCAP.plt"};
    // Kept in a string of its own because the table holds plain pointers: the text behind c_str()
    // must live as long as `cases` does.
    const std::string empty_name =
        "graflip: the output name is empty once cut at its first '.'; give a name, or a folder ending in '/'\n";
    // The row with none/ gives status 10, that of the palette file, because it is the first output
    // to be created. An empty `made` means that out/ stays empty.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> made;  // in out/ and beside the input
        const char* error;
    } cases[] = {
        {"a folder ending in '/'", {"pics/LANDSCAPE.PCX", "out/"}, 0, in_out, ""},
        {"a folder that is there", {"pics/LANDSCAPE.PCX", "out"}, 0, in_out, ""},
        {"a folder that is not there", {"pics/LANDSCAPE.PCX", "none/"}, 10, {},
         "graflip: none/LANDSCAP.plt: cannot create: No such file or directory\n"},
        {"an empty name", {"pics/LANDSCAPE.PCX", ""}, 14, {}, empty_name.c_str()},
        // The name given, where the cut leaves nothing of it to name.
        {"a name that is all extension", {"pics/LANDSCAPE.PCX", ".hidden"}, 14, {},
         "graflip: .hidden: the output name is empty once cut at its first '.'; give a name, or a folder ending in "
         "'/'\n"},
        // One line, whatever the name holds.
        {"a name with a line end", {"pics/LANDSCAPE.PCX", "A\nB"}, 14, {},
         "graflip: A\\x0AB: a control character (0x0A) cannot be in an output name, which QBasic and DOS must "
         "read; use ASCII letters, digits and _ - ~ # @\n"},
        {"a UTF-8 name", {"pics/LANDSCAPE.PCX", "Stra\xC3\x9F" "e"}, 14, {},
         "graflip: Stra\\xC3\\x9Fe: the byte 0xC3 (not ASCII) cannot be in an output name, which QBasic and DOS "
         "must read; use ASCII letters, digits and _ - ~ # @\n"},
        {"a UTF-8 folder", {"pics/LANDSCAPE.PCX", "caf\xC3\xA9/"}, 14, {},
         "graflip: caf\\xC3\\xA9/LANDSCAP: the byte 0xC3 (not ASCII) cannot be in an output name, which QBasic "
         "and DOS must read; use ASCII letters, digits and _ - ~ # @\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::filesystem::create_directory(dir / "pics");
        std::filesystem::create_directory(dir / "out");
        test::write_file(dir / "pics/LANDSCAP.PCX", sunset);
        // The "y" serves both outcomes: a conversion writes the GRAFLIP.BAS read below, and a
        // refused run that still reached the question would leave one behind, where the last check
        // would find it.
        const test::Spawned run = graflip(dir, c.args, "y", {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_EQ(run.err, c.error);
        std::vector<std::string> made;
        for (const std::string& name : test::files_in(dir / "out")) made.push_back("out/" + name);
        EXPECT_EQ(made, c.made);
        // The input's folder is checked apart, so that outputs placed beside the input instead of
        // in out/ are noticed.
        EXPECT_EQ(test::files_in(dir / "pics"), std::vector<std::string>{"LANDSCAP.PCX"});
        if (c.status == 0) {
            EXPECT_NE(run.out.find("Files titled out/LANDSCAP.SV1, out/LANDSCAP.SV2"), std::string::npos) << run.out;
            // BLOAD and the SHELL line take the DOS separator.
            const std::string program = test::read_file(dir / "GRAFLIP.BAS");
            EXPECT_NE(program.find("BLOAD \"out\\LANDSCAP.SV\""), std::string::npos) << program;
            EXPECT_NE(program.find("SHELL \"hueup out\\LANDSCAP.plt\""), std::string::npos) << program;
        } else {
            // Just the two folders made above: neither GRAFLIP.BAS nor the folder none has
            // appeared.
            EXPECT_EQ(test::files_in(dir.path()), (std::vector<std::string>{"out", "pics"}));
        }
    }
}

TEST(EndToEnd, HelpOnlyForTooFewNamesOrTheSwitchFirst)
{
    // PIC.PCX is there in every round, so a run that converted it would leave outputs behind. A
    // single name is too few and gives help; with two arguments it is the first, beginning with -h
    // in either case, that does.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"PIC"}, {"-h"}, {"--help"}, {"-H", "OUT"}, {"-help", "OUT"},
                                               {"-Hx", "X"}}) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args[0]);
        test::TempDir dir;
        test::write_file(dir / "PIC.PCX", sunset);
        const test::Spawned run = graflip(dir, args);
        EXPECT_EQ(run.status, 0);
        // rfind with position 0 matches at the start only, so this asks whether the text begins
        // with the banner. The bytes are raw code page 437 because the helper runs in the C locale
        // by default.
        EXPECT_EQ(run.out.rfind("\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB1", 0), 0u);
        // Standard input is empty, which releases the pause after each page; the text therefore
        // runs on to the prompt that closes the last one.
        EXPECT_EQ(run.out.substr(run.out.size() - 6), "<MORE>");
        EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"PIC.PCX"});
    }
    test::TempDir dir;
    // One argument alone would be too few names and so bring up the help, but --version is
    // recognised for itself.
    const test::Spawned version = graflip(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(test::lf_lines(version.out), "graflip (GRAFLIP) " GRAFLIP_TEST_VERSION "\n"
                                           "Copyright (c) 2026 The GRAFLIP developers; free software under the MIT License\n");
}

TEST(EndToEnd, QuestionAnsweredFromStandardInput)
{
    // Keys that are no answer are passed over: "x", break and Enter before the Y, or the three
    // codes of an arrow key before the n. Input that ends without an answer counts as no, and the
    // status is 0 all the same.
    const struct {
        const char* input;
        bool example;
    } cases[] = {{"", false}, {"n", false}, {"x\x03\rY", true}, {"\x1b[An", false}, {"y", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        test::TempDir dir;
        test::write_file(dir / "PIC.PCX", sunset);
        const test::Spawned run = graflip(dir, {"PIC", "OUT"}, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(test::file_exists(dir / "GRAFLIP.BAS"), c.example);
        // The message and the file must agree: neither may come without the other.
        const bool said = run.out.find("GRAFLIP.BAS created!!\n\n") != std::string::npos;
        EXPECT_EQ(said, c.example);
    }
}

TEST(EndToEnd, ExampleProgramThatCannotBeCreated)
{
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    // A folder in the file's place lets the conversion succeed and makes only the last step fail.
    std::filesystem::create_directory(dir / "GRAFLIP.BAS");
    const test::Spawned run = graflip(dir, {"PIC", "OUT"}, "y");
    EXPECT_EQ(run.status, 13);
    const std::string tail = "OUT.PLT?\n\nCouldn't create GRAFLIP.BAS\n\n";
    // The check comes first because the subtraction on the next line is unsigned: with a shorter
    // output it would wrap round and substr would throw.
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    EXPECT_EQ(run.err, "graflip: GRAFLIP.BAS: cannot create: Is a directory\n");
    // The set was in place before the question.
    EXPECT_EQ(test::files_in(dir.path()),
              (std::vector<std::string>{"GRAFLIP.BAS", "OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt", "PIC.PCX"}));
    EXPECT_EQ(test::file_size(dir / "OUT.SV1"), 33207);
}

TEST(EndToEnd, KeysAfterTheAnswerStayForTheNextReader)
{
    // One answer file for three runs: each takes its keys and no more.
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    test::write_file(dir / "answers", "xnqY.nREST");
    // The keys "xnqY.nREST" fall out as "xn" for A, which is no, "qY" for B, yes, and ".n" for C,
    // no; cat then prints the REST. A run that read ahead would take keys from those after it.
    // "sh" fills $0, so "$@" is exactly the program's words. A run that fails ends the script with
    // 9.
    std::vector<std::string> script = {
        "-c", "for o in A B C; do \"$@\" PIC $o || exit 9; [ -e GRAFLIP.BAS ] && echo \"<$o>\"; done; cat", "sh"};
    for (const std::string& word : test::graflip_command(GRAFLIP_BINARY)) script.push_back(word);
    const test::Spawned run = test::spawn("/bin/sh", script, dir.path(), test::read_file(dir / "answers"));
    EXPECT_EQ(run.status, 0);
    // GRAFLIP.BAS stays once B has made it, so <C> is printed as well, although C was answered no.
    // Only A and B can tell whether the answers went to the right runs.
    EXPECT_EQ(run.out.find("<A>"), std::string::npos);
    EXPECT_NE(run.out.find("<B>"), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "REST") << "left for the reader after the last run";
}

TEST(EndToEnd, BlockCharactersFollowTheLocale)
{
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    // In the C locale the progress bar is written as the code page's own bytes, 0xB0 for the light
    // shade.
    const test::Spawned raw = graflip(dir, {"PIC", "OUT"});
    EXPECT_NE(raw.out.find("Reading PCX file\n\xB0\xB0"), std::string::npos);
    if (test::testing_windows_binary())
        GTEST_SKIP() << "Windows has no locale for this; written to a pipe with no console, the bytes stay raw";
    const test::Spawned utf8 = graflip(dir, {"PIC", "OUT"}, "", {"LC_ALL=C.UTF-8"});
    EXPECT_NE(utf8.out.find("Reading PCX file\n\u2591\u2591"), std::string::npos);
    // The light shade is E2 96 91 in UTF-8, without a B0 in it, so any B0 left would be a raw byte
    // that missed the conversion.
    EXPECT_EQ(utf8.out.find('\xB0'), std::string::npos);
}

TEST(EndToEnd, NamesOnStandardErrorInAscii)
{
    // ð is C3 B0: its second byte is also the light shade's code page 437
    // byte. A UTF-8 input name is allowed, an output name is not; either,
    // on standard error, is ASCII with each other byte as \xHH, in any locale.
    test::TempDir dir;
    // The folder stays empty throughout: the first run fails for want of its input, the second on
    // its output name, before the missing PIC.PCX can matter.
    const test::Spawned missing = graflip(dir, {"\xC3\xB0", "OUT"}, "", {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind("graflip: \\xC3\\xB0.PCX: no such file", 0), 0u) << missing.err;
    const test::Spawned refused = graflip(dir, {"PIC", "\xC3\xB0"}, "", {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(refused.status, 14);
    EXPECT_EQ(refused.err.rfind("graflip: \\xC3\\xB0: the byte 0xC3 (not ASCII)", 0), 0u) << refused.err;
    // Wine turns the arguments of a C locale into other characters.
    if (test::testing_windows_binary()) return;
    const test::Spawned raw = graflip(dir, {"PIC", "\xC3\xB0"});
    EXPECT_EQ(raw.status, 14);
    // The C locale run must give the very same line as the UTF-8 one: the escapes do not depend on
    // the locale.
    EXPECT_EQ(raw.err, refused.err);
    EXPECT_TRUE(test::files_in(dir.path()).empty());
}

TEST(EndToEnd, InputLeftNonBlockingIsWaitedFor)
{
    if (test::testing_windows_binary()) GTEST_SKIP() << "descriptor flags are POSIX";
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    // The pipe is made by hand, without test::spawn, because the test must set a flag on the
    // reading end and choose the moment at which the key arrives.
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // The flag belongs to the open pipe, not to the descriptor number, so it survives both
        // dup2 and execl and the program starts with a non-blocking standard input.
        fcntl(keys[0], F_SETFL, fcntl(keys[0], F_GETFL) | O_NONBLOCK);
        dup2(keys[0], STDIN_FILENO);
        close(keys[0]);
        // Were this copy of the writing end left open, the program would hold its own input open
        // and never see it end.
        close(keys[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        // _exit leaves at once, without running the exit handlers or flushing the buffers that the
        // child has copied from the test. execl returns only if it failed; 127 then makes the
        // status check below fail.
        if (chdir(dir.path().c_str()) != 0) _exit(127);
        execl(GRAFLIP_BINARY, GRAFLIP_BINARY, "PIC", "OUT", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's reading end closed, the child holds the only one. If it has gone, the
    // write below fails instead of filling a pipe that nobody reads.
    close(keys[0]);
    // The question is asked long before this: a run that took the empty
    // pipe for ended input would be gone without an example program.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Ignored, the signal no longer ends the whole test program: write returns -1 and `written`
    // becomes false. It is set after the fork, so the child does not inherit it.
    signal(SIGPIPE, SIG_IGN);  // a run already gone has closed its end
    const bool written = write(keys[1], "y", 1) == 1;
    // Closing the writing end lets a child still waiting for keys see the end of input, so that
    // waitpid below does not hang.
    close(keys[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(written);
    EXPECT_TRUE(test::file_exists(dir / "GRAFLIP.BAS"));
}

TEST(EndToEnd, SameFilesAndTextAsInProcess)
{
    // Every output file byte for byte (GRAFLIP.BAS has CR LF lines for 16
    // colours and bare LF for 256: text-mode writes would show), and the
    // console text, whose lines a Windows build ends in CR LF.
    for (const char* picture : {"c16-640x350.pcx", "c256-320x200-im.pcx"}) {
        SCOPED_TRACE(picture);
        const std::string pcx = test::read_file(std::string(GRAFLIP_FIXTURES "/") + picture);
        test::TempDir expected_dir;
        test::write_file(expected_dir / "IN.PCX", pcx);
        // The lambda is called on the spot and keeps `there` alive for just this run; the
        // comparisons after it use full paths.
        const test::Ran expected = [&] {
            const test::InFolder there(expected_dir.path());  // GRAFLIP.BAS goes there, as in a run
            return test::run_with({"IN", "OUT"}, "y");
        }();
        // Without a reference run that succeeded, the comparisons below would mean nothing, so the
        // test stops here.
        ASSERT_EQ(expected.status, 0);

        test::TempDir dir;
        test::write_file(dir / "IN.PCX", pcx);
        // The `graflip` helper is not used here: it would turn CR LF into LF, and the line ends
        // are counted below.
        std::vector<std::string> words = test::graflip_command(GRAFLIP_BINARY);
        words.insert(words.end(), {"IN", "OUT"});
        const test::Spawned run = test::spawn(words[0], {words.begin() + 1, words.end()}, dir.path(), "y");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(test::lf_lines(run.out), to_cp437(expected.text));  // run in the C locale
        const auto lines = static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
        // lf_lines drops one byte for each CR LF, so the difference in length is their number. On
        // Windows it must equal the count of line feeds, which leaves no bare one; elsewhere it
        // must be 0.
        const size_t cr_lf = run.out.size() - test::lf_lines(run.out).size();
        EXPECT_EQ(cr_lf, test::testing_windows_binary() ? lines : 0u);

        // The lists must match before the loop reads each name in both folders.
        ASSERT_EQ(test::files_in(dir.path()), test::files_in(expected_dir.path()));
        for (const std::string& name : test::files_in(dir.path())) {
            SCOPED_TRACE(name);
            // Compared inside EXPECT_TRUE so that a difference does not print the binary contents
            // of both files.
            EXPECT_TRUE(test::read_file(dir / name) == test::read_file(expected_dir / name));
        }
    }
}

TEST(EndToEnd, BackslashesSeparateDirectoriesOnWindows)
{
    if (!test::testing_windows_binary()) GTEST_SKIP() << "'\\' is a directory separator on Windows only";
    test::TempDir dir;
    std::filesystem::create_directories(dir / "pics.in");
    std::filesystem::create_directories(dir / "out.d");
    test::write_file(dir / "pics.in/LANDSCAP.PCX", sunset);
    // The folders have a '.' in them here too, so a '\' not taken as a separator would have the
    // path cut at pics and out.
    const test::Spawned run = graflip(dir, {"pics.in\\LANDSCAPE.PCX", "out.d\\result.x"}, "y");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(test::file_size(dir / "out.d/result.SV1"), 33207);
    EXPECT_EQ(test::file_size(dir / "out.d/result.plt"), 49);
    EXPECT_NE(test::read_file(dir / "GRAFLIP.BAS").find("BLOAD \"out.d\\result.SV\""), std::string::npos);
    // A folder ending in '\' as the output.
    const test::Spawned folder = graflip(dir, {"pics.in\\LANDSCAPE.PCX", "out.d\\"});
    EXPECT_EQ(folder.status, 0) << folder.out << folder.err;
    EXPECT_EQ(test::file_size(dir / "out.d/LANDSCAP.SV1"), 33207);
}

}  // namespace
}  // namespace graflip
