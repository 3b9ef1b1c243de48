#include "classroom/record_stream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "classroom/record_reader.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define SELTRACE_READING_THREADS 1
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif
#ifdef __linux__
#include <sched.h>
#endif
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#endif

namespace classroom {
namespace {

// A note the reader makes on its way. A line too long to keep is the line
// after those of the file told before it.
struct note {
    enum class kind : std::uint8_t { too_long, cannot_read, named_again };
    kind is = kind::too_long;
    std::size_t file = 0;
    int error = 0;
    std::size_t first = 0;  // the file named before, for named_again
};

// Whole lines of one file (the last without its line end at the file's
// end), with room after them for the parser to read ahead into.
struct chunk {
    std::vector<char> bytes;
    std::size_t size = 0;
    std::size_t file = 0;
    std::vector<note> notes;  // said before its lines
    std::size_t turn = 0;
};

// What the lines of a chunk gave beside their records: how many, and
// which (from 0) are no record.
struct lines_read {
    std::size_t lines = 0;
    std::vector<std::size_t> bad;
};

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The lines of a chunk into a summary, those that are no record noted.
void read_lines(const chunk& c, summary_builder& into, line_parser& parser, practice_record& record, lines_read& out)
{
    const char* at = c.bytes.data();
    const char* const end = at + c.size;
    std::size_t& line = out.lines;
    for (line = 0; at < end; ++line) {
        const char* stop = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        stop = stop != nullptr ? stop : end;
        std::string_view text(at, static_cast<std::size_t>(stop - at));
        at = stop + 1;
        const bool too_long = text.size() > longest_line;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (!too_long && blank(text)) {
            continue;
        }
        if (!too_long && parser.read(text, record)) {
            into.add(record);
        } else {
            out.bad.push_back(line);
        }
    }
}

void make_room(std::vector<char>& bytes, std::size_t size)
{
    if (bytes.size() < size) {
        bytes.resize(size);
    }
}

// The files' bytes cut into chunks of whole lines, each chunk read into a
// summary of its own on a helper thread and joined in the chunks' order.
// One thread alone reads each chunk into the summary as it comes.
class pipeline {
public:
    pipeline(summary_builder& into, reading_notes& notes, const std::vector<std::string>& names,
             const reading_settings& settings)
        : into_(into),
          notes_(notes),
          names_(names),
          block_(std::max<std::size_t>(settings.block, 1)),
          // A summary watched takes its records one by one, in order.
          threads_(into.watched() ? 1 : settings.threads)
    {}
    pipeline(const pipeline&) = delete;
    pipeline& operator=(const pipeline&) = delete;
    ~pipeline() { stop_helpers(); }

    void say(const note& n) { pending_.push_back(n); }

    // Bytes from read(to, most): how many, 0 at the end, -1 with errno set.
    template <typename reader>
    void read_source(std::size_t file, reader read)
    {
        std::vector<char> buffer = take_buffer();
        std::size_t have = 0;  // bytes of a line not yet handed on
        bool passing = false;  // over the rest of a line too long to keep
        for (;;) {
            make_room(buffer, have + block_ + on_demand_padding);
            const std::ptrdiff_t got = read(buffer.data() + have, block_);
            if (got < 0) {
                say({note::kind::cannot_read, file, errno, 0});
                give_back(std::move(buffer));
                return;
            }
            if (got == 0) {
                break;
            }
            std::size_t fresh = have;  // where the bytes not yet searched start
            have += static_cast<std::size_t>(got);
            if (passing) {
                const char* end = static_cast<const char*>(std::memchr(buffer.data(), '\n', have));
                if (end == nullptr) {
                    have = 0;
                    continue;
                }
                const std::size_t rest = have - static_cast<std::size_t>(end + 1 - buffer.data());
                std::memmove(buffer.data(), end + 1, rest);
                have = rest;
                fresh = 0;
                passing = false;
            }
            const auto from = std::make_reverse_iterator(buffer.begin() + static_cast<std::ptrdiff_t>(have));
            const auto to = std::make_reverse_iterator(buffer.begin() + static_cast<std::ptrdiff_t>(fresh));
            const auto last = std::find(from, to, '\n');
            if (last != to) {
                const auto whole = static_cast<std::size_t>(last.base() - buffer.begin());
                std::vector<char> next = take_buffer();
                make_room(next, have - whole + block_ + on_demand_padding);
                std::memcpy(next.data(), buffer.data() + whole, have - whole);
                hand_on(chunk{std::move(buffer), whole, file, {}, 0});
                buffer = std::move(next);
                have -= whole;
            }
            if (have > longest_line) {
                say({note::kind::too_long, file, 0, 0});
                passing = true;
                have = 0;
            }
        }
        if (!passing && have > 0) {
            hand_on(chunk{std::move(buffer), have, file, {}, 0});
        } else {
            give_back(std::move(buffer));
        }
    }

    // The chunk kept back, if it stayed the only one, and what was said
    // after the last.
    void finish()
    {
        if (held_) {
            read_here(*held_);
            held_.reset();
        }
        stop_helpers();
        tell(pending_);
        pending_.clear();
    }

private:
    // Lines are numbered as they are told, in order: the count of a file's
    // lines told so far.
    void at_file(std::size_t file)
    {
        if (file != told_file_) {
            told_file_ = file;
            told_lines_ = 0;
        }
    }

    void tell(const std::vector<note>& said)
    {
        for (const note& n : said) {
            switch (n.is) {
            case note::kind::too_long:
                at_file(n.file);
                notes_.not_a_record(names_[n.file], ++told_lines_);
                break;
            case note::kind::cannot_read: notes_.cannot_read(names_[n.file], n.error); break;
            case note::kind::named_again: notes_.named_again(names_[n.file], names_[n.first]); break;
            }
        }
    }

    void tell(const chunk& c, const lines_read& read)
    {
        tell(c.notes);
        at_file(c.file);
        for (const std::size_t n : read.bad) {
            notes_.not_a_record(names_[c.file], told_lines_ + n + 1);
        }
        told_lines_ += read.lines;
    }

    void read_here(chunk& c)
    {
        lines_read read;
        read_lines(c, into_, parser_, record_, read);
        tell(c, read);
        give_back(std::move(c.bytes));
    }

    void hand_on(chunk c)
    {
        c.notes = std::move(pending_);
        pending_.clear();
#ifdef SELTRACE_READING_THREADS
        if (helpers_.empty() && threads() > 1) {
            // A class that fits one chunk is read here, no thread started.
            if (!held_) {
                held_ = std::make_unique<chunk>(std::move(c));
                return;
            }
            start_helpers();
            queue(std::move(*held_));
            held_.reset();
        }
        if (!helpers_.empty()) {
            queue(std::move(c));
            return;
        }
#endif
        read_here(c);
    }

    std::vector<char> take_buffer()
    {
#ifdef SELTRACE_READING_THREADS
        const std::lock_guard<std::mutex> lock(mutex_);
#endif
        if (free_.empty()) {
            return {};
        }
        std::vector<char> b = std::move(free_.back());
        free_.pop_back();
        return b;
    }

    void give_back(std::vector<char> b)
    {
#ifdef SELTRACE_READING_THREADS
        const std::lock_guard<std::mutex> lock(mutex_);
#endif
        free_.push_back(std::move(b));
    }

#ifdef SELTRACE_READING_THREADS
    unsigned threads() const
    {
        if (threads_ > 0) {
            return threads_;
        }
        unsigned n = std::thread::hardware_concurrency();
#ifdef __linux__
        // Pinned to fewer processors (taskset, a container), as many as those.
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            n = static_cast<unsigned>(CPU_COUNT(&allowed));
        }
#endif
        return std::clamp(n, 1U, 8U);
    }

    void start_helpers()
    {
        const unsigned n = threads();
        // A chunk for each helper and two waiting: the memory that reading
        // takes whatever the files' size.
        most_in_flight_ = n + 2;
        // The chunks in flight share a few megabytes, however many helpers
        // read them: the more helpers, the smaller each chunk.
        constexpr std::size_t shared_bytes = std::size_t{4} << 20;
        constexpr std::size_t smallest_block = std::size_t{128} << 10;
        block_ = std::min(block_, std::max(shared_bytes / most_in_flight_, smallest_block));
        for (unsigned t = 0; t < n; ++t) {
            helpers_.emplace_back([this] { help(); });
        }
    }

    void queue(chunk c)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [&] { return in_flight_ < most_in_flight_; });
        c.turn = next_turn_++;
        ++in_flight_;
        waiting_.push_back(std::move(c));
        work_.notify_one();
    }

    void help()
    {
        line_parser parser;
        practice_record record;
        for (;;) {
            chunk c;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_.wait(lock, [&] { return !waiting_.empty() || closing_; });
                if (waiting_.empty()) {
                    return;
                }
                c = std::move(waiting_.front());
                waiting_.pop_front();
            }
            summary_builder part;
            lines_read read;
            read_lines(c, part, parser, record, read);
            std::unique_lock<std::mutex> lock(mutex_);
            free_.push_back(std::move(c.bytes));
            --in_flight_;
            room_.notify_one();
            // Joined in the chunks' order, so that the summary and the
            // notes are those of one thread.
            turn_taken_.wait(lock, [&] { return turn_ == c.turn; });
            tell(c, read);
            into_.join(std::move(part));
            ++turn_;
            turn_taken_.notify_all();
        }
    }

    void stop_helpers()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        work_.notify_all();
        for (std::thread& h : helpers_) {
            h.join();
        }
        helpers_.clear();
    }
#else
    void stop_helpers() {}
#endif

    summary_builder& into_;
    reading_notes& notes_;
    const std::vector<std::string>& names_;
    std::size_t block_;
    [[maybe_unused]] unsigned threads_;
    std::vector<note> pending_;
    std::size_t told_file_ = SIZE_MAX;
    std::size_t told_lines_ = 0;
    std::vector<std::vector<char>> free_;
    std::unique_ptr<chunk> held_;
    line_parser parser_;
    practice_record record_;
#ifdef SELTRACE_READING_THREADS
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable room_;
    std::condition_variable turn_taken_;
    std::deque<chunk> waiting_;
    std::size_t in_flight_ = 0;
    std::size_t most_in_flight_ = 0;
    std::size_t next_turn_ = 0;
    std::size_t turn_ = 0;
    bool closing_ = false;
#endif
};

// Which file an open stream reads: its device and number, so that a file
// named twice, by two names or through a hard link, is told.
struct identity {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    bool operator==(const identity&) const = default;
};

identity identity_of(std::FILE* f)
{
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION i;
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &i)) {
        return {};
    }
    return {true, i.dwVolumeSerialNumber, (std::uint64_t{i.nFileIndexHigh} << 32) | i.nFileIndexLow};
#else
    struct stat s;
    if (fstat(fileno(f), &s) != 0) {
        return {};
    }
    return {true, static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ino)};
#endif
}

auto read_from(std::FILE* f)
{
    return [f](char* to, std::size_t most) -> std::ptrdiff_t {
        const std::size_t got = std::fread(to, 1, most, f);
        if (got == 0 && std::ferror(f)) {
            return -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    };
}

}  // namespace

void read_record_files(const std::vector<std::string>& files, summary_builder& into, reading_notes& notes,
                       const reading_settings& settings)
{
    pipeline reading(into, notes, files, settings);
    std::vector<std::pair<identity, std::size_t>> seen;
    for (std::size_t n = 0; n < files.size(); ++n) {
        const bool standard_input = files[n] == "-";
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
            standard_input ? nullptr : std::fopen(files[n].c_str(), "rb"), std::fclose);
        std::FILE* const in = standard_input ? stdin : opened.get();
        if (in == nullptr) {
            reading.say({note::kind::cannot_read, n, errno, 0});
            continue;
        }
        const identity id = identity_of(in);
        const auto before =
            std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return id.known && s.first == id; });
        if (before != seen.end()) {
            reading.say({note::kind::named_again, n, 0, before->second});
            continue;
        }
        seen.emplace_back(id, n);
        reading.read_source(n, read_from(in));
    }
    reading.finish();
}

std::vector<bad_line> read_records(std::string_view text, const std::string& file, summary_builder& into,
                                   const reading_settings& settings)
{
    struct kept final : reading_notes {
        std::vector<bad_line> bad;
        void not_a_record(const std::string& f, std::size_t line) override { bad.push_back({f, line}); }
        void cannot_read(const std::string&, int) override {}
        void named_again(const std::string&, const std::string&) override {}
    } notes;
    const std::vector<std::string> names{file};
    pipeline reading(into, notes, names, settings);
    std::size_t at = 0;
    reading.read_source(0, [&](char* to, std::size_t most) {
        const std::size_t n = std::min(most, text.size() - at);
        std::memcpy(to, text.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    });
    reading.finish();
    return notes.bad;
}

}  // namespace classroom
