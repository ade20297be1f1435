// What a new user meets in a first hour, end to end, as each program is run:
// the status, the one line on standard error, and the folder before and
// after.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

// Any name not listed falls through to graflip-sprites, so a misspelt program in a case runs that
// one instead of failing here.
std::string binary(const std::string& program)
{
    if (program == "graflip") return GRAFLIP_BINARY;
    if (program == "graflip-import") return GRAFLIP_IMPORT_BINARY;
    if (program == "graflip-preview") return GRAFLIP_PREVIEW_BINARY;
    return GRAFLIP_SPRITES_BINARY;
}

// A binary PPM of one colour.
std::string ppm(int w, int h)
{
    // Three bytes a pixel follow the header: 32 x 20 takes 1920, each 0x40, a dark grey.
    return "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" +
           std::string(static_cast<size_t>(w * h * 3), '\x40');
}

// The last two members have defaults, so a case may leave them out; an empty one is not checked.
// The other expectations are compared in every case, an empty error meaning that standard error
// must be silent.
struct Case {
    const char* what;
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string error;                 // all of standard error
    // Compared as a list, so the order counts: the order in which the folder state is walked, with
    // removed names after the rest.
    std::vector<std::string> changed;  // the names in the folder the run made or changed
    std::string out_has = {};          // a text standard output must hold
    // Needed because a file made inside outdir does not show in the list of changed names, which
    // is empty for that case.
    std::string made = {};             // a file inside a folder it must have made
};

// Every case gets a fresh folder with the same contents, so none depends on what an earlier one
// left. The folder is recorded just before the run and again after it, and the two are compared by
// name and bytes.
TEST(FirstHour, RefusalsAndNotesAsAUserMeetsThem)
{
    const std::string note_7 =
        "graflip: note: the picture is 320 x 200, the size of SCREEN 7, and was converted for SCREEN 12, which shows "
        "it small; graflip --screen=7 BG OUT converts it for SCREEN 7\n";
    // Shared by the SCREEN 12 and SCREEN 7 conversions: both write four plane files and a palette,
    // so the names alone do not tell the two apart. The text on standard output does.
    const std::vector<std::string> planes = {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.plt"};
    const Case cases[] = {
        {"a SCREEN 7 picture without --screen: the files, and a note", "graflip", {"BG", "OUT"}, 0, note_7, planes},
        {"--screen after the names", "graflip", {"BG", "OUT", "--screen=7"}, 0, "", planes, "Created 320 X 200"},
        {"--screen N in two words, first", "graflip", {"--screen", "7", "BG", "OUT"}, 0, "", planes,
         "Created 320 X 200"},
        {"a folder that is not there, before the report", "graflip-import", {"--screen=7", "bg.ppm", "out/BG.PCX"}, 1,
         "graflip-import: out/BG.PCX: cannot create: No such file or directory\n", {}},
        {"a long picture name into a folder, cut the DOS way", "graflip-import", {"background.ppm", "outdir/"}, 0, "",
         {}, "outdir/backgrou.PCX: ", "outdir/backgrou.PCX"},
        {"a FIFO as the palette file the preview reads", "graflip-preview", {"FIFO"}, 1,
         "graflip-preview: cannot read FIFO.plt: not a regular file\n", {}},
        {"a FIFO as the PNG the preview writes", "graflip-preview", {"EARLIER", "pipe.png"}, 1,
         "graflip-preview: pipe.png: cannot create: it is not a regular file\n", {}},
        {"a FIFO as graflip-import's palette", "graflip-import", {"--palette=pipe.plt", "bg.ppm", "BG.PCX"}, 1,
         "graflip-import: cannot read pipe.plt: not a regular file\n", {}},
        {"a FIFO as graflip-sprites' palette", "graflip-sprites", {"--palette=pipe.plt", "bg.ppm", "SPR"}, 1,
         "graflip-sprites: cannot read pipe.plt: not a regular file\n", {}},
        {"a FIFO as graflip's picture", "graflip", {"PIPE", "OUT"}, 2,
         "graflip: PIPE.PCX: cannot read: not a regular file\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "BG.PCX", test::read_file(GRAFLIP_FIXTURES "/c16-320x200.pcx"));
        test::write_file(dir / "bg.ppm", ppm(32, 20));
        test::write_file(dir / "background.ppm", ppm(32, 20));
        std::filesystem::create_directory(dir / "outdir");
        // An earlier conversion, for the preview, beside FIFOs of its names.
        ASSERT_EQ(test::spawn(GRAFLIP_BINARY, {"BG", "EARLIER"}, dir.path()).status, 0);
        // Gives the name FIFO a real image file, so that the only thing wrong with that set is its
        // palette, which is the pipe made next.
        test::write_file(dir / "FIFO.SV1", test::read_file(dir / "EARLIER.SV1"));
        for (const char* fifo : {"FIFO.plt", "pipe.png", "pipe.plt", "PIPE.PCX"})
            ASSERT_EQ(mkfifo((dir / fifo).c_str(), 0600), 0);
        // Taken after all the setting up, or the pictures, the earlier conversion and the pipes
        // would count as changes.
        const test::FolderState before = test::folder_state(dir.path());
        // A program that would wait on a FIFO is ended, and fails the case.
        std::vector<std::string> args = {"10", binary(c.program)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // timeout passes on the program's own exit status, so it can be compared directly. When
        // the ten seconds run out it gives 124, which no case expects.
        const test::Spawned ran = test::spawn("/usr/bin/timeout", args, dir.path());
        EXPECT_EQ(ran.status, c.status) << ran.err;
        EXPECT_EQ(ran.err, c.error);
        if (!c.made.empty()) {
            EXPECT_TRUE(test::file_exists(dir / c.made)) << c.made;
        }
        if (!c.out_has.empty()) {
            EXPECT_NE(ran.out.find(c.out_has), std::string::npos) << ran.out;
        }
        // A refused run must not go on to suggest a next step.
        if (c.status != 0) {
            EXPECT_EQ(ran.out.find("next:"), std::string::npos) << ran.out;
        }
        const test::FolderState after = test::folder_state(dir.path());
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : after) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != bytes) changed.push_back(name);
        }
        // Picks up names that are gone, which the loop over the later state cannot see; a refusal
        // that deleted a file would show here.
        for (const auto& [name, bytes] : before)
            if (!after.count(name)) changed.push_back(name);
        EXPECT_EQ(changed, c.changed);
    }
}

}  // namespace
}  // namespace graflip
