#include "classroom/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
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
    explicit file(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_BINARY, 0666)) {}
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

}  // namespace

append_result append_record(const std::string& path, std::string_view line)
{
    file f(path);
    if (f.fd() < 0) {
        return {false, failure()};
    }
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0) {
        return {false, failure()};
    }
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
    // One write: with O_APPEND the line lands whole after whatever another
    // run appended meanwhile.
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

}  // namespace classroom
