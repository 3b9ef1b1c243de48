// A shell's job control in miniature: runs the program named on its command
// line as a job, in a process group of its own that it puts in the
// terminal's foreground, and waits for it. Under it a stop signal stops the
// program, as under an interactive shell; a session leader alone would not
// do, since the kernel drops stop signals to a process group that no
// parent in its session looks after. The job's end is passed on: its exit
// status, or the signal that ended it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

int main(int argc, char** argv)
{
    if (argc < 2) return 127;
    const pid_t job = ::fork();
    if (job < 0) return 127;
    if (job == 0) {
        ::setpgid(0, 0);
        // Taking the foreground from the background needs SIGTTOU out of
        // the way, as every shell does it.
        ::signal(SIGTTOU, SIG_IGN);
        const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (tty >= 0) {
            ::tcsetpgrp(tty, ::getpid());
            ::close(tty);
        }
        ::signal(SIGTTOU, SIG_DFL);
        ::execv(argv[1], argv + 1);
        _exit(127);
    }
    ::setpgid(job, job);
    int status = 0;
    while (::waitpid(job, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    const int sig = WTERMSIG(status);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return 128 + sig;
}
