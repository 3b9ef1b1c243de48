// The signals whose default action ends the process and that a handler may
// catch. On each the program gives back what it holds (the terminal's modes
// and screen, a file half written) and then lets the default action end it.
#pragma once

#include <array>
#include <csignal>

namespace devices {

inline constexpr std::array<int, 12> ending_signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                                       SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE};

}  // namespace devices
