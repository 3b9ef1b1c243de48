// The signals whose default action ends the process and that a handler may
// catch: on each the program gives back what it holds (the terminal's modes
// and screen, a file half written) and then lets the default action end it.
// And signals held back while something must not be cut into. POSIX only:
// for the POSIX terminal's back end and for a file written whole.
#pragma once

#include <signal.h>

#include <array>
#include <csignal>
#include <cstddef>

namespace console {

namespace detail {
// Those with a name; the system's own (POLL, PWR, STKFLT) where it has them.
inline constexpr auto named_ending_signals = std::to_array<int>({
    SIGHUP,
    SIGINT,
    SIGQUIT,
    SIGTERM,
    SIGUSR1,
    SIGUSR2,
    SIGALRM,
    SIGVTALRM,
    SIGPROF,
    SIGXCPU,
    SIGXFSZ,
    SIGPIPE,
    SIGSYS,
    SIGTRAP,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
});
}  // namespace detail

// The named ones and the real-time signals, whose numbers the C library
// gives only at run time. A fixed array with nothing to destroy: a handler
// may read it while the program exits.
struct signal_list {
    std::array<int, 96> at{};
    std::size_t size = 0;
    const int* begin() const { return at.data(); }
    const int* end() const { return at.data() + size; }
    int operator[](std::size_t n) const { return at[n]; }
};

// Made on the first call, which comes before any handler is installed.
inline const signal_list& ending_signals()
{
    static const signal_list all = [] {
        signal_list list;
        for (const int sig : detail::named_ending_signals) {
            list.at[list.size++] = sig;
        }
#if defined(SIGRTMIN) && defined(SIGRTMAX) && !defined(__EMSCRIPTEN__)
        for (int sig = SIGRTMIN; sig <= SIGRTMAX && list.size < list.at.size(); ++sig) {
            list.at[list.size++] = sig;
        }
#endif
        return list;
    }();
    return all;
}

// Every signal there is.
inline sigset_t every_signal()
{
    sigset_t all{};
    sigfillset(&all);
    return all;
}

// The signals of a set wait while this lives; one that came meanwhile acts
// once it is gone.
class signals_held {
public:
    explicit signals_held(const sigset_t& set) { ::sigprocmask(SIG_BLOCK, &set, &before_); }
    ~signals_held() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;

private:
    sigset_t before_{};
};

}  // namespace console
