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
    return _sopen_s(&fd, path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _SH_DENYNO, _S_IREAD | _S_IWRITE) == 0
               ? fd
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

}  // namespace

std::string replace_file(const std::string& path, std::string_view content)
{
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
