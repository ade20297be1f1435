// The command line, and the PNG put in place whole or not at all.
#include <gtest/gtest.h>

#include <sstream>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/closed_output.h"
#include "preview/preview.h"
#include "preview_support.h"
#include "support/png_read.h"
#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::bsave;
using test::counting_bytes;

// A 256-colour screen worth tens of kilobytes as a PNG.
void make_bsv(const test::TempDir& dir)
{
    // The length field and the byte count are both 64000, one byte for each of 320 x 200 pixels,
    // so the tests below expect a PNG 320 wide.
    test::write_file(dir / "OUT.BSV", bsave(64000, counting_bytes(64000)));
    test::write_file(dir / "OUT.plt", test::numbering_palette(256));
}

TEST(PreviewCommandLine, HelpVersionAndUsageErrors)
{
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;  // expected in stdout; nullptr: stdout empty
        const char* err;  // expected in stderr; nullptr: stderr empty
    } cases[] = {
        {{"--help"}, 0, "Usage: graflip-preview", nullptr},
        {{"-h"}, 0, "Usage: graflip-preview", nullptr},
        {{"--version"}, 0, "graflip-preview (GRAFLIP) " GRAFLIP_TEST_VERSION "\n", nullptr},
        // Each only as the sole argument.
        {{"OUT", "-h"}, 2, nullptr, "'-h' goes alone, without names"},
        {{"--help", "OUT"}, 2, nullptr, "'--help' goes alone, without names"},
        {{"OUT", "--version"}, 2, nullptr, "'--version' goes alone, without names"},
        {{"--version", "--help"}, 2, nullptr, "'--version' goes alone, without names"},
        {{}, 2, nullptr, "the output name is missing"},
        {{"A", "B.png", "C"}, 2, nullptr, "too many names"},
        {{"--colour", "A"}, 2, nullptr, "unknown option '--colour'"},
        {{"-H", "A"}, 2, nullptr, "unknown option '-H'"},
    };
    // Status 2 marks a command line that is refused, and such a run must leave standard output
    // empty. Help and version do the reverse: status 0 and nothing on standard error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(no arguments)" : c.args[0]);
        const test::Previewed run = test::run_preview(c.args);
        EXPECT_EQ(run.status, c.status);
        if (c.out) EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        else EXPECT_EQ(run.out, "");
        if (c.err) {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
            // Holds for each refused case: the error output must also mention --help.
            EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(PreviewCommandLine, NamesAfterDoubleDashAreNames)
{
    test::TempDir dir;
    make_bsv(dir);
    // The "--" does not count as a name. The two after it are the input and the PNG, within the
    // limit that A, B.png and C exceed above.
    const test::Previewed run = test::run_preview({"--", dir / "OUT", dir / "-pic.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_stored_png_file(dir / "-pic.png").width, 320);
}

TEST(PreviewPng, ReplacesAnEarlierPreviewOrAFileNamedOnPurpose)
{
    test::TempDir dir;
    make_bsv(dir);
    // With a single name the PNG goes to the default place, OUT.png beside the input.
    ASSERT_EQ(test::run_preview({dir / "OUT"}).status, 0);
    EXPECT_EQ(test::read_stored_png_file(dir / "OUT.png").palette, test::shown_colours(test::numbering_palette(256)));
    // One byte 255, as numbering_palette(256) begins, then 256 x 3 levels of 63. shown_colours
    // turns 63 into 252 | 3 = 255, so this palette cannot be mistaken for that of the first run.
    const std::string white = std::string(1, '\xFF') + std::string(768, '\x3F');
    test::write_file(dir / "OUT.plt", white);
    const test::Previewed again = test::run_preview({dir / "OUT"});
    ASSERT_EQ(again.status, 0) << again.err;
    // The earlier preview, replaced.
    EXPECT_EQ(test::read_stored_png_file(dir / "OUT.png").palette, test::shown_colours(white));

    // A real PNG from elsewhere, which the default name would not replace. It may be replaced here
    // because the command line names it, and the capital .PNG is accepted as an ending.
    test::write_file(dir / "Mine.PNG", test::read_file(GRAFLIP_FIXTURES "/c16-9x5.ref.png"));
    const test::Previewed named = test::run_preview({dir / "OUT", dir / "Mine.PNG"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(test::read_stored_png_file(dir / "Mine.PNG").width, 320);
    // The list is exact, so a temporary file left beside the PNGs would fail the test too.
    EXPECT_EQ(test::files_in(dir.path()),
              (std::vector<std::string>{"Mine.PNG", "OUT.BSV", "OUT.plt", "OUT.png"}));
}

TEST(PreviewPng, TheDefaultNameNeverReplacesAnotherPicture)
{
    // drawing.png converted as drawing: its preview would be drawing.png.
    test::TempDir dir;
    make_bsv(dir);
    // Being a valid PNG is not enough under the default name: both the plain text and the fixture
    // must survive, since neither came from graflip-preview.
    for (const std::string& picture : {std::string("an older picture"), test::read_file(GRAFLIP_FIXTURES "/c16-9x5.ref.png")}) {
        test::write_file(dir / "OUT.png", picture);
        const test::Previewed run = test::run_preview({dir / "OUT"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(dir / "OUT.png" + " is there and was not made by graflip-preview"), std::string::npos)
            << run.err;
        // Compared inside EXPECT_TRUE so that a failure does not print the picture's bytes.
        EXPECT_TRUE(test::read_file(dir / "OUT.png") == picture);
    }
}

TEST(PreviewPng, AFailedWriteLeavesNoFileBehind)
{
    const struct {
        const char* what;
        const char* png;  // in the scratch folder
        const char* message;
    } cases[] = {
        {"folder missing", "no-such-folder/OUT.png", "No such file or directory"},
        {"folder is a file", "OUT.BSV/OUT.png", "Not a directory"},
        {"name taken by a folder", "taken.png", "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        make_bsv(dir);
        // Made for all three cases, though only the last aims at it, so that one expected listing
        // serves them all.
        std::filesystem::create_directory(dir / "taken.png");
        const test::Previewed run = test::run_preview({dir / "OUT", dir / c.png});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find((dir / c.png) + ": cannot create: " + c.message), std::string::npos)
            << run.err;
        EXPECT_EQ(test::files_in(dir.path()),
                  (std::vector<std::string>{"OUT.BSV", "OUT.plt", "taken.png"}));
        // The listing above shows only the top folder; a file moved into taken.png instead of over
        // it would be found here.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "taken.png"));
    }
}

// The PNG never goes over a file the preview reads, nor over any other file
// that is no PNG: a name slipped into the PNG's place (the picture the files
// came from, one of the files) is refused.
TEST(PreviewPng, NeverOverAFileThatIsNoPng)
{
    // Status 2 is a refusal by the name alone, so "png" without a dot fails as well. Status 1 is a
    // name with the right ending whose existing file turns out to be no PNG.
    const struct {
        const char* png;
        int status;
        const char* message;
    } cases[] = {
        {"OUT.BSV", 2, "OUT.BSV: the PNG's name must end in .png"},
        {"OUT.plt", 2, "OUT.plt: the PNG's name must end in .png"},
        {"P16.PCX", 2, "P16.PCX: the PNG's name must end in .png"},
        {"png", 2, "png: the PNG's name must end in .png"},
        {"pcx.png", 1, "pcx.png is there and is not a PNG; give the PNG to write another name"},
        {"screen.png", 1, "screen.png is there and is not a PNG; give the PNG to write another name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.png);
        test::TempDir dir;
        make_bsv(dir);
        const std::string pcx = test::read_file(GRAFLIP_FIXTURES "/c16-9x5.pcx");
        test::write_file(dir / "P16.PCX", pcx);
        test::write_file(dir / "pcx.png", pcx);
        // The link's target is relative to the scratch folder, so screen.png leads to the BSAVE
        // file being read. Writing through it would destroy the input.
        std::filesystem::create_symlink("OUT.BSV", dir / "screen.png");
        // Taken once all the files are in place, so any difference after the run is the run's own
        // doing.
        const test::FolderState before = test::folder_state(dir.path());
        const test::Previewed run = test::run_preview({dir / "OUT", dir / c.png});
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(test::changes(before, test::folder_state(dir.path())), "");
    }
}

TEST(PreviewPng, AWriteCutShortKeepsTheOldFile)
{
    test::TempDir dir;
    make_bsv(dir);
    const std::string older = test::read_file(GRAFLIP_FIXTURES "/c16-9x5.ref.png");
    // A PNG, so that naming it on the command line passes the checks on the existing file and the
    // run gets as far as writing.
    test::write_file(dir / "OUT.png", older);

    // The PNG is some 2 KB; past a file-size limit of 1000 bytes a write
    // fails (with SIGXFSZ ignored).
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without privileges.
    limited.rlim_cur = 1000;
    // By default SIGXFSZ ends the process, and run_preview works inside the test's own. Ignored,
    // it lets the write fail with "File too large" instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const test::Previewed run = test::run_preview({dir / "OUT", dir / "OUT.png"});
    // The limit goes back before the signal's handler, so no write can meet the limit with the
    // signal active. Both are restored before the checks, which may themselves print to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find((dir / "OUT.png") + ": cannot write: File too large"), std::string::npos)
        << run.err;
    EXPECT_TRUE(test::read_file(dir / "OUT.png") == older);
    EXPECT_EQ(test::files_in(dir.path()),
              (std::vector<std::string>{"OUT.BSV", "OUT.plt", "OUT.png"}));
}

// graflip-preview in-process, in a child that has given up root for the
// user nobody, since root writes anywhere: its status and standard error.
test::Previewed run_preview_as_nobody(const std::vector<std::string>& args)
{
    int err[2];
    if (pipe(err) != 0) return {-1, "", "no pipe"};
    // Giving up root cannot be undone, so it happens in a child; the parent keeps its rights for
    // the rest of the tests.
    const pid_t pid = fork();
    if (pid == 0) {
        close(err[0]);
        const test::User user = test::nobody();
        // The groups and the group id go first, because after setuid the process no longer has the
        // right to change them. Status 126 tells a failure here from any status the tests expect.
        if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(126);
        const test::Previewed run = test::run_preview(args);
        if (write(err[1], run.err.data(), run.err.size()) < 0) _exit(125);
        // _exit ends the child without running exit handlers or flushing stdio buffers copied from
        // the parent, which would otherwise print twice.
        _exit(run.status);
    }
    // While the parent holds a write end of its own, read never reports the end of the pipe and
    // the loop below would hang.
    close(err[1]);
    test::Previewed run{-1, "", ""};
    char buf[4096];
    // Read to the end before waiting: a child blocked on a full pipe would never exit. Standard
    // output is not carried back, so out stays empty.
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) run.err.append(buf, static_cast<size_t>(n));
    close(err[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child ended by a signal gives -1, which matches no expected status.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return run;
}

TEST(PreviewPng, AFolderWithoutWritePermission)
{
    test::TempDir dir;
    make_bsv(dir);
    const std::string locked = dir / "locked";
    std::filesystem::create_directory(locked);
    // Mode 0555 still lets the folder be entered and listed; only creating files in it is denied.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const bool root = geteuid() == 0;
    if (root) ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // for nobody to reach
    else if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write where permissions say not";
    const std::vector<std::string> args = {dir / "OUT", locked + "/OUT.png"};
    const test::Previewed run = root ? run_preview_as_nobody(args) : test::run_preview(args);
    // Restored before the checks, so that anything a failing run left inside can be deleted.
    chmod(locked.c_str(), 0755);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(locked + "/OUT.png: cannot create: Permission denied"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST(PreviewPng, AClosedStandardOutputWritesNothing)
{
    // Without a palette file there is a note to print, which cannot go.
    test::TempDir dir;
    // Written here instead of through make_bsv, which would add the palette file and so remove the
    // note.
    test::write_file(dir / "OUT.BSV", test::bsave(64000, test::counting_bytes(64000)));
    test::ClosedOutput out;
    std::ostringstream err;
    const std::vector<std::string> args = {"graflip-preview", dir / "OUT"};
    // The views point into the strings of args, which must outlive the call. preview_run is called
    // directly because run_preview always supplies a string stream as standard output.
    const std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_EQ(preview::preview_run(views, out, err).status, 1);
    // Compared whole: this one line must be all that reaches standard error, and the next check
    // holds it to its claim that no file was written.
    EXPECT_EQ(err.str(), "graflip-preview: standard output: cannot write; no file was written\n");
    EXPECT_FALSE(test::file_exists(dir / "OUT.png"));
}

}  // namespace
}  // namespace graflip
