// Temporary files the process is writing, removed should a signal end it.
//
// While any is tracked, SIGINT, SIGTERM, SIGHUP and SIGQUIT (where their
// handling is the default) remove every tracked file and then end the
// process as the signal would. On Windows nothing is tracked: a console's
// Ctrl-C there ends the process without running anything of it.
#pragma once

#include <string>

namespace graflip {

void track_temporary(const std::string& path);
void forget_temporary(const std::string& path);

}  // namespace graflip
