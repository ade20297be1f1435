// A program on a pseudo-terminal, as on a user's screen: its keys typed,
// its output read, the terminal's modes looked at from outside.
#pragma once

#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vector>

namespace graflip::test {

class PtyProgram {
public:
    // The terminal starts in `modes`. as_a_job: the program runs as a job
    // control shell runs it, in a process group of its own in the
    // foreground, under a parent in the same session that says when it
    // stops (stopped_marker on the terminal); otherwise it leads a
    // session of its own.
    PtyProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
               const termios& modes, bool as_a_job = false);
    ~PtyProgram();

    // Reads until `text` has appeared in the output (or 10 s have passed).
    bool wait_for(const std::string& text) { return wait_for(text, 1); }
    // Reads until `text` has appeared `times` times.
    bool wait_for(const std::string& text, size_t times);
    void type(const std::string& keys);
    // To the program (a job: its process group).
    void signal(int sig);
    termios modes() const;
    void set_modes(const termios& t);
    // Waits for the end; the status is the exit status, or 128 + signal.
    int finish();

    const std::string& output() const { return out_; }
    const rusage& usage() const { return usage_; }

    // What the parent of a job puts on the terminal when the job stops.
    static constexpr const char* stopped_marker = "\x01stopped\x02";

private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::string out_;
    rusage usage_{};
};

}  // namespace graflip::test
