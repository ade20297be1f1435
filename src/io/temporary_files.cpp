#include "io/temporary_files.h"

#include <cstring>

#ifdef _WIN32
#include <atomic>
#include <mutex>
#include <windows.h>

#include "io/paths.h"
#else
#include <unistd.h>
#endif

namespace graflip {

namespace {

// graflip writes at most five files at once (the palette file and four
// plane files; GRAFLIP.BAS comes in a set of its own after them),
// graflip-sprites eleven (nine array files, the palette and the program). The
// slots are plain arrays, for a signal handler to read; they change only
// with the ending signals held back (on Windows, under a lock).
constexpr int slots = 32;
constexpr size_t longest_path = 4096;
char tracked[slots][longest_path];
int tracking = 0;
void (*volatile cleanup)() = nullptr;

// Whether anything needs the handler: a tracked file or a cleanup.
bool needed()
{
    return tracking > 0 || cleanup != nullptr;
}

#ifdef _WIN32
volatile bool in_use[slots];
std::mutex slots_lock;
std::atomic<bool> holding{false};
bool watching = false;

// The status Windows gives a program that Ctrl-C or Ctrl-Break ended.
constexpr UINT ended_by_ctrl_c = 0xC000013AU;

BOOL WINAPI on_ending_event(DWORD event)
{
    // A file being created or a set going in place finishes first.
    while (holding) Sleep(10);
    if (void (*const first)() = cleanup) first();
    {
        const std::lock_guard lock(slots_lock);
        // The files were opened to be removed while open: each goes once
        // the process has ended and its handle is closed.
        for (int i = 0; i < slots; ++i)
            if (in_use[i]) DeleteFileW(wide(tracked[i]).c_str());
    }
    // Ended here, with the status Windows gives, whatever the runtime's
    // own handler would do; the window closing, logoff and shutdown go on
    // to the handlers after this one, and then the end.
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(ended_by_ctrl_c);
    return FALSE;
}

template <class Change>
void with_slots_held(Change change)
{
    const std::lock_guard lock(slots_lock);
    change();
}

// The handler stays from the first file on: a Ctrl-C between creating a
// file and tracking it waits until it is tracked (EndingSignalsHeld).
void watch(bool on)
{
    if (!on || watching) return;
    SetConsoleCtrlHandler(on_ending_event, TRUE);
    watching = true;
}
#else
volatile sig_atomic_t in_use[slots];
// Every signal whose default ends the process, but SIGPIPE and SIGXFSZ,
// which every program ignores (entry_point.h), and those no program
// catches (SIGKILL) or that mean a fault of its own (SIGSEGV and the like).
constexpr int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};
struct sigaction previous[std::size(ending_signals)];
bool watching = false;

void on_ending_signal(int sig)
{
    if (void (*const first)() = cleanup) first();
    for (int i = 0; i < slots; ++i)
        if (in_use[i]) unlink(tracked[i]);
    signal(sig, SIG_DFL);
    raise(sig);
}

template <class Change>
void with_slots_held(Change change)
{
    sigset_t block, old;
    sigemptyset(&block);
    for (const int sig : ending_signals) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old);
    change();
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Called with the signals held.
void watch(bool on)
{
    if (on == watching) return;
    watching = on;
    if (on) {
        struct sigaction handler {};
        sigemptyset(&handler.sa_mask);
        handler.sa_handler = on_ending_signal;
        for (size_t k = 0; k < std::size(ending_signals); ++k) {
            sigaction(ending_signals[k], nullptr, &previous[k]);
            // A signal the caller chose to ignore or handle stays so.
            if (previous[k].sa_handler == SIG_DFL) sigaction(ending_signals[k], &handler, nullptr);
        }
        return;
    }
    for (size_t k = 0; k < std::size(ending_signals); ++k)
        if (previous[k].sa_handler == SIG_DFL) sigaction(ending_signals[k], &previous[k], nullptr);
}
#endif

}  // namespace

bool track_temporary(const std::string& path)
{
    if (path.size() >= longest_path) return false;
    bool tracked_it = false;
    with_slots_held([&] {
        for (int i = 0; i < slots && !tracked_it; ++i) {
            if (in_use[i]) continue;
            std::memcpy(tracked[i], path.c_str(), path.size() + 1);
            in_use[i] = 1;
            ++tracking;
            watch(true);
            tracked_it = true;
        }
    });
    return tracked_it;
}

void forget_temporary(const std::string& path)
{
    with_slots_held([&] {
        for (int i = 0; i < slots; ++i) {
            if (!in_use[i] || path != tracked[i]) continue;
            in_use[i] = 0;
            --tracking;
            watch(needed());
            return;
        }
    });
}

void set_ending_cleanup(void (*first)())
{
    with_slots_held([&] {
        cleanup = first;
        watch(needed());
    });
}

void watch_ending_events()
{
#ifdef _WIN32
    with_slots_held([] { watch(true); });
#endif
}

#ifdef _WIN32
EndingSignalsHeld::EndingSignalsHeld()
{
    with_slots_held([] { watch(true); });
    holding = true;
}

EndingSignalsHeld::~EndingSignalsHeld()
{
    holding = false;
}
#else
EndingSignalsHeld::EndingSignalsHeld()
{
    sigset_t block;
    sigemptyset(&block);
    for (const int sig : ending_signals) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old_mask_);
}

EndingSignalsHeld::~EndingSignalsHeld()
{
    sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
}
#endif

}  // namespace graflip
