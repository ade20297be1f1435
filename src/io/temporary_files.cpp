#include "io/temporary_files.h"

#ifdef _WIN32
namespace graflip {

void track_temporary(const std::string&) {}
void forget_temporary(const std::string&) {}
EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;

}  // namespace graflip
#else
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace graflip {

namespace {

// A run writes at most six files at once; the handler reads these slots,
// so they are plain arrays, changed only with the signals blocked.
constexpr int slots = 8;
constexpr size_t longest_path = 4096;
char tracked[slots][longest_path];
volatile sig_atomic_t in_use[slots];
int tracking = 0;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previous[std::size(ending_signals)];

void on_ending_signal(int sig)
{
    for (int i = 0; i < slots; ++i)
        if (in_use[i]) unlink(tracked[i]);
    signal(sig, SIG_DFL);
    raise(sig);
}

// Runs `change` with the ending signals held back.
template <class Change>
void with_signals_blocked(Change change)
{
    sigset_t block, old;
    sigemptyset(&block);
    for (const int sig : ending_signals) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old);
    change();
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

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

void track_temporary(const std::string& path)
{
    if (path.size() >= longest_path) return;
    with_signals_blocked([&] {
        for (int i = 0; i < slots; ++i) {
            if (in_use[i]) continue;
            std::memcpy(tracked[i], path.c_str(), path.size() + 1);
            in_use[i] = 1;
            if (tracking++ == 0) {
                struct sigaction handler {};
                sigemptyset(&handler.sa_mask);
                handler.sa_handler = on_ending_signal;
                for (size_t k = 0; k < std::size(ending_signals); ++k) {
                    sigaction(ending_signals[k], nullptr, &previous[k]);
                    // A signal the caller chose to ignore or handle stays so.
                    if (previous[k].sa_handler == SIG_DFL) sigaction(ending_signals[k], &handler, nullptr);
                }
            }
            return;
        }
    });
}

void forget_temporary(const std::string& path)
{
    with_signals_blocked([&] {
        for (int i = 0; i < slots; ++i) {
            if (!in_use[i] || path != tracked[i]) continue;
            in_use[i] = 0;
            if (--tracking == 0)
                for (size_t k = 0; k < std::size(ending_signals); ++k)
                    if (previous[k].sa_handler == SIG_DFL) sigaction(ending_signals[k], &previous[k], nullptr);
            return;
        }
    });
}

}  // namespace graflip
#endif
