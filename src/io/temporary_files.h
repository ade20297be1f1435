// The one owner of the signals that end a process from outside, and of the
// temporary files it must not leave behind.
//
// On POSIX, while any temporary file is tracked or a cleanup is set, the
// signals that end a process from outside (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF and SIGXCPU, where their
// handling is the default) run the cleanup (the console's key wait puts the
// terminal back so), remove every tracked file, and then end the process as
// the signal would. On Windows a console control handler does the same for
// Ctrl-C, Ctrl-Break, the window being closed, logoff and shutdown, before
// the system ends the process (Ctrl-C and Ctrl-Break with the status
// 0xC000013A that Windows gives a program they end); temporary files are
// opened there so that they can be removed while open. The handler is set
// when the program starts, and stays.
//
// SIGPIPE is no ending signal here: every program ignores it (entry_point),
// so that a closed pipe is an output that cannot be written, reported as
// such, and not a death that leaves temporary files.
#pragma once

#include <string>
#ifndef _WIN32
#include <csignal>
#endif

namespace graflip {

// False when the path cannot be tracked (too long, or too many files at
// once): the caller must not go on writing it.
bool track_temporary(const std::string& path);
void forget_temporary(const std::string& path);

// On Windows, sets the console control handler at once, so that a Ctrl-C
// before the first file ends the process with its status too; called by
// the programs' entry point. Nothing elsewhere.
void watch_ending_events();

// What an ending signal does first, before the files are removed: a
// function that is safe in a signal handler (on Windows, in the control
// handler's thread), or nullptr for nothing. One at a time.
void set_ending_cleanup(void (*cleanup)());

// While one lives, those signals and events wait: a step that must not be
// cut in two (putting a set of files in place) finishes first, then the
// process ends.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld();

#ifndef _WIN32
private:
    sigset_t old_mask_;  // the process's signal mask before
#endif
};

}  // namespace graflip
