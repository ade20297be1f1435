// Writes that fail: a file-size limit, or a file on a full device. The run
// ends with error 12 and claims nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

const std::string write_failed = "Error writing output file - the disk may be full\n\n";

// graflip PIC OUT under `ulimit -f blocks` (blocks of 512 or 1024 bytes).
test::Spawned limited(const test::TempDir& dir, int blocks, const std::string& keys = "")
{
    // Another build run by a runner (graflip.exe under Wine) cannot ignore
    // SIGXFSZ itself, as Windows has no such signal: the shell ignores it
    // for the runner, so that past the limit its write fails as on a full disk.
    const std::string ignore = test::testing_another_binary() ? "trap '' XFSZ && " : "";
    std::vector<std::string> script = {
        "-c", ignore + "ulimit -f " + std::to_string(blocks) + " && exec \"$@\" PIC OUT", "sh"};
    for (const std::string& word : test::graflip_command(GRAFLIP_BINARY)) script.push_back(word);
    test::Spawned run = test::spawn("/bin/sh", script, dir.path(), keys);
    if (test::testing_windows_binary()) run.out = test::lf_lines(run.out);
    return run;
}

// graflip PIC OUT as it is.
test::Spawned full_device_run(const test::TempDir& dir, const std::string& keys)
{
    std::vector<std::string> words = test::graflip_command(GRAFLIP_BINARY);
    words.insert(words.end(), {"PIC", "OUT"});
    test::Spawned run = test::spawn(words[0], {words.begin() + 1, words.end()}, dir.path(), keys);
    if (test::testing_windows_binary()) run.out = test::lf_lines(run.out);
    return run;
}

bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FullDisk, EachFileThatCannotBeWritten)
{
    const std::string c16 = test::read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx");
    const std::string c256 = test::read_file(GRAFLIP_FIXTURES "/c256-320x200-im.pcx");
    const struct {
        const char* what;
        const std::string& picture;
        int blocks;           // a file-size limit, or
        const char* to_full;  // a file that is /dev/full
        const char* keys;
        const char* printed_before;  // the last line before the message
    } cases[] = {
        {"palette file", c16, 0, nullptr, "", "Building palette file\n"},
        {"plane file", c16, 1, nullptr, "", "Reading PCX file\n"},
        {"256-colour image file", c256, 2, nullptr, "", "Reading PCX file\n"},
        {"plane file on a full device", c16, -1, "OUT.SV3", "", "Reading PCX file\n"},
        {"GRAFLIP.BAS", c16, -1, "GRAFLIP.BAS", "y", "OUT.PLT?\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "PIC.PCX", c.picture);
        if (c.to_full) {
            ASSERT_EQ(symlink("/dev/full", (dir / c.to_full).c_str()), 0);
        }
        const test::Spawned run = c.blocks >= 0
                                      ? limited(dir, c.blocks, c.keys)
                                      : full_device_run(dir, c.keys);
        EXPECT_EQ(run.status, 12);
        EXPECT_TRUE(ends_with(run.out, write_failed)) << run.out;
        // Nothing but progress marks between the last line and the message.
        const size_t before = run.out.rfind(c.printed_before);
        ASSERT_NE(before, std::string::npos) << run.out;
        const size_t marks_from = before + std::string(c.printed_before).size();
        const std::string between = run.out.substr(marks_from, run.out.size() - marks_from - write_failed.size());
        EXPECT_EQ(between.find_first_not_of('\xB0'), std::string::npos) << between;
        EXPECT_EQ(run.out.find("created!!"), std::string::npos);
    }
}

}  // namespace
}  // namespace graflip
