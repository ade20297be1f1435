#include "console/posix_console.h"

#include "console/text.h"
#include "io/temporary_files.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace graflip {

namespace {

// The terminal's own mode and the mode of a wait, for the signal handlers.
struct termios own_mode;
struct termios wait_mode;
volatile sig_atomic_t waiting = 0;

// Run by the one handler of the ending signals (io/temporary_files.h)
// before it removes the temporary files and ends the process.
void put_terminal_back()
{
    if (waiting) tcsetattr(STDIN_FILENO, TCSANOW, &own_mode);
}

void on_continue(int)
{
    if (waiting) tcsetattr(STDIN_FILENO, TCSANOW, &wait_mode);
}

void on_stop(int);

void catch_stop()
{
    struct sigaction handler {};
    sigemptyset(&handler.sa_mask);
    handler.sa_handler = on_stop;
    sigaction(SIGTSTP, &handler, nullptr);
}

// A stop while waiting (SIGTSTP: the key wait reads ^Z as a key, so it
// comes from outside) leaves the terminal in its own mode while stopped;
// once the process goes on (or the stop was refused, as for a process
// group no shell watches), the wait's mode is back.
void on_stop(int)
{
    const int saved = errno;
    if (waiting) tcsetattr(STDIN_FILENO, TCSANOW, &own_mode);
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    // Here once continued.
    catch_stop();
    if (waiting) tcsetattr(STDIN_FILENO, TCSANOW, &wait_mode);
    errno = saved;
}

// Reads one byte from standard input, retrying after a signal. Input left
// non-blocking by whoever opened it is waited for, not taken as ended.
int read_byte()
{
    unsigned char c = 0;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return Console::end_of_input;
    }
}

// One key from a terminal, in the wait's mode, the terminal's own mode put
// back whichever way the wait ends.
int read_terminal_key()
{
    set_ending_cleanup(put_terminal_back);
    struct sigaction previous_continue {}, previous_stop {};
    struct sigaction handler {};
    sigemptyset(&handler.sa_mask);
    handler.sa_handler = on_continue;
    sigaction(SIGCONT, &handler, &previous_continue);
    sigaction(SIGTSTP, nullptr, &previous_stop);
    // A stop the caller chose to ignore or handle stays so.
    const bool stops = previous_stop.sa_handler == SIG_DFL;
    if (stops) catch_stop();

    wait_mode = own_mode;
    wait_mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    wait_mode.c_cc[VMIN] = 1;
    wait_mode.c_cc[VTIME] = 0;
    waiting = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &wait_mode);

    const int key = read_byte();

    tcsetattr(STDIN_FILENO, TCSANOW, &own_mode);
    waiting = 0;
    set_ending_cleanup(nullptr);
    if (stops) sigaction(SIGTSTP, &previous_stop, nullptr);
    sigaction(SIGCONT, &previous_continue, nullptr);
    return key;
}

}  // namespace

bool PosixConsole::locale_is_utf8()
{
    if (!setlocale(LC_CTYPE, "")) return false;
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

PosixConsole::PosixConsole()
    : utf8_(locale_is_utf8()), out_is_terminal_(isatty(STDOUT_FILENO) == 1)
{
    if (out_is_terminal_) setvbuf(stdout, nullptr, _IONBF, 0);
}

PosixConsole::~PosixConsole()
{
    std::string why;
    finish(why);
}

void PosixConsole::flush()
{
    if (std::fflush(stdout) != 0 && write_error_ == 0) write_error_ = errno;
}

std::string PosixConsole::output_fault()
{
    flush();
    if (write_error_ == 0 && !std::ferror(stdout)) return {};
    return std::strerror(write_error_ != 0 ? write_error_ : EIO);
}

bool PosixConsole::finish(std::string& why)
{
    if (finished_) return true;
    finished_ = true;
    // On a terminal the shell's prompt gets a line of its own.
    if (out_is_terminal_ && last_ != '\n') std::fputc('\n', stdout);
    flush();
    if (write_error_ == 0 && !std::ferror(stdout)) return true;
    why = std::strerror(write_error_ != 0 ? write_error_ : errno);
    return false;
}

void PosixConsole::print(std::string_view text)
{
    if (text.empty()) return;
    last_ = text.back();
    const std::string converted = utf8_ ? std::string() : to_cp437(text);
    const std::string_view bytes = utf8_ ? text : std::string_view(converted);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() && write_error_ == 0) write_error_ = errno;
}

void PosixConsole::print_error(std::string_view line)
{
    // After what standard output holds so far, on a line of its own where
    // both go to one place (a message may end without a line feed).
    struct stat out {}, err {};
    if (last_ != '\n' && fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 &&
        out.st_dev == err.st_dev && out.st_ino == err.st_ino)
        print("\n");
    flush();
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int PosixConsole::read_key()
{
    flush();
    if (tcgetattr(STDIN_FILENO, &own_mode) == 0) return read_terminal_key();
    return read_byte();
}

}  // namespace graflip
