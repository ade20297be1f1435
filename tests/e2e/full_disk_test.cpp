// Writes that fail for real, end to end: past a file-size limit, on a small
// tmpfs that fills up, in a folder the user may not write in, and in a
// shared folder where the user may not move another user's file aside.
// Each run starts in a folder holding an earlier good run's files, and
// ends with its error, every earlier file as it was and nothing else left.
//
// The tmpfs and the other user need root, which CI has: there the run
// mounts its own tmpfs, and runs graflip as the user nobody (root writes
// anywhere). Without root they are skipped.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

const std::string write_failed = "Error writing output file - the disk may be full\n\n";
const std::string c16 = test::read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx");
const std::string c256 = test::read_file(GRAFLIP_FIXTURES "/c256-320x200-im.pcx");

// What the console shows up to the end of decoding c16 or c256, in the C
// locale: 112000 or 64000 bytes, a mark each 3072.
const std::string decoded_16 =
    "Building palette file\n\nBuilding BSAVE files\n\nReading PCX file\n" + std::string(36, '\xB0') + "\n";
const std::string decoded_256 =
    "Building palette file\n\nBuilding BSAVE file\n\nReading PCX file\n" + std::string(20, '\xB0') + "\n";

// The line on standard error for a write that failed for this reason.
// Wine's msvcrt turns a full disk and a file-size limit alike into EINVAL,
// so a Windows build run there says that instead.
std::string write_error(const std::string& file, const std::string& reason)
{
    return "graflip: " + file + ": cannot write: " + (test::testing_windows_binary() ? "Invalid argument" : reason) +
           "; no file was replaced\n";
}

test::Spawned cleaned(test::Spawned run)
{
    if (test::testing_windows_binary()) {
        run.out = test::lf_lines(run.out);
        run.err = test::lf_lines(run.err);
    }
    return run;
}

// graflip with these arguments in folder, as built or as GRAFLIP_TEST_BINARY.
test::Spawned graflip(const std::string& folder, const std::vector<std::string>& args, const std::string& keys = "")
{
    std::vector<std::string> words = test::graflip_command(GRAFLIP_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    return cleaned(test::spawn(words[0], {words.begin() + 1, words.end()}, folder, keys));
}

// The folder as a run finds it: an earlier run, of another picture of the
// same kind, answered "y"; then PIC.PCX, the picture to convert.
void lay_out(const std::string& folder, const std::string& picture)
{
    const std::string earlier = picture == c16 ? "/c16-640x480.pcx" : "/c256-319x200-im.pcx";
    test::write_file(folder + "/EARLIER.PCX", test::read_file(GRAFLIP_FIXTURES + earlier));
    ASSERT_EQ(graflip(folder, {"EARLIER", "OUT"}, "y").status, 0);
    test::write_file(folder + "/PIC.PCX", picture);
}

TEST(FullDisk, AFileSizeLimitAtEachFile)
{
    // Another build run by a runner (graflip.exe under Wine) cannot ignore
    // SIGXFSZ itself, as Windows has no such signal: the shell ignores it
    // for the runner, so that past the limit its write fails as on a full disk.
    const std::string ignore = test::testing_another_binary() ? "trap '' XFSZ && " : "";
    const struct {
        const char* what;
        const std::string& picture;
        int blocks;  // of 512 bytes
        std::string shown;
        const char* file;
    } cases[] = {
        // The palette file is written before the picture is read.
        {"palette file", c16, 0, "Building palette file\n", "OUT.plt"},
        {"plane file", c16, 1, decoded_16, "OUT.SV1"},
        {"256-colour image file", c256, 2, decoded_256, "OUT.BSV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        lay_out(dir.path(), c.picture);
        const test::FolderState before = test::folder_state(dir.path());
        std::vector<std::string> script = {
            "-c", ignore + "ulimit -f " + std::to_string(c.blocks) + " && exec \"$@\" PIC OUT", "sh"};
        for (const std::string& word : test::graflip_command(GRAFLIP_BINARY)) script.push_back(word);
        const test::Spawned run = cleaned(test::spawn("/bin/sh", script, dir.path()));
        EXPECT_EQ(run.status, 12);
        EXPECT_EQ(run.out, c.shown + write_failed);
        EXPECT_EQ(run.err, write_error(c.file, "File too large"));
        EXPECT_EQ(test::changes(before, test::folder_state(dir.path())), "");
    }
}

// A tmpfs of its own at a folder, unmounted when it goes.
class Tmpfs {
public:
    explicit Tmpfs(const std::string& at) : at_(at)
    {
        std::filesystem::create_directory(at_);
        mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~Tmpfs()
    {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Makes it as large as what it holds and `pages` more.
    bool leave_free(unsigned long pages)
    {
        struct statvfs st {};
        if (statvfs(at_.c_str(), &st) != 0) return false;
        const unsigned long used = st.f_blocks - st.f_bfree;
        const std::string size = "size=" + std::to_string((used + pages) * st.f_frsize);
        return mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT, size.c_str()) == 0;
    }

private:
    std::string at_;
    bool mounted_ = false;
};

TEST(FullDisk, ASmallTmpfsFillsUpAtAnImageFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    // Pages of 4 KB: a palette file takes one, a plane file of 33207 bytes
    // nine, a .BSV of 64007 sixteen; the run's files are written in turn.
    const struct {
        const char* what;
        const std::string& picture;
        unsigned long free_pages;
        std::string shown;
        const char* file;
    } cases[] = {
        {"at the second plane file", c16, 1 + 9 + 4, decoded_16, "OUT.SV2"},
        {"at the 256-colour image file", c256, 1 + 8, decoded_256, "OUT.BSV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Tmpfs disk(dir / "disk");
        ASSERT_TRUE(disk.mounted()) << "mount -t tmpfs: " << std::strerror(errno);
        lay_out(dir / "disk", c.picture);
        ASSERT_TRUE(disk.leave_free(c.free_pages)) << std::strerror(errno);
        const test::FolderState before = test::folder_state(dir / "disk");
        const test::Spawned run = graflip(dir / "disk", {"PIC", "OUT"});
        EXPECT_EQ(run.status, 12);
        EXPECT_EQ(run.out, c.shown + write_failed);
        EXPECT_EQ(run.err, write_error(c.file, "No space left on device"));
        EXPECT_EQ(test::changes(before, test::folder_state(dir / "disk")), "");
    }
}

// The user nobody, in folders of its own making; root's runs lay them out.
class AsAnotherUser : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0) GTEST_SKIP() << "running graflip as another user needs root";
        if (test::testing_another_binary())
            GTEST_SKIP() << "a runner (Wine) keeps its prefix for the user who made it, not for nobody";
        // Its own copy of graflip, in a folder that nobody can reach.
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        std::filesystem::copy_file(GRAFLIP_BINARY, program);
        ASSERT_EQ(chmod(program.c_str(), 0755), 0);
        std::filesystem::create_directory(folder);
        lay_out(folder, c16);
    }

    test::Spawned run_as_nobody()
    {
        return test::spawn_as(test::nobody(), program, {"PIC", "OUT"}, folder);
    }

    test::TempDir dir;
    const std::string program = dir / "graflip";
    const std::string folder = dir / "pictures";
};

TEST_F(AsAnotherUser, AFolderThatMayNotBeWrittenIn)
{
    // The earlier files may be written, the folder not: no file can be made
    // beside them.
    for (const std::string& name : test::files_in(folder)) chmod((folder + "/" + name).c_str(), 0666);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const test::FolderState before = test::folder_state(folder);
    const test::Spawned run = run_as_nobody();
    EXPECT_EQ(run.status, 10);
    EXPECT_EQ(run.out, "Building palette file\nCouldn't open palette file for writing\n\n");
    EXPECT_EQ(run.err, "graflip: OUT.plt: cannot create: Permission denied\n");
    EXPECT_EQ(test::changes(before, test::folder_state(folder)), "");
}

TEST_F(AsAnotherUser, AnEarlierFileThatMayNotBeWritten)
{
    // The folder may be written in, but the earlier palette file not: the
    // user protected it, and it is not replaced.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const test::FolderState before = test::folder_state(folder);
    const test::Spawned run = run_as_nobody();
    EXPECT_EQ(run.status, 10);
    EXPECT_EQ(run.out, "Building palette file\nCouldn't open palette file for writing\n\n");
    EXPECT_EQ(run.err, "graflip: OUT.plt: cannot create: Permission denied\n");
    EXPECT_EQ(test::changes(before, test::folder_state(folder)), "");
}

TEST_F(AsAnotherUser, AnotherUsersFileInASharedFolder)
{
    // A shared folder (sticky, as /tmp is): a user may replace only a file
    // of its own, and could not take back a second name given to another's.
    // The palette file is nobody's, the plane files are root's though
    // nobody may write them: the first plane file is refused before
    // anything is written, and nothing is left behind.
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    for (const std::string& name : test::files_in(folder)) chmod((folder + "/" + name).c_str(), 0666);
    const test::User user = test::nobody();
    ASSERT_EQ(chown((folder + "/OUT.plt").c_str(), user.uid, user.gid), 0);
    const test::FolderState before = test::folder_state(folder);
    const test::Spawned run = run_as_nobody();
    EXPECT_EQ(run.status, 9);
    EXPECT_EQ(run.out, "Building palette file\nCouldn't open BSV file for writing");
    EXPECT_EQ(run.err, "graflip: OUT.SV1: cannot create: it is another user's, in a folder where only a file's "
                       "owner may replace it\n");
    EXPECT_EQ(test::changes(before, test::folder_state(folder)), "");
}

}  // namespace
}  // namespace graflip
