// What the learners' module on the web leaves out, so that every learner
// loads less: the class summary, a module of its own (summary_main.cpp)
// that only the page's ?summary loads, with the records' reader and the
// JSON library; and the runs written out as files (-o, -f), which the
// page, whose runs go to its terminal, has no use for.
#include <cstdio>
#include <string>

#include "classroom/record.h"
#include "cli/run.h"
#include "cli/summary.h"

namespace classroom {

// A practice's record file on the page is new in each run's fresh file
// system, so there is no file of records to read back: the start of its
// first line is checked alone, without the record reader.
bool starts_as_record(std::string_view head)
{
    const std::string start = "{\"record\":\"" + std::string(record_mark) + "\"";
    return head.substr(0, start.size()) == start;
}

}  // namespace classroom

namespace cli {

int run_summary(const request&)
{
    std::fputs("seltrace: the class summary is the page's ?summary\n", stderr);
    return 2;
}

int run_batch(const request&)
{
    std::fputs("seltrace: on the page a run goes to its terminal; -o and -f are the terminal program's\n", stderr);
    return 2;
}

}  // namespace cli
