#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace cli {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Text mode: lines end in CR LF, as they do on redirected standard output.
int create_new(const char* path)
{
    int fd = -1;
    return _sopen_s(&fd, path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _SH_DENYNO, _S_IREAD | _S_IWRITE) == 0 ? fd
                                                                                                                : -1;
}
int write_some(int fd, const char* data, std::size_t size)
{
    return _write(fd, data, static_cast<unsigned>(size > 1u << 30 ? 1u << 30 : size));
}
int close_file(int fd) { return _close(fd); }
#else
// O_EXCL: never through a link or over a file someone else put there.
int create_new(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
int write_some(int fd, const char* data, std::size_t size) { return static_cast<int>(::write(fd, data, size)); }
int close_file(int fd) { return ::close(fd); }
#endif

std::string reason(int error) { return std::strerror(error); }

bool write_all(int fd, std::string_view content)
{
    while (!content.empty()) {
        const int done = write_some(fd, content.data(), content.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

#ifndef _WIN32
bool same_file(const struct stat& a, int fd)
{
    struct stat b {};
    return ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A FIFO or a character device takes the run as it is written; it is never
// replaced. The file opened must still be one (a name may change between a
// look and an open), and a name that was no link is not followed now.
std::string write_into(const std::string& path, std::string_view content, bool through_link)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (through_link ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        return reason(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        return "Not a FIFO or character device any more";
    }
    const bool written = write_all(fd, content);
    const int error = errno;
    if (::close(fd) != 0 && written) {
        return reason(errno);
    }
    return written ? "" : reason(error);
}

// What the old file was: its permission bits, owner and group go to the
// file that replaces it.
struct kept {
    bool any = false;
    struct stat st {};
};

void keep(int fd, const kept& old)
{
    if (!old.any) {
        return;
    }
    // The owner only where permitted; the group alone where that is.
    if (::fchown(fd, old.st.st_uid, old.st.st_gid) != 0) {
        (void)!::fchown(fd, static_cast<uid_t>(-1), old.st.st_gid);
    }
    ::fchmod(fd, old.st.st_mode & 07777);
}
#endif

}  // namespace

std::string replace_file(const std::string& path, std::string_view content)
{
#ifndef _WIN32
    kept old;
    if (struct stat st{}; ::lstat(path.c_str(), &st) == 0) {
        const bool link = S_ISLNK(st.st_mode);
        struct stat named {};
        const bool resolved = link ? ::stat(path.c_str(), &named) == 0 : (named = st, true);
        // A name for standard output or error (/dev/stdout): what it names,
        // through the descriptor already open, at its place.
        for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            if (link && resolved && same_file(named, fd)) {
                return write_all(fd, content) ? "" : reason(errno);
            }
        }
        if (resolved && (S_ISFIFO(named.st_mode) || S_ISCHR(named.st_mode))) {
            return write_into(path, content, link);
        }
        if (resolved && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) {
            return "Not a regular file, FIFO or character device";
        }
        // A link to a file is replaced itself; its target is never written.
        old.any = !link;
        old.st = st;
    }
#endif
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return reason(EISDIR);
    }
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        std::array<char, 40> suffix{};
        std::snprintf(suffix.data(), suffix.size(), ".%llx-%u.tmp", stamp, attempt);
        temporary = (folder / ("." + target.filename().string() + suffix.data())).string();
        fd = create_new(temporary.c_str());
        if (fd < 0 && errno != EEXIST) {
            return reason(errno);
        }
    }
    if (fd < 0) {
        return reason(EEXIST);
    }
#ifndef _WIN32
    keep(fd, old);
#endif
    const bool written = write_all(fd, content);
    const int write_error = errno;
    if (close_file(fd) != 0 || !written) {
        const int error = written ? errno : write_error;
        fs::remove(temporary, ec);
        return reason(error);
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        return why;
    }
    return "";
}

}  // namespace cli
