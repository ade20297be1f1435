// Keys on a real terminal: a pseudo-terminal, typed into from outside.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <pty.h>
#include <thread>
#include <unistd.h>

#include "earlier_run.h"
#include "support/pty.h"
#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

// A terminal's modes as a shell leaves them, with an erase key of our own
// so that a reset to some default would show.
termios user_modes()
{
    int master = -1, slave = -1;
    termios t{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(slave, &t);
        close(master);
        close(slave);
    }
    t.c_lflag |= ECHO | ICANON | ISIG;
    t.c_cc[VERASE] = 0x08;
    t.c_cc[VMIN] = 1;
    return t;
}

bool same_modes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Waits (bounded) until the program has put the terminal into its key mode.
bool in_key_mode(const test::PtyProgram& p)
{
    for (int i = 0; i < 200; ++i) {
        const termios t = p.modes();
        if (!(t.c_lflag & (ECHO | ICANON | ISIG))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class OnATerminal : public testing::Test {
protected:
    void SetUp() override
    {
        if (test::testing_another_binary())
            GTEST_SKIP() << "a pseudo-terminal is a POSIX terminal; another build (say graflip.exe under Wine) "
                            "gets no console from it to test";
        test::write_file(dir / "PIC.PCX", test::read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx"));
    }

    test::PtyProgram start(const std::vector<std::string>& args, bool as_a_job = false)
    {
        return test::PtyProgram(GRAFLIP_BINARY, args, dir.path(), modes, as_a_job);
    }

    test::TempDir dir;
    const termios modes = user_modes();
};

TEST_F(OnATerminal, QuestionTakesOneKeyWithoutEchoAndSwallowsCtrlC)
{
    test::PtyProgram p = start({"PIC", "OUT"});
    ASSERT_TRUE(p.wait_for("OUT.PLT?"));
    ASSERT_TRUE(in_key_mode(p));
    const size_t asked = p.output().size();
    p.type("q\x03");
    p.type("y");
    EXPECT_EQ(p.finish(), 0);
    const std::string after = p.output().substr(asked);
    EXPECT_EQ(after.find('q'), std::string::npos) << after;
    EXPECT_EQ(after.find("^C"), std::string::npos) << after;
    EXPECT_NE(after.find("GRAFLIP.BAS created!!"), std::string::npos) << after;
    EXPECT_TRUE(test::file_exists(dir / "GRAFLIP.BAS"));
    EXPECT_TRUE(same_modes(p.modes(), modes));
}

TEST_F(OnATerminal, HelpPagesEachTakeOneKey)
{
    test::PtyProgram p = start({"-h"});
    for (size_t page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(p.wait_for("<MORE>", page));
        ASSERT_TRUE(in_key_mode(p));
        p.type("\x01");
    }
    EXPECT_EQ(p.finish(), 0);
    EXPECT_EQ(p.output().find("^A"), std::string::npos);
    EXPECT_TRUE(same_modes(p.modes(), modes));
}

TEST_F(OnATerminal, WaitingForAKeyUsesAlmostNoProcessor)
{
    test::PtyProgram p = start({"-h"});
    ASSERT_TRUE(p.wait_for("<MORE>"));
    ASSERT_TRUE(in_key_mode(p));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    p.type("abcd");
    EXPECT_EQ(p.finish(), 0);
    const double cpu = static_cast<double>(p.usage().ru_utime.tv_sec + p.usage().ru_stime.tv_sec) +
                       static_cast<double>(p.usage().ru_utime.tv_usec + p.usage().ru_stime.tv_usec) / 1e6;
    EXPECT_LT(cpu, 0.2);
}

TEST_F(OnATerminal, SignalsDuringAWaitLeaveTheTerminalAsItWas)
{
    // At the question the new set is in place and GRAFLIP.BAS not begun: a
    // signal puts the terminal back and leaves the new set and the earlier
    // GRAFLIP.BAS. (A signal while files are written: signals_test.cpp.)
    // The earlier run answered "y": there is an earlier GRAFLIP.BAS.
    test::lay_out_earlier_run(dir.path(), "y");
    const test::FolderState converted = test::converted_over_earlier_run("y");
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU}) {
        SCOPED_TRACE(strsignal(sig));
        test::PtyProgram p = start({"PIC", "OUT"});
        ASSERT_TRUE(p.wait_for("OUT.PLT?"));
        ASSERT_TRUE(in_key_mode(p));
        p.signal(sig);
        EXPECT_EQ(p.finish(), 128 + sig);
        EXPECT_TRUE(same_modes(p.modes(), modes));
        EXPECT_EQ(test::changes(converted, test::folder_state(dir.path())), "");
    }
}

TEST_F(OnATerminal, SignalDuringAHelpPauseLeavesTheTerminalAsItWas)
{
    test::PtyProgram p = start({"-h"});
    ASSERT_TRUE(p.wait_for("<MORE>"));
    ASSERT_TRUE(in_key_mode(p));
    p.signal(SIGTERM);
    EXPECT_EQ(p.finish(), 128 + SIGTERM);
    EXPECT_TRUE(same_modes(p.modes(), modes));
}

TEST_F(OnATerminal, AStopAtTheQuestionLeavesTheTerminalInItsOwnModeUntilItGoesOn)
{
    // As a shell runs it, so that a stop stops it.
    test::PtyProgram p = start({"PIC", "OUT"}, true);
    ASSERT_TRUE(p.wait_for("OUT.PLT?"));
    ASSERT_TRUE(in_key_mode(p));
    p.signal(SIGTSTP);
    ASSERT_TRUE(p.wait_for(test::PtyProgram::stopped_marker));
    EXPECT_TRUE(same_modes(p.modes(), modes));
    p.signal(SIGCONT);
    EXPECT_TRUE(in_key_mode(p));
    p.type("n");
    EXPECT_EQ(p.finish(), 0);
    EXPECT_TRUE(same_modes(p.modes(), modes));
}

TEST_F(OnATerminal, ContinuingAfterAStopPutsTheKeyModeBack)
{
    test::PtyProgram p = start({"PIC", "OUT"});
    ASSERT_TRUE(p.wait_for("OUT.PLT?"));
    ASSERT_TRUE(in_key_mode(p));
    // What a shell does to the terminal while the program is stopped.
    p.signal(SIGSTOP);
    const termios shell = modes;
    p.set_modes(shell);
    p.signal(SIGCONT);
    EXPECT_TRUE(in_key_mode(p));
    p.type("n");
    EXPECT_EQ(p.finish(), 0);
    EXPECT_TRUE(same_modes(p.modes(), modes));
}

}  // namespace
}  // namespace graflip
