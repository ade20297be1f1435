// Runs a program as a user would: in a folder, with bytes as its standard
// input (a file), its standard output and standard error captured apart.
//
// The end-to-end tests can run another build of graflip than the one built
// with them: GRAFLIP_TEST_BINARY names it (a graflip.exe, say), and
// GRAFLIP_TEST_RUNNER, when set, the program that runs it (wine64). The
// runner gets the test's environment plus HOME, PATH and every WINE*
// variable of the tests' own.
#pragma once

#include <string>
#include <vector>

namespace graflip::test {

struct Spawned {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
    long peak_kb = 0;  // the program's largest resident set, in KiB (its own rusage, as wait4 gives it)
};

Spawned spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
              const std::string& input = "", const std::vector<std::string>& env = {"LC_ALL=C"});

// The same as another user: the process gives up root for that user and
// group and no other groups before it goes to the folder. The folder and
// the program must be reachable by that user (status 127 when not).
struct User {
    unsigned uid;
    unsigned gid;
};
Spawned spawn_as(const User& user, const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder, const std::string& input = "",
                 const std::vector<std::string>& env = {"LC_ALL=C"});
// The user "nobody" of the system's user list, in its own group.
User nobody();

// The words that run graflip: the runner if one is set, then
// GRAFLIP_TEST_BINARY if set, else built (the binary built with the tests).
std::vector<std::string> graflip_command(const std::string& built);

// Whether GRAFLIP_TEST_BINARY names another build to test.
bool testing_another_binary();
// Whether that build is a Windows one (its name ends in ".exe").
bool testing_windows_binary();

// Console text with each CR LF turned into LF (for comparing a Windows
// program's console output; never used on file contents).
std::string lf_lines(const std::string& text);

}  // namespace graflip::test
