// What the learners' module on the web leaves out, so that every learner
// loads less: the class summary, a module of its own (summary_main.cpp)
// that only the page's ?summary loads, with the records' reader and the
// JSON library; and the runs written out as files (-o, -f), which the
// page, whose runs go to its terminal, has no use for.
#include <cstdio>

#include "cli/run.h"
#include "cli/summary.h"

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
