// A run's result, as the web page reads it, against the same run on the
// command line: for each case the program is run as a user runs it, in a
// folder of its own, and in-process (as the page's bridge runs it) in a
// twin folder; the result's status, fault and files must be what the
// command line gave: the status it ended with, the line it said on
// standard error, the files it changed.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "console/text.h"
#include "dialogue/result_json.h"
#include "graflip/run.h"
#include "import/import.h"
#include "preview/preview.h"
#include "sprites/sprites.h"
#include "support/spawn.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace graflip {
namespace {

// A binary PPM of w x h pixels of one colour, or of two halves.
std::string ppm(int w, int h, std::array<uint8_t, 3> left, std::array<uint8_t, 3> right)
{
    // The left colour covers x < w / 2, so 32 pixels split into columns 0 to 15 and 16 to 31; with
    // an odd width the middle column goes to the right.
    std::string p = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const uint8_t c : x < w / 2 ? left : right) p += static_cast<char>(c);
    return p;
}

// One run, given to both the command line and the in-process call. An empty subject means that the
// run must end without a fault; an empty note_about leaves the notes unchecked.
struct Case {
    const char* what;
    const char* program;
    std::vector<std::string> args;
    std::string keys;                    // graflip's answer
    std::optional<Subject> subject;      // of the fault; none for a run that went well
    std::optional<Subject> note_about;   // a note the run must give, about this (arguments: any)
};

// The folder every case starts from.
void lay_out(const std::string& folder)
{
    test::write_file(folder + "/PIC.PCX", test::read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx"));
    test::write_file(folder + "/SMALL.PCX", test::read_file(GRAFLIP_FIXTURES "/c16-320x200.pcx"));
    test::write_file(folder + "/two.ppm", ppm(32, 16, {255, 0, 0}, {0, 0, 255}));
    // The name says picture and the contents do not, so a refusal has to come from reading the
    // bytes.
    test::write_file(folder + "/notes.ppm", "no picture at all");
    test::write_file(folder + "/EARLIER.plt", std::string(1, '\x0F') + std::string(48, '\x10'));
}

// run_in_process chooses by the same four names, so a program added to one must be added to the
// other.
std::string binary(const std::string& program)
{
    if (program == "graflip") return GRAFLIP_BINARY;
    if (program == "graflip-import") return GRAFLIP_IMPORT_BINARY;
    if (program == "graflip-preview") return GRAFLIP_PREVIEW_BINARY;
    return GRAFLIP_SPRITES_BINARY;
}

// Calls the program's entry function directly and puts what it said on standard error into err.
// File names in the cases are relative, so the caller must already have made the right folder
// current. A name that matches no program gives a default result and an empty err.
RunResult run_in_process(const Case& c, std::string& err)
{
    // The program's name comes first, as in argv. These are views into the case's own strings, so
    // the case must outlive the call.
    std::vector<std::string_view> args{c.program};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, errors;
    RunResult r;
    const std::string program = c.program;
    if (program == "graflip") {
        // Only graflip asks questions, so only it gets a console primed with the case's keys; the
        // others are handed plain streams.
        test::TestConsole con(c.keys);
        r = run(args, con);
        err = con.errors;
        return r;
    }
    if (program == "graflip-import") r = import::import_run(args, out, errors);
    if (program == "graflip-preview") r = preview::preview_run(args, out, errors);
    if (program == "graflip-sprites") r = sprites::sprites_run(args, out, errors);
    err = errors.str();
    return r;
}

// The names whose entries a run changed or made.
std::set<std::string> changed(const test::FolderState& before, const test::FolderState& after)
{
    // A set, because the result may list its files in another order than the folder does. Names
    // that disappeared are not reported.
    std::set<std::string> names;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) names.insert(name);
    }
    return names;
}

// The command line's outcome is the standard, and the in-process result is held against it. Only
// the fault's subject and the notes are checked against the case itself, since the command line
// does not give those as data.
TEST(Results, AsTheCommandLineGivesThem)
{
    const Case cases[] = {
        {"a conversion, GRAFLIP.BAS written", "graflip", {"PIC", "OUT"}, "y", {}, {}},
        {"a 320 x 200 picture without --screen, a note", "graflip", {"SMALL", "OUT"}, "n", {}, Subject::arguments},
        {"a picture that is not there", "graflip", {"NONE", "OUT"}, "", Subject::input, {}},
        {"an output name DOS cannot take", "graflip", {"PIC", "A B"}, "", Subject::output_name, {}},
        {"a --screen of no screen", "graflip", {"--screen=5", "PIC", "OUT"}, "", Subject::arguments, {}},
        {"a folder where the palette file goes", "graflip", {"PIC", "DIR"}, "", Subject::output_file, {}},
        {"a picture imported", "graflip-import", {"two.ppm", "TWO.PCX"}, "", {}, Subject::arguments},
        {"a file that is no picture", "graflip-import", {"notes.ppm", "NOTES.PCX"}, "", Subject::input, {}},
        {"a palette that is not there", "graflip-import", {"--palette=NONE.plt", "two.ppm", "TWO.PCX"}, "",
         Subject::palette, {}},
        {"a PCX name graflip cannot read back", "graflip-import", {"two.ppm", "LONGNAMES.PCX"}, "",
         Subject::output_name, {}},
        {"an unknown option", "graflip-import", {"--colour", "two.ppm", "TWO.PCX"}, "", Subject::arguments, {}},
        {"a preview of files that are not there", "graflip-preview", {"NONE"}, "", Subject::input, {}},
        {"sprites cut", "graflip-sprites", {"--cell=16x16", "two.ppm", "SPR"}, "", {}, {}},
        {"cells that do not divide the sheet", "graflip-sprites", {"--cell=5x5", "two.ppm", "SPR"}, "", Subject::cell,
         {}},
        {"a key colour that is no colour", "graflip-sprites", {"--key=red", "two.ppm", "SPR"}, "", Subject::key, {}},
        {"a key colour the sheet has not, a note", "graflip-sprites", {"--key=00FF00", "two.ppm", "SPR"}, "", {},
         Subject::key},
        {"a sheet that is no picture", "graflip-sprites", {"notes.ppm", "SPR"}, "", Subject::sheet, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir cli, page;
        // Both folders must start out alike, or a difference in the files would say nothing about
        // the two ways of running.
        for (const auto* dir : {&cli, &page}) {
            lay_out(dir->path());
            // Makes PIC.plt a folder inside DIR, so the case that converts into DIR finds the
            // palette file's place taken.
            std::filesystem::create_directories(dir->path() + "/DIR/PIC.plt");
        }
        const test::FolderState cli_before = test::folder_state(cli.path());
        const test::Spawned ran = test::spawn(binary(c.program), c.args, cli.path(), c.keys);
        const std::set<std::string> cli_files = changed(cli_before, test::folder_state(cli.path()));

        RunResult result;
        std::string err;
        {
            // The braces limit `here` to the in-process run. The spawned program does not need it,
            // being given its folder as an argument.
            const test::InFolder here(page.path());
            result = run_in_process(c, err);
        }
        EXPECT_EQ(result.status, ran.status) << ran.err;
        EXPECT_EQ(err, ran.err);
        // Has to be an ASSERT: the lines below read c.subject whenever the result has a fault, and
        // that needs both to be present.
        ASSERT_EQ(result.fault.has_value(), c.subject.has_value()) << ran.err;
        if (result.fault) {
            EXPECT_EQ(result.fault->subject, *c.subject);
            // The line the command line said is the fault's.
            const std::string said = std::string(c.program) + ": " + result.fault->line();
            // Takes the first line with its newline. If there is no newline, find gives npos, the
            // + 1 wraps to 0, and an empty text is compared, which fails.
            EXPECT_EQ(ran.err.substr(0, ran.err.find('\n') + 1), ascii_line(said));
        }
        std::set<std::string> files;
        for (const WrittenFile& f : result.files) files.insert(f.path);
        // Both ways round: a file reported but not written fails, and so does one written but not
        // reported.
        EXPECT_EQ(files, cli_files);
        if (c.note_about) {
            bool found = false;
            for (const Note& n : result.notes) {
                // A case that names arguments is content with any note; another subject has to
                // match a note exactly. With no notes at all, found stays false and the case
                // fails.
                found = found || *c.note_about == Subject::arguments || n.about == c.note_about;
                // Each note must also have been said on the command line, on either stream.
                EXPECT_NE((ran.out + ran.err).find(n.text), std::string::npos) << n.text;
            }
            EXPECT_TRUE(found);
        }
    }
}

// Pins the JSON text exactly, key order included, from a result filled in by hand. Members left
// alone must still appear, as an empty text, an empty list or false.
TEST(Results, AsJson)
{
    RunResult r;
    r.status = 12;
    // The last two texts come out joined by a semicolon and a space in the expected "line".
    Fault f(Subject::disk, Kind::not_written, "OUT.SV1", "OUT.SV1: cannot write: No space left on device",
            "no file was replaced");
    f.role = FileRole::image;
    r.fault = f;
    r.notes.push_back({"a \"quoted\"\tnote", Subject::key});
    r.files.push_back({"OUT.plt", FileRole::palette});
    r.report = "line\n";
    EXPECT_EQ(result_json(r, true),
              "{\"status\":12,\"fault\":{\"subject\":\"disk\",\"kind\":\"not_written\",\"file\":\"OUT.SV1\","
              "\"role\":\"image\",\"line\":\"OUT.SV1: cannot write: No space left on device; no file was replaced\","
              "\"message\":\"Error writing output file - the disk may be full\"},"
              "\"notes\":[{\"text\":\"a \\\"quoted\\\"\\u0009note\",\"about\":\"key\"}],\"report\":\"line\\u000A\","
              "\"next\":\"\",\"files\":[{\"path\":\"OUT.plt\",\"role\":\"palette\"}],\"leftBehind\":[],"
              "\"needsPaletteLoader\":false}");
}

}  // namespace
}  // namespace graflip
