// Temporary files the process is writing, removed should it be ended from
// outside while they exist.
//
// On POSIX, while any is tracked, SIGINT, SIGTERM, SIGHUP and SIGQUIT (where
// their handling is the default) remove every tracked file and then end the
// process as the signal would. On Windows a console control handler does the
// same for Ctrl-C, Ctrl-Break, the window being closed, logoff and shutdown,
// before the system ends the process.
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
