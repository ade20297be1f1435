/*
 * Starts a program in a child process and collects its two outputs, its status and its memory use.
 * spawn and spawn_as both end in run, which puts the input in a scratch file, forks, reads both
 * pipes until they close and only then waits for the child. The environment variables that choose
 * the binary and its runner are looked up at each call, so nothing is kept between calls.
 */
#include "support/spawn.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

extern char** environ;

namespace graflip::test {

namespace {

std::string from_environment(const char* name)
{
    // A variable that is not set and one set to nothing both give the empty string.
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool named_in(const std::vector<std::string>& env, const char* entry)
{
    // The comparison takes in the "=", so an entry HOME=/root is matched by HOME=/tmp but not by
    // HOMEDIR=/tmp.
    const size_t name_end = std::strcspn(entry, "=");
    for (const std::string& e : env)
        if (e.compare(0, name_end + 1, entry, name_end + 1) == 0) return true;
    return false;
}

// What the runner needs of the tests' own environment to work at all.
bool runner_needs(const char* entry)
{
    return std::strncmp(entry, "WINE", 4) == 0 || std::strncmp(entry, "HOME=", 5) == 0 ||
           std::strncmp(entry, "PATH=", 5) == 0;
}

}  // namespace

std::vector<std::string> graflip_command(const std::string& built)
{
    std::vector<std::string> words;
    if (const std::string runner = from_environment("GRAFLIP_TEST_RUNNER"); !runner.empty())
        words.push_back(runner);
    const std::string other = from_environment("GRAFLIP_TEST_BINARY");
    words.push_back(other.empty() ? built : other);
    return words;
}

bool testing_another_binary()
{
    return !from_environment("GRAFLIP_TEST_BINARY").empty();
}

bool testing_windows_binary()
{
    const std::string other = from_environment("GRAFLIP_TEST_BINARY");
    // The size is checked first because size() - 4 would wrap round for a shorter name. The case
    // counts: ".EXE" does not match.
    return other.size() >= 4 && other.compare(other.size() - 4, 4, ".exe") == 0;
}

std::string lf_lines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Only a CR directly before an LF is dropped: a lone CR stays, and CR CR LF becomes CR LF.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

namespace {

Spawned run(const User* as, const std::string& program, const std::vector<std::string>& args,
            const std::string& folder, const std::string& input, const std::vector<std::string>& env)
{
    // Lives until run returns in the parent. The child leaves by execve or _exit, neither of which
    // runs destructors, so it cannot remove the folder early.
    TempDir scratch;
    const std::string input_file = scratch / "stdin";
    write_file(input_file, input);

    // Pipes, not files: a file-size limit on the program must not reach them.
    int out[2], err[2];
    if (pipe(out) != 0) return {};
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Opened before the change of user, since mkdtemp gives the scratch folder to its owner
        // alone.
        const int in = open(input_file.c_str(), O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        // The order matters: setuid comes last because it gives up the root rights that setgroups
        // and setgid need. A failure here ends with 126, one to enter the folder or start the
        // program with 127.
        if (as && (setgroups(0, nullptr) != 0 || setgid(as->gid) != 0 || setuid(as->uid) != 0)) _exit(126);
        if (chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        // Added only where env does not name the variable itself, so the test's own value wins.
        // Without a runner the program gets env and nothing else.
        if (!from_environment("GRAFLIP_TEST_RUNNER").empty())
            for (char** e = environ; *e; ++e)
                if (runner_needs(*e) && !named_in(env, *e)) envp.push_back(*e);
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // The parent must let go of its write ends, or read would never report the end of the output.
    close(out[1]);
    close(err[1]);
    Spawned result;
    // Both read as they come, so that neither pipe fills while the other waits.
    pollfd ends[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    for (int open_ends = 2; open_ends > 0;) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A revents other than 0 may also be a hang-up without data; read then returns 0 and
            // the end is closed below.
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = read(ends[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(ends[i].fd);
                // poll passes over a negative descriptor, so the other pipe can be read on alone.
                ends[i].fd = -1;
                --open_ends;
            }
        }
    }
    // Closes what is left open when poll itself failed; after a normal end both are already -1.
    for (const pollfd& end : ends)
        if (end.fd >= 0) close(end.fd);
    int wstatus = 0;
    rusage usage{};
    // Waiting comes after the reading: a child blocked on a full pipe would never end. wait4 gives
    // the usage of this child and not of earlier ones.
    wait4(pid, &wstatus, 0, &usage);
    result.peak_kb = usage.ru_maxrss;
    // An exit with 3 gives 3; an end by signal 9 gives 137.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return result;
}

}  // namespace

Spawned spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
              const std::string& input, const std::vector<std::string>& env)
{
    return run(nullptr, program, args, folder, input, env);
}

Spawned spawn_as(const User& user, const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder, const std::string& input, const std::vector<std::string>& env)
{
    return run(&user, program, args, folder, input, env);
}

User nobody()
{
    const passwd* pw = getpwnam("nobody");
    // 65534 stands in for both numbers when the user list has no such name.
    return pw ? User{pw->pw_uid, pw->pw_gid} : User{65534, 65534};
}

}  // namespace graflip::test
