// Record files read for a summary as they come, in blocks: the lines of a
// block read (on several threads where the machine has them) while the
// next is read in, so that memory holds a few blocks and the summary,
// whatever the files' size. The summary and every note come in the order
// of the files and their lines, whatever the number of threads.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/summary.h"

namespace classroom {

struct reading_settings {
    std::size_t block = std::size_t{1} << 20;  // bytes read at once
    unsigned threads = 0;                      // 0: as many as the processors the program may run on, at most 8
};

// What reading says on its way, in order: a line that is no record (or is
// longer than longest_line), a file that cannot be read (errno's number),
// a file named again (by another name, a link, or the same).
class reading_notes {
public:
    virtual void not_a_record(const std::string& file, std::size_t line) = 0;
    virtual void cannot_read(const std::string& file, int error) = 0;
    virtual void named_again(const std::string& file, const std::string& first) = 0;

protected:
    ~reading_notes() = default;
};

// Every record of the files named ("-" for standard input) into `into`,
// each file once.
void read_record_files(const std::vector<std::string>& files, summary_builder& into, reading_notes& notes,
                       const reading_settings& settings = {});

// Where a line that is no record stands: its file as named, its number from 1.
struct bad_line {
    std::string file;
    std::size_t line = 0;
};

// Every line of `text` that is a record goes to `into`; the others are
// returned (blank lines are skipped without a word).
std::vector<bad_line> read_records(std::string_view text, const std::string& file, summary_builder& into,
                                   const reading_settings& settings = {});

}  // namespace classroom
