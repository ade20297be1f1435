// Temporary files the process is writing, removed should a signal end it.
//
// While any is tracked, SIGINT, SIGTERM, SIGHUP and SIGQUIT (where their
// handling is the default) remove every tracked file and then end the
// process as the signal would. On Windows nothing is tracked: a console's
// Ctrl-C there ends the process without running anything of it.
#pragma once

#include <string>
#ifndef _WIN32
#include <csignal>
#endif

namespace graflip {

void track_temporary(const std::string& path);
void forget_temporary(const std::string& path);

// While one lives, those signals wait: a step that must not be cut in two
// (putting a set of files in place) finishes first, then the signal ends
// the process.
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
