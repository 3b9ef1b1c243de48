#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#include <climits>
#include <csignal>

#include "console/signals.h"
#endif

namespace cli {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::strerror(error); }

#ifdef _WIN32
int write_some(int fd, const char* data, std::size_t size)
{
    return _write(fd, data, static_cast<unsigned>(size > 1u << 30 ? 1u << 30 : size));
}
#else
int write_some(int fd, const char* data, std::size_t size) { return static_cast<int>(::write(fd, data, size)); }
#endif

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

// A name of its own for the new file, short whatever the file's name: the
// folder may hold a name of NAME_MAX bytes, not one byte more.
std::string temporary_name(unsigned attempt)
{
    const auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::array<char, 48> name{};
    std::snprintf(name.data(), name.size(), ".seltrace-%llx-%u.tmp", stamp & 0xFFFFFFFFFFull, attempt);
    return name.data();
}

#ifdef _WIN32

// Text mode: lines end in CR LF, as they do on redirected standard output.
int create_new(const char* path)
{
    int fd = -1;
    return _sopen_s(&fd, path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _SH_DENYNO, _S_IREAD | _S_IWRITE) == 0 ? fd
                                                                                                                : -1;
}

std::string replace_through_folder(const std::string& path, std::string_view content)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return reason(EISDIR);
    }
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = (folder / temporary_name(attempt)).string();
        fd = create_new(temporary.c_str());
        if (fd < 0 && errno != EEXIST) {
            return reason(errno);
        }
    }
    if (fd < 0) {
        return reason(EEXIST);
    }
    const bool written = write_all(fd, content);
    const int write_error = errno;
    if (_close(fd) != 0 || !written) {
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

#else

// The descriptor a name stands for: /dev/stdout, /dev/stderr, /dev/stdin,
// /dev/fd/N or /proc/self/fd/N, directly or through links. Read from the
// names alone: what a closed descriptor stood for can't be asked.
std::optional<int> descriptor_of(const std::string& whole)
{
    static const std::pair<const char*, int> standard[] = {{"/dev/stdin", 0}, {"/dev/stdout", 1}, {"/dev/stderr", 2}};
    for (const auto& [name, fd] : standard) {
        if (whole == name) {
            return fd;
        }
    }
    const std::string own = "/proc/" + std::to_string(::getpid());
    std::string_view rest = whole;
    const auto drop = [&](std::string_view head) {
        if (rest.substr(0, head.size()) != head) {
            return false;
        }
        rest.remove_prefix(head.size());
        return true;
    };
    const auto number = [&] {
        const std::size_t digits = rest.find_first_not_of("0123456789");
        const std::string_view n = rest.substr(0, digits);
        rest.remove_prefix(n.size());
        return n.empty() || n.size() > 9 ? -1 : std::stoi(std::string(n));
    };
    if (drop("/dev/fd/") || (drop(own) && (drop("/fd/") || (drop("/task/") && number() >= 0 && drop("/fd/"))))) {
        const int fd = number();
        return fd >= 0 && rest.empty() ? std::optional<int>(fd) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> descriptor_named(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        // The folder as the system finds it, the last name as given: a
        // descriptor's own name is itself a link, not to be followed.
        const fs::path given(path);
        std::error_code ec;
        const fs::path folder = fs::canonical(given.has_parent_path() ? given.parent_path() : fs::path("."), ec);
        if (ec || given.filename().empty()) {
            return std::nullopt;
        }
        const std::string whole = (folder / given.filename()).string();
        if (const auto fd = descriptor_of(whole)) {
            return fd;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t size = ::readlink(whole.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<std::size_t>(size) >= target.size()) {
            return std::nullopt;
        }
        const std::string next(target.data(), static_cast<std::size_t>(size));
        path = next.front() == '/' ? next : (folder / next).string();
    }
    return std::nullopt;
}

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

// The new file while it has a name in the folder and is not yet in place:
// a signal that ends the run removes it first. Plain values, read by the
// handler.
int named_folder = -1;
std::array<char, 64> named_file{};
volatile std::sig_atomic_t named = 0;

void on_ending_signal(int sig)
{
    if (named != 0) {
        ::unlinkat(named_folder, named_file.data(), 0);
        named = 0;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The ending signals are caught while a temporary name stands in the
// folder; one the caller ignores stays ignored.
class removed_on_signals {
public:
    removed_on_signals(int folder, const std::string& name)
    {
        named_folder = folder;
        std::snprintf(named_file.data(), named_file.size(), "%s", name.c_str());
        named = 1;
        for (std::size_t s = 0; s < console::ending_signals().size; ++s) {
            struct sigaction sa {};
            sa.sa_handler = on_ending_signal;
            sigfillset(&sa.sa_mask);
            ::sigaction(console::ending_signals()[s], nullptr, &before_[s]);
            if (before_[s].sa_handler != SIG_IGN) {
                ::sigaction(console::ending_signals()[s], &sa, nullptr);
            }
        }
    }
    ~removed_on_signals()
    {
        named = 0;
        for (std::size_t s = 0; s < console::ending_signals().size; ++s) {
            ::sigaction(console::ending_signals()[s], &before_[s], nullptr);
        }
    }
    removed_on_signals(const removed_on_signals&) = delete;
    removed_on_signals& operator=(const removed_on_signals&) = delete;

private:
    std::vector<struct sigaction> before_ = std::vector<struct sigaction>(console::ending_signals().size);
};

class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int get() const { return fd_; }
    // Closed here, its error returned: a write may fail only at the close.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A file in the folder that has no name until it is whole: a run killed
// while it writes (SIGXFSZ at a file size limit, SIGKILL) leaves nothing.
// Nothing when the system or the folder's file system has none.
std::optional<std::string> write_unnamed(int folder, std::string_view content, const kept& old,
                                         const std::string& temporary, const std::string& final_name)
{
#ifdef O_TMPFILE
    descriptor fd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    keep(fd.get(), old);
    if (!write_all(fd.get(), content)) {
        return reason(errno);
    }
    // No signal comes between giving the file a name and putting it in
    // place; one that came meanwhile acts once the file is in place.
    const console::signals_held held(console::every_signal());
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        ::linkat(fd.get(), "", folder, temporary.c_str(), AT_EMPTY_PATH) != 0) {
        return std::nullopt;  // no way to name it here: written again with a name
    }
    if (fd.close() != 0 || ::renameat(folder, temporary.c_str(), folder, final_name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return reason(error);
    }
    return "";
#else
    (void)folder, (void)content, (void)old, (void)temporary, (void)final_name;
    return std::nullopt;
#endif
}

// The same with a name from the start, removed on the signals that end
// the run.
std::string write_named(int folder, std::string_view content, const kept& old, const std::string& final_name)
{
    std::string temporary;
    int opened = -1;
    std::optional<removed_on_signals> removed;
    for (unsigned attempt = 0; opened < 0 && attempt < 100; ++attempt) {
        temporary = temporary_name(attempt);
        const console::signals_held held(console::every_signal());
        // O_EXCL: never through a link or over a file someone else put there.
        opened = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened < 0 && errno != EEXIST) {
            return reason(errno);
        }
        if (opened >= 0) {
            removed.emplace(folder, temporary);
        }
    }
    if (opened < 0) {
        return reason(EEXIST);
    }
    descriptor fd(opened);
    keep(fd.get(), old);
    const bool written = write_all(fd.get(), content);
    const int write_error = errno;
    if (fd.close() != 0 || !written) {
        const int error = written ? errno : write_error;
        ::unlinkat(folder, temporary.c_str(), 0);
        return reason(error);
    }
    const console::signals_held held(console::every_signal());
    if (::renameat(folder, temporary.c_str(), folder, final_name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return reason(error);
    }
    return "";
}

// Through the folder's own descriptor: a path near PATH_MAX stays usable,
// however long the temporary name.
std::string replace_through_folder(const std::string& path, std::string_view content, const kept& old)
{
    const fs::path target(path);
    const std::string final_name = target.filename().string();
    if (final_name.empty() || final_name == "." || final_name == "..") {
        return reason(EISDIR);
    }
    const std::string folder_name = target.has_parent_path() ? target.parent_path().string() : ".";
#ifdef O_PATH
    descriptor folder(::open(folder_name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#else
    descriptor folder(::open(folder_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
#endif
    if (folder.get() < 0) {
        return reason(errno);
    }
    if (struct stat st{}; ::fstatat(folder.get(), final_name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode)) {
        return reason(EISDIR);
    }
    if (auto done = write_unnamed(folder.get(), content, old, temporary_name(0), final_name)) {
        return *done;
    }
    return write_named(folder.get(), content, old, final_name);
}

#endif

}  // namespace

std::string replace_file(const std::string& path, std::string_view content)
{
#ifdef _WIN32
    return replace_through_folder(path, content);
#else
    // A name for a descriptor (/dev/stdout): written through the descriptor
    // already open, whatever it is, or refused with its reason.
    if (const auto fd = descriptor_named(path)) {
        return write_all(*fd, content) ? "" : reason(errno);
    }
    kept old;
    if (struct stat st{}; ::lstat(path.c_str(), &st) == 0) {
        const bool link = S_ISLNK(st.st_mode);
        struct stat target {};
        const bool resolved = link ? ::stat(path.c_str(), &target) == 0 : (target = st, true);
        // A link to the file standard output or error has open: written there.
        for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            if (link && resolved && same_file(target, fd)) {
                return write_all(fd, content) ? "" : reason(errno);
            }
        }
        if (resolved && (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode))) {
            return write_into(path, content, link);
        }
        if (resolved && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
            return "Not a regular file, FIFO or character device";
        }
        // A link to a file is replaced itself; its target is never written.
        old.any = !link;
        old.st = st;
    }
    return replace_through_folder(path, content, old);
#endif
}

}  // namespace cli
