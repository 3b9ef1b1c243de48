// The signals whose default action ends the process and that a handler may
// catch: on each the program gives back what it holds (the terminal's modes
// and screen, a file half written) and then lets the default action end it.
// And signals held back while something must not be cut into.
#pragma once

#include <signal.h>

#include <array>
#include <csignal>

namespace devices {

inline constexpr std::array<int, 12> ending_signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                                       SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE};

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

}  // namespace devices
