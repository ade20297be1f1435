// The real binary in a folder of its own, as a user runs it: its exit
// statuses, arguments, standard input and output, and the same files and
// text as a run in-process.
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

const std::string sunset = test::read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx");

// graflip as built, or the build named by GRAFLIP_TEST_BINARY; a Windows
// build's console lines with LF ends, as on Linux.
test::Spawned graflip(const test::TempDir& dir, const std::vector<std::string>& args,
                      const std::string& input = "", const std::vector<std::string>& env = {"LC_ALL=C"})
{
    std::vector<std::string> words = test::graflip_command(GRAFLIP_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    test::Spawned run = test::spawn(words[0], {words.begin() + 1, words.end()}, dir.path(), input, env);
    if (test::testing_windows_binary()) run.out = test::lf_lines(run.out);
    return run;
}

std::string with(PcxFields f, void (*change)(PcxFields&))
{
    change(f);
    return test::pcx_header(f);
}

TEST(EndToEnd, ErrorsWithTheirStatuses)
{
    // A few of each kind; every header fault is in the in-process table of
    // graflip/damaged_input_test.cpp.
    const PcxFields c16 = PcxFields::colours_16(640, 480);
    const struct {
        const char* what;
        const char* picture;  // nullptr: no PIC.PCX at all
        std::string bytes;
        const char* folder;   // a folder in the way of an output file
        int status;
        const char* message;
    } cases[] = {
        {"missing input", nullptr, "", nullptr, 2, "Unable to open PCX file\n\n"},
        {"100 bytes", "PIC.PCX", std::string(100, '\x0A'), nullptr, 3,
         "Error in reading PCX file, possible file corruption\n\n"},
        {"not a PCX file", "PIC.PCX", with(c16, [](PcxFields& f) { f.manufacturer = 11; }), nullptr, 4,
         "This is not a PCX file\n\n"},
        {"plane file in the way", "PIC.PCX", test::pcx_header(c16), "OUT.SV2", 9,
         "Building palette file\nCouldn't open BSV file for writing"},
        {"palette file in the way", "PIC.PCX", test::pcx_header(c16), "OUT.plt", 10,
         "Building palette file\nCouldn't open palette file for writing\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.picture) test::write_file(dir / c.picture, c.bytes);
        if (c.folder) std::filesystem::create_directory(dir / c.folder);
        const test::Spawned run = graflip(dir, {"PIC", "OUT"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.message);
    }
    test::TempDir dir;
    const test::Spawned bad = graflip(dir, {"PIC", "O&T"});
    EXPECT_EQ(bad.status, 14);
    EXPECT_EQ(bad.out, "Invalid character in file name\n\n");
}

TEST(EndToEnd, NameRules)
{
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
        {"output name beginning with '.'", "PIC.PCX", {"PIC", ".hidden"}, {".SV1", ".SV2", ".SV3", ".SV4", ".plt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / c.input_file, sunset);
        const test::Spawned run = graflip(dir, c.args);
        EXPECT_EQ(run.status, 0) << run.out;
        std::vector<std::string> expected = c.made;
        expected.push_back(c.input_file);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test::files_in(dir.path()), expected);
    }
}

TEST(EndToEnd, DirectoriesInNames)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir / "pics.in");
    std::filesystem::create_directories(dir / "out.d");
    test::write_file(dir / "pics.in/LANDSCAP.PCX", sunset);
    const test::Spawned run = graflip(dir, {"pics.in/LANDSCAPE.PCX", "out.d/result.x"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(test::file_size(dir / "out.d/result.SV1"), 33207);
    EXPECT_EQ(test::file_size(dir / "out.d/result.plt"), 49);
}

TEST(EndToEnd, HelpOnlyForTooFewNamesOrTheSwitchFirst)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"PIC"}, {"-h"}, {"-H", "OUT"}, {"-help", "OUT"}, {"-Hx", "X"}}) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args[0]);
        test::TempDir dir;
        test::write_file(dir / "PIC.PCX", sunset);
        const test::Spawned run = graflip(dir, args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB1", 0), 0u);
        EXPECT_EQ(run.out.substr(run.out.size() - 6), "<MORE>");
        EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"PIC.PCX"});
    }
}

TEST(EndToEnd, QuestionAnsweredFromStandardInput)
{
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
        const bool said = run.out.find("GRAFLIP.BAS created!!\n\n") != std::string::npos;
        EXPECT_EQ(said, c.example);
    }
}

TEST(EndToEnd, ExampleProgramThatCannotBeCreated)
{
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    std::filesystem::create_directory(dir / "GRAFLIP.BAS");
    const test::Spawned run = graflip(dir, {"PIC", "OUT"}, "y");
    EXPECT_EQ(run.status, 13);
    const std::string tail = "OUT.PLT?\n\nCouldn't create GRAFLIP.BAS\n\n";
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    EXPECT_EQ(test::file_size(dir / "OUT.SV1"), 33207);
}

TEST(EndToEnd, KeysAfterTheAnswerStayForTheNextReader)
{
    // One answer file for three runs: each takes its keys and no more.
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    test::write_file(dir / "answers", "xnqY.nREST");
    std::vector<std::string> script = {
        "-c", "for o in A B C; do \"$@\" PIC $o || exit 9; [ -e GRAFLIP.BAS ] && echo \"<$o>\"; done; cat", "sh"};
    for (const std::string& word : test::graflip_command(GRAFLIP_BINARY)) script.push_back(word);
    const test::Spawned run = test::spawn("/bin/sh", script, dir.path(), test::read_file(dir / "answers"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("<A>"), std::string::npos);
    EXPECT_NE(run.out.find("<B>"), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - 4), "REST") << "left for the reader after the last run";
}

TEST(EndToEnd, BlockCharactersFollowTheLocale)
{
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    const test::Spawned raw = graflip(dir, {"PIC", "OUT"});
    EXPECT_NE(raw.out.find("Reading PCX file\n\xB0\xB0"), std::string::npos);
    if (test::testing_windows_binary())
        GTEST_SKIP() << "Windows has no locale for this; written to a pipe with no console, the bytes stay raw";
    const test::Spawned utf8 = graflip(dir, {"PIC", "OUT"}, "", {"LC_ALL=C.UTF-8"});
    EXPECT_NE(utf8.out.find("Reading PCX file\n\u2591\u2591"), std::string::npos);
    EXPECT_EQ(utf8.out.find('\xB0'), std::string::npos);
}

TEST(EndToEnd, UTF8NamesShownAsGiven)
{
    // ð is C3 B0: its second byte is also the light shade's code page 437 byte.
    test::TempDir dir;
    test::write_file(dir / "\xC3\xB0.PCX", sunset);
    const test::Spawned utf8 = graflip(dir, {"\xC3\xB0", "\xC3\xB0"}, "", {"LC_ALL=C.UTF-8"});
    EXPECT_NE(utf8.out.find("Files titled \xC3\xB0.SV1, \xC3\xB0.SV2"), std::string::npos) << utf8.out;
    EXPECT_EQ(test::file_size(dir / "\xC3\xB0.SV1"), 33207);
    // Wine turns the arguments of a C locale into other characters.
    if (test::testing_windows_binary()) return;
    const test::Spawned raw = graflip(dir, {"\xC3\xB0", "\xC3\xB0"});
    EXPECT_NE(raw.out.find("Files titled \xC3\xB0.SV1, \xC3\xB0.SV2"), std::string::npos) << raw.out;
}

TEST(EndToEnd, InputLeftNonBlockingIsWaitedFor)
{
    if (test::testing_windows_binary()) GTEST_SKIP() << "descriptor flags are POSIX";
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", sunset);
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        fcntl(keys[0], F_SETFL, fcntl(keys[0], F_GETFL) | O_NONBLOCK);
        dup2(keys[0], STDIN_FILENO);
        close(keys[0]);
        close(keys[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (chdir(dir.path().c_str()) != 0) _exit(127);
        execl(GRAFLIP_BINARY, GRAFLIP_BINARY, "PIC", "OUT", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(keys[0]);
    // The question is asked long before this: a run that took the empty
    // pipe for ended input would be gone without an example program.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    signal(SIGPIPE, SIG_IGN);  // a run already gone has closed its end
    const bool written = write(keys[1], "y", 1) == 1;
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
        const test::Ran expected = [&] {
            const test::InFolder there(expected_dir.path());  // GRAFLIP.BAS goes there, as in a run
            return test::run_with({"IN", "OUT"}, "y");
        }();
        ASSERT_EQ(expected.status, 0);

        test::TempDir dir;
        test::write_file(dir / "IN.PCX", pcx);
        std::vector<std::string> words = test::graflip_command(GRAFLIP_BINARY);
        words.insert(words.end(), {"IN", "OUT"});
        const test::Spawned run = test::spawn(words[0], {words.begin() + 1, words.end()}, dir.path(), "y");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(test::lf_lines(run.out), to_cp437(expected.text));  // run in the C locale
        const auto lines = static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
        const size_t cr_lf = run.out.size() - test::lf_lines(run.out).size();
        EXPECT_EQ(cr_lf, test::testing_windows_binary() ? lines : 0u);

        ASSERT_EQ(test::files_in(dir.path()), test::files_in(expected_dir.path()));
        for (const std::string& name : test::files_in(dir.path())) {
            SCOPED_TRACE(name);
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
    const test::Spawned run = graflip(dir, {"pics.in\\LANDSCAPE.PCX", "out.d\\result.x"}, "y");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(test::file_size(dir / "out.d/result.SV1"), 33207);
    EXPECT_EQ(test::file_size(dir / "out.d/result.plt"), 49);
    EXPECT_NE(test::read_file(dir / "GRAFLIP.BAS").find("BLOAD \"out.d\\result.sv\""), std::string::npos);
}

}  // namespace
}  // namespace graflip
