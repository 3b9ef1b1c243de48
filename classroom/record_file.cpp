#include "classroom/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

#include "classroom/record.h"

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace classroom {
namespace {

// A first line longer than this is no record's.
constexpr std::size_t head_bytes = 1 << 20;

class file {
public:
    explicit file(const std::string& path, int flags = O_RDWR | O_APPEND | O_CREAT | O_BINARY)
        : fd_(::open(path.c_str(), flags, 0666))
    {}
    file(const file&) = delete;
    file& operator=(const file&) = delete;
    ~file()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }
    // Closed here so that a failure to close (a full disk over NFS) is seen.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string failure() { return std::strerror(errno); }

// Bytes from `at` on, up to `size` of them; fewer at the end of the file.
bool read_at(int fd, long long at, std::string& into, std::size_t size)
{
    if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) {
        return false;
    }
    into.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const auto n = ::read(fd, into.data() + got, static_cast<unsigned>(size - got));
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    into.resize(got);
    return true;
}

// One write: with O_APPEND the line lands whole after whatever another
// run appended meanwhile; a pipe takes it whole up to PIPE_BUF bytes.
append_result write_whole(file& f, const std::string& whole)
{
    const auto n = ::write(f.fd(), whole.data(), static_cast<unsigned>(whole.size()));
    if (n < 0) {
        return {false, failure()};
    }
    if (static_cast<std::size_t>(n) != whole.size()) {
        return {false, "only part of the record could be written"};
    }
    if (!f.close()) {
        return {false, failure()};
    }
    return {true, {}};
}

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
bool is_fifo(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A FIFO is opened for writing only: opened for reading too, the program
// would be its own reader and the record would go nowhere. Opened without
// waiting, it says at once whether anyone reads; then the write waits for
// the reader to take the line, as a pipe's writer does.
append_result append_to_fifo(const std::string& path, std::string_view line)
{
    file f(path, O_WRONLY | O_NONBLOCK);
    if (f.fd() < 0) {
        return {false, errno == ENXIO ? "a FIFO with no reader" : failure()};
    }
    const int flags = ::fcntl(f.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(f.fd(), F_SETFL, flags & ~O_NONBLOCK) < 0) {
        return {false, failure()};
    }
    // A reader that leaves before the line is taken gives EPIPE, not the
    // signal that would end the run.
    sigset_t pipe{};
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t before{};
    sigset_t pending{};
    ::pthread_sigmask(SIG_BLOCK, &pipe, &before);
    sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
    append_result result = write_whole(f, std::string(line));
    if (!result.written && !was_pending) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}
#endif

}  // namespace

append_result append_record(const std::string& path, std::string_view line)
{
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    if (is_fifo(path)) {
        return append_to_fifo(path, line);
    }
#endif
    file f(path);
    if (f.fd() < 0) {
        return {false, failure()};
    }
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0) {
        return {false, failure()};
    }
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    if (S_ISFIFO(st.st_mode)) {
        // Made a FIFO since it was looked at.
        f.close();
        return append_to_fifo(path, line);
    }
#endif
    std::string whole(line);
    if (st.st_size > 0) {
        std::string head;
        if (!read_at(f.fd(), 0, head, head_bytes)) {
            return {false, failure()};
        }
        if (!starts_as_record(head)) {
            return {false, "not a practice record file"};
        }
        std::string last;
        if (!read_at(f.fd(), static_cast<long long>(st.st_size) - 1, last, 1)) {
            return {false, failure()};
        }
        if (last != "\n") {
            whole.insert(whole.begin(), '\n');
        }
    }
    return write_whole(f, whole);
}

}  // namespace classroom
