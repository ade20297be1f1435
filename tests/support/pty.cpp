/*
 * Runs a program on a pseudo-terminal, so that a test can type keys, send signals and look at the
 * terminal's modes. Output gathers in out_ only while wait_for() or finish() reads it. With
 * as_a_job, a process in between plays the shell, and pid_ is then that process and not the
 * program. Call finish() last, for the exit status.
 */
#include "support/pty.h"

#include <chrono>
#include <cstring>
#include <sys/resource.h>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace graflip::test {

PtyProgram::PtyProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const termios& modes, bool as_a_job)
{
    termios start = modes;
    pid_ = forkpty(&master_, nullptr, &start, nullptr);
    // The parent leaves here, and so does a failed fork, with pid_ at -1. All below runs in the
    // child, which leaves by _exit() so that nothing of the test's own cleanup runs twice.
    if (pid_ != 0) return;
    if (chdir(folder.c_str()) != 0) _exit(127);
    // A signal that dumps core leaves no core file in the folder.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char lang[] = "LC_ALL=C";
    char* env[] = {lang, nullptr};
    if (!as_a_job) {
        execve(program.c_str(), argv.data(), env);
        _exit(127);
    }
    // The job's parent, as a shell: the job in the foreground, its stops
    // said, its end answered as its own.
    ::signal(SIGTTOU, SIG_IGN);
    const pid_t job = fork();
    if (job == 0) {
        // Both sides set the group, so it exists whichever runs first. SIGTTOU is still ignored
        // here, inherited from the parent, because a background group that takes the terminal
        // would otherwise be stopped.
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        ::signal(SIGTTOU, SIG_DFL);
        execve(program.c_str(), argv.data(), env);
        _exit(127);
    }
    setpgid(job, job);
    for (int status = 0;;) {
        // WUNTRACED makes waitpid() answer for a stop as well as for an end.
        if (waitpid(job, &status, WUNTRACED) < 0) _exit(127);
        if (WIFSTOPPED(status)) {
            if (write(STDOUT_FILENO, stopped_marker, std::strlen(stopped_marker)) < 0) _exit(127);
            continue;
        }
        // An end by signal is reported as shells do: SIGTERM, 15, gives 143.
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
}

PtyProgram::~PtyProgram()
{
    // finish() leaves -1 here, and kill() with -1 would reach every process it may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

namespace {
size_t count(const std::string& in, const std::string& text)
{
    size_t n = 0;
    // Matches do not overlap, and `text` must not be empty, or the search would not advance.
    for (size_t at = 0; (at = in.find(text, at)) != std::string::npos; at += text.size()) ++n;
    return n;
}
}  // namespace

bool PtyProgram::wait_for(const std::string& text, size_t times)
{
    // One deadline covers all the reads together. `times` counts from the program's start, so text
    // that came before this call counts too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count(out_, text) < times) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        out_.append(buf, static_cast<size_t>(n));
    }
    return true;
}

void PtyProgram::type(const std::string& keys)
{
    if (write(master_, keys.data(), keys.size()) < 0) return;
}

void PtyProgram::signal(int sig)
{
    // The terminal's foreground: the program, or its process group.
    const pid_t foreground = tcgetpgrp(master_);
    // A negative number signals the whole group. Without a job the foreground group is pid_
    // itself, and pid_ also serves when the group cannot be asked for.
    kill(foreground > 0 && foreground != pid_ ? -foreground : pid_, sig);
}

termios PtyProgram::modes() const
{
    termios t{};
    tcgetattr(master_, &t);
    return t;
}

void PtyProgram::set_modes(const termios& t)
{
    tcsetattr(master_, TCSANOW, &t);
}

// The marker is text the program is not expected to print, so waiting ends when the output does or
// when ten seconds have passed. The wait for the exit has no time limit.
int PtyProgram::finish()
{
    // Drain what is left, so that the program never blocks on a full terminal.
    while (wait_for("\x01never\x02")) {
    }
    int wstatus = 0;
    wait4(pid_, &wstatus, 0, &usage_);
    // The process is reaped and its number may be used again, so the destructor must not signal
    // it.
    pid_ = -1;
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

}  // namespace graflip::test
