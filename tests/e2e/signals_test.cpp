// Signals and a closed standard output while a run has temporary files:
// graflip stopped at a known step (support/paused_graflip.cpp), then ended
// from outside, or its output's reader gone. The folder is as before, or
// holds the whole new set; never a temporary file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "earlier_run.h"
#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

struct Paused {
    pid_t pid = -1;
    int go = -1;      // a byte here lets it go on
    int paused = -1;  // it writes a byte here when it stops
    int out = -1;     // its standard output
    int err = -1;     // its standard error
    std::string said{};  // what it wrote there, once it has ended
};

// graflip PIC OUT in folder, stopped at `at` (write or rename).
Paused start_paused(const std::string& folder, const char* at)
{
    int go[2], paused[2], out[2], err[2];
    if (pipe(go) != 0 || pipe(paused) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        // Out of the way of descriptors 3 and 4 first.
        const int go_read = fcntl(go[0], F_DUPFD, 10), paused_write = fcntl(paused[1], F_DUPFD, 10);
        if (in < 0 || go_read < 0 || paused_write < 0 || dup2(in, 0) < 0 || dup2(out[1], 1) < 0 ||
            dup2(err[1], 2) < 0 || dup2(go_read, 3) < 0 || dup2(paused_write, 4) < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        for (int fd = 5; fd < 64; ++fd) close(fd);
        // A signal that dumps core leaves no core file in the folder.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        setenv("GRAFLIP_TEST_PAUSE", at, 1);
        setenv("LC_ALL", "C", 1);
        execl(GRAFLIP_PAUSED_BINARY, "graflip", "PIC", "OUT", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(go[0]);
    close(paused[1]);
    close(out[1]);
    close(err[1]);
    return {pid, go[1], paused[0], out[0], err[0]};
}

bool wait_for_pause(const Paused& p)
{
    char c = 0;
    return read(p.paused, &c, 1) == 1;
}

std::string read_all(int fd)
{
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    return text;
}

// Lets it go on (or end), and answers its exit status, 128 + a signal;
// what it said on standard error is kept in p.said.
int finish(Paused& p)
{
    close(p.go);
    p.said = read_all(p.err);
    int status = 0;
    waitpid(p.pid, &status, 0);
    close(p.paused);
    if (p.out >= 0) close(p.out);
    close(p.err);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

class Stopped : public testing::Test {
protected:
    void SetUp() override
    {
        if (test::testing_another_binary()) GTEST_SKIP() << "the stopping build is this platform's own graflip";
        test::lay_out_earlier_run(dir.path(), "n");
        before = test::folder_state(dir.path());
        converted = test::converted_over_earlier_run("n");
    }

    test::TempDir dir;
    test::FolderState before, converted;
};

TEST_F(Stopped, AnEndingSignalWhileFilesAreWrittenLeavesTheFolderAsItWas)
{
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU}) {
        SCOPED_TRACE(strsignal(sig));
        Paused p = start_paused(dir.path(), "write");
        ASSERT_TRUE(wait_for_pause(p));
        ASSERT_GE(test::files_in(dir.path()).size(), before.size() + 1);  // its palette file, under a new name
        kill(p.pid, sig);
        EXPECT_EQ(finish(p), 128 + sig);
        EXPECT_EQ(test::changes(before, test::folder_state(dir.path())), "");
    }
}

TEST_F(Stopped, ASecondRunOnTheSameNameIsRefusedWhileTheFirstWrites)
{
    Paused p = start_paused(dir.path(), "write");
    ASSERT_TRUE(wait_for_pause(p));
    const test::FolderState meanwhile = test::folder_state(dir.path());
    const test::Spawned second = test::spawn(GRAFLIP_BINARY, {"PIC", "OUT"}, dir.path());
    EXPECT_EQ(second.status, 10);
    EXPECT_EQ(second.err, "graflip: OUT.plt: cannot create: another run is writing it now; no file was replaced\n");
    EXPECT_EQ(test::changes(meanwhile, test::folder_state(dir.path())), "");
    // Another name in the same folder is no other run's.
    const test::Spawned other = test::spawn(GRAFLIP_BINARY, {"PIC", "OTHER"}, dir.path());
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(finish(p), 0);
    for (const char* made : {"OTHER.plt", "OTHER.SV1", "OTHER.SV2", "OTHER.SV3", "OTHER.SV4"})
        std::filesystem::remove(dir / made);
    EXPECT_EQ(test::changes(converted, test::folder_state(dir.path())), "");
}

TEST_F(Stopped, AnEndingSignalWhileTheSetGoesInPlaceWaitsForTheWholeSet)
{
    Paused p = start_paused(dir.path(), "rename");
    ASSERT_TRUE(wait_for_pause(p));
    kill(p.pid, SIGTERM);
    EXPECT_EQ(finish(p), 128 + SIGTERM);
    EXPECT_EQ(test::changes(converted, test::folder_state(dir.path())), "");
}

TEST_F(Stopped, AClosedStandardOutputEndsTheRunAndSaysWhatItLeft)
{
    // The reader of its output goes away while it works: the run ends as on
    // a full disk, with its line on standard error. Before the set goes in
    // place nothing is replaced; once it is, the files stay and the
    // question is not asked.
    struct Case {
        const char* at;
        const char* says;
        bool replaced;
    };
    for (const Case& c : {Case{"write", "no file was replaced", false},
                          Case{"rename", "the files are in place, GRAFLIP.BAS was not written", true}}) {
        SCOPED_TRACE(c.at);
        Paused p = start_paused(dir.path(), c.at);
        ASSERT_TRUE(wait_for_pause(p));
        close(p.out);
        p.out = -1;
        const int status = finish(p);
        ASSERT_LT(status, 128) << "ended by signal " << status - 128;
        EXPECT_EQ(status, 12);
        EXPECT_EQ(p.said, std::string("graflip: standard output: cannot write: Broken pipe; ") + c.says + "\n");
        EXPECT_EQ(test::changes(c.replaced ? converted : before, test::folder_state(dir.path())), "");
    }
}

}  // namespace
}  // namespace graflip
