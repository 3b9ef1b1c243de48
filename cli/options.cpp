/*
 * Turns the command line into a request, checks it, and writes text from it: error lines, the
 * help, and a command that repeats the run. parse() scans with getopt_long and hands options to a
 * reader, which fills the request and holds plain arguments back until the scan is over, since
 * --summary decides what they are. Rules between options are checked after that; those that depend
 * on a terminal wait for decide_batch() and require_terminal(), which work on a parsed request. A
 * usage error is not printed here: it ends up in the request as usage_error with its message.
 */
#include "cli/options.h"

#include <getopt.h>

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#include "classroom/record.h"
#include "classroom/seed_word.h"
#include "cli/quote.h"
#include "console/number.h"
#include "texts/language.h"

#ifndef SELTRACE_VERSION
// Has to be a string literal: version_text() joins it to the literals beside it.
#define SELTRACE_VERSION "0"
#endif

namespace cli {
namespace {

// The messages in value() and the help text spell out 12 and 13th by hand, so they have to change
// together with this.
constexpr std::size_t max_values = 12;

// Values for options without a short letter. They start above the range of a char, so none can be
// mistaken for a letter or for the 1, ':' and '?' that getopt_long returns.
enum long_only : int {
    opt_data = 256,
    opt_seed,
    opt_quiz,
    opt_worksheet,
    opt_no_dialogue,
    opt_record,
    opt_name,
    opt_summary,
    opt_exercise,
    opt_questions,
    opt_key
};

// Where a letter exists it is also the long option's val, so one case in take() serves both
// spellings. A new option needs a row here, a case in take(), its letter in short_options (with
// ':' after it if it takes a value), and a place in the checks and the help. The row of nulls ends
// the table for getopt_long and for the loops below.
const option long_options[] = {
    {"count", required_argument, nullptr, 'n'},
    {"choice", required_argument, nullptr, 'c'},
    {"data", required_argument, nullptr, opt_data},
    {"seed", required_argument, nullptr, opt_seed},
    {"lang", required_argument, nullptr, 'l'},
    {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, 'f'},
    {"step", no_argument, nullptr, 's'},
    {"delay", required_argument, nullptr, 'd'},
    {"quiz", no_argument, nullptr, opt_quiz},
    {"worksheet", no_argument, nullptr, opt_worksheet},
    {"no-dialogue", no_argument, nullptr, opt_no_dialogue},
    {"record", required_argument, nullptr, opt_record},
    {"name", required_argument, nullptr, opt_name},
    {"summary", no_argument, nullptr, opt_summary},
    {"exercise", required_argument, nullptr, opt_exercise},
    {"questions", no_argument, nullptr, opt_questions},
    {"key", required_argument, nullptr, opt_key},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// '-' first: values come back in order as 1, so that one beginning with
// '-' can be taken as a value where it stands.
constexpr const char* short_options = "-:n:c:l:o:f:sd:hV";

// An argument as a message shows it: in quotes, with every byte that does
// not print as itself in the set messages are read in spelled out.
std::string shown(std::string_view arg, stream::charset set) { return "'" + quoted(arg, set) + "'"; }

// Names an option by its long form whichever way it was typed: -n without a value is reported as
// '--count'. The short form is used only for a val that no row has.
std::string option_name(int val, stream::charset set)
{
    for (const option* o = long_options; o->name != nullptr; ++o) {
        if (o->val == val) {
            return std::string("--") + o->name;
        }
    }
    return quoted(std::string("-") + static_cast<char>(val), set);
}

// The long options a name given with "--" begins; all of them when the
// name is one of them only in part.
std::vector<std::string_view> long_options_begun(std::string_view name)
{
    std::vector<std::string_view> begun;
    for (const option* o = long_options; o->name != nullptr; ++o) {
        const std::string_view full = o->name;
        // A full name wins over longer ones that begin with it, as it does in getopt_long, so it
        // is returned alone.
        if (full == name) {
            return {full};
        }
        if (full.substr(0, name.size()) == name) {
            begun.push_back(full);
        }
    }
    return begun;
}

// What to say of an argument getopt_long did not take: a long option it
// does not know or that more than one begins with (opt_char 0), a long
// option given a value it takes none of, or a short option it does not
// know.
std::string refused(const std::string& given, int opt_char, stream::charset set)
{
    const std::string name = given.substr(0, given.find('='));
    if (opt_char == 0) {
        // The size test keeps out "--=x", whose name is empty and would begin every option in the
        // table, and keeps substr(2) within the string. "--qu" gives --quiz and --questions and is
        // reported as ambiguous.
        const auto begun =
            name.size() > 2 ? long_options_begun(std::string_view(name).substr(2)) : std::vector<std::string_view>{};
        if (begun.size() < 2) {
            return "unknown option " + shown(name, set);
        }
        std::string candidates;
        for (const std::string_view full : begun) {
            candidates += (candidates.empty() ? "--" : ", --") + std::string(full);
        }
        return "option " + shown(name, set) + " is ambiguous: " + candidates;
    }
    for (const option* o = long_options; o->name != nullptr; ++o) {
        // Three things together mark a refused value, as in --quiz=yes: the val matches, the part
        // before '=' is the full name, and something was cut off at the '='.
        if (o->val == opt_char && name == std::string("--") + o->name && name != given) {
            return "option " + shown(name, set) + " takes no value";
        }
    }
    const std::string option = "-" + std::string(1, static_cast<char>(opt_char));
    // An argument that starts with '-' and a digit is taken as a value before getopt_long sees it,
    // so a digit gets here from inside a group of letters, such as -s5.
    if (opt_char >= '0' && opt_char <= '9') {
        return "unknown option " + shown(option, set) + " (put -- before values that begin with '-')";
    }
    return "unknown option " + shown(option, set);
}

// As a record holds it, counted here in bytes as given.
constexpr std::size_t longest_name = classroom::longest_name;

// The entry of a table of names that `arg` names, or none.
template <typename Entry, std::size_t size>
const Entry* named(const std::array<Entry, size>& table, std::string_view arg)
{
    for (const Entry& e : table) {
        // The comparison is exact, upper and lower case included. The pointer returned points into
        // the table passed in.
        if (e.name == arg) {
            return &e;
        }
    }
    return nullptr;
}

// Writes into the request it was given, which must outlive it. The checks report through fail(),
// so decide_batch() and require_terminal() make a short-lived reader just to record an error in
// the same way.
class reader {
public:
    explicit reader(request& r) : r_(r) {}

    std::string shown(std::string_view arg) const { return cli::shown(arg, r_.messages); }

    // Returns false in every case, so that a check can end with "return fail(...)". While the
    // request already holds a usage error a further message is dropped, so the user reads about
    // the first problem and not about what followed from it.
    bool fail(std::string message)
    {
        if (r_.what != request::action::usage_error) {
            r_.what = request::action::usage_error;
            r_.error = std::move(message);
        }
        return false;
    }

    // arg is null for options that take no value, so only cases whose row says required_argument
    // may read it. parse() ignores the result: what went wrong is in the request, and the scan
    // goes on.
    bool take(int opt, const char* arg)
    {
        switch (opt) {
        case 'n': return entry(r_.count, arg, "--count");
        case 'c': return entry(r_.choice, arg, "--choice");
        case 'l':
            // Stored before it is tested: after an unknown language words is null and what is
            // usage_error, so words may be followed only in a request without an error.
            r_.words = texts::find_language(arg);
            return r_.words != nullptr ||
                   fail("unknown language " + shown(arg) + " (" + either(language_codes()) + ")");
        case 'o':
            if (*arg == '\0') {
                return fail("--output needs a file name");
            }
            r_.output = arg;
            return true;
        case 'f':
            // A format meant only for --summary is accepted here too, because --summary may stand
            // later on the line. check_together() refuses it if it never came.
            if (const format_name* f = named(formats, arg)) {
                r_.format = f->format;
                return true;
            }
            return fail("unknown format " + shown(arg) + " (" + either(format_names(&format_name::run, true)) + ")");
        case 's': r_.step = true; return true;
        case 'd': {
            // Takes the same forms as a value does, so --delay='$320' is 800 milliseconds. The
            // limits are tested only once there is a number to test.
            const auto v = console::convert_number(arg);
            if (!v || *v < least_delay_ms || *v > most_delay_ms) {
                return fail("--delay takes " + delay_limits() + " milliseconds, not " + shown(arg));
            }
            r_.delay_ms = *v;
            return true;
        }
        case opt_quiz: r_.quiz = true; return true;
        case opt_worksheet: r_.worksheet = true; return true;
        case opt_no_dialogue: r_.no_dialogue = true; return true;
        case opt_data:
            if (const kind_name* k = named(data_kinds, arg)) {
                r_.data.kind = k->kind;
                return true;
            }
            return fail("unknown kind of data " + shown(arg) + " (" + either(kind_names()) + ")");
        case opt_seed: {
            // Set even when the seed turns out to be bad. It is what lets the later checks tell a
            // seed that was typed from the plan's own default.
            r_.seed_given = true;
            // A number stays a number, blanks around it or not.
            if (const auto v = console::convert_number(classroom::folded_seed_word(arg))) {
                // A negative number wraps round to the upper half of the 32 bits: -1 becomes
                // 4294967295. repeat_command() turns it back.
                r_.data.seed = static_cast<std::uint32_t>(*v);
                // The last --seed counts. After --seed=ani --seed=5 a word left here would make
                // repeat_command() write ani for data that came from 5.
                r_.seed_word.reset();
                return true;
            }
            // An empty fault means the word can be used; otherwise the text returned is the middle
            // of the message.
            if (const std::string_view fault = classroom::seed_word_fault(arg); !fault.empty()) {
                return fail("--seed " + std::string(fault) + ", not " + shown(arg));
            }
            // The seed makes the data, and the word is kept beside it as typed, so that a repeated
            // command can show the word and not its hash.
            r_.data.seed = classroom::seed_of_word(arg);
            r_.seed_word = arg;
            return true;
        }
        case opt_record:
            if (*arg == '\0') {
                return fail("--record needs a file name");
            }
            r_.record = arg;
            return true;
        case opt_name:
            // The 100 in the message is written out, not taken from longest_name, so the two have
            // to be changed together.
            if (std::string_view(arg).size() > longest_name) {
                return fail("--name takes at most 100 bytes, not " + shown(arg));
            }
            r_.name = arg;
            return true;
        case opt_summary: r_.summary = true; return true;
        case opt_exercise:
            // Also true of an empty argument, where there is no character to find.
            if (std::string_view(arg).find_first_not_of(" \t") == std::string_view::npos) {
                return fail("--exercise needs a number of the list, a seed or values");
            }
            r_.exercise = arg;
            return true;
        case opt_questions: r_.question_rows = true; return true;
        case opt_key:
            if (*arg == '\0') {
                return fail("--key needs a file name");
            }
            r_.key = arg;
            return true;
        // With what no longer at run, parse() skips check_together(), so --help next to options
        // that don't go together still asks for the help.
        case 'h': r_.what = request::action::help; return true;
        case 'V': r_.what = request::action::version; return true;
        // Each row of long_options has its case above, so this is reached only by a row added
        // without one.
        default: return fail("unknown option '" + option_name(opt, r_.messages) + "'");
        }
    }

    // A value of the run, or a file of --summary: only the whole command
    // line tells which.
    void operand(const char* arg) { operands_.emplace_back(arg); }
    // To be called once, after the whole scan: in "seltrace a.jsonl --summary" the file comes
    // before the option that makes it a file. As values, the arguments are all read even after a
    // bad one, but only the first message stays.
    void take_operands()
    {
        if (r_.summary) {
            r_.summary_files = operands_;
            return;
        }
        for (const std::string& arg : operands_) {
            value(arg.c_str());
        }
    }

    bool value(const char* arg)
    {
        // Converted before the values are counted, so a 13th argument that is no number is
        // reported as not a number.
        const auto v = console::convert_number(arg);
        if (!v) {
            return fail(shown(arg) + " is not a number");
        }
        // Tested before the push, so the list never holds more than max_values.
        if (r_.data.values.size() == max_values) {
            return fail("at most 12 values, and " + shown(arg) + " is a 13th");
        }
        r_.data.values.push_back(*v);
        return true;
    }

    // What only the whole command line can tell.
    bool check_together(bool count_given)
    {
        // A summary has rules of its own, and none of those below apply to it.
        if (r_.summary) {
            return check_summary(count_given);
        }
        if (r_.format && !row_of(*r_.format).run) {
            const std::string name(row_of(*r_.format).name);
            return fail("unknown format '" + name + "' (" + either(format_names(&format_name::run, true)) + "); " +
                        name + " is for --summary");
        }
        if (r_.record && !r_.quiz) {
            return fail("--record goes with --quiz");
        }
        if (r_.name && !r_.record && !r_.worksheet) {
            return fail("--name goes with --record or --worksheet");
        }
        if (r_.key && !r_.worksheet) {
            return fail("--key goes with --worksheet");
        }
        if (r_.exercise || r_.question_rows) {
            return fail(std::string(r_.exercise ? "--exercise" : "--questions") + " goes with --summary");
        }
        // Comes before the --step test, so --delay with --quiz and no --step is told of the real
        // conflict and not sent to add --step.
        if (r_.delay_ms && r_.quiz) {
            return fail("--delay can't go with --quiz, which waits for each answer");
        }
        if (r_.delay_ms && !r_.step) {
            return fail("--delay goes with --step");
        }
        if (r_.worksheet && !r_.output) {
            return fail("--worksheet needs --output=FILE");
        }
        if (r_.worksheet && r_.viewing()) {
            return fail(std::string(r_.quiz ? "--quiz" : "--step") +
                        " can't go with --worksheet, which is written out");
        }
        // The format may come from the file's ending, so -o sheet.html needs no -f. The test for
        // --output above comes first, because format_of() without a file just gives the default
        // format.
        if (r_.worksheet && !row_of(format_of(r_)).worksheet) {
            return fail("--worksheet is written as " + either(format_names(&format_name::worksheet, true)) + ", not " +
                        std::string(row_of(format_of(r_)).name));
        }
        const bool values = !r_.data.values.empty();
        if (values && count_given) {
            return fail("--count and values can't go together");
        }
        // generated is also what the plan holds when --data was not given, so any other kind here
        // means that it was.
        if (values && r_.data.kind != tracer::data_kind::generated) {
            return fail("--data and values can't go together");
        }
        if (r_.seed_given && r_.data.kind != tracer::data_kind::random) {
            return fail("--seed goes with --data=random");
        }
        if (!values) {
            return true;
        }
        // The values answer the count prompt themselves: 23 5 17 9 41 sets count to "5", and only
        // the choice is left to ask. This has to come after the checks above, which read the kind
        // as the options left it.
        r_.data.kind = tracer::data_kind::given;
        r_.count = std::to_string(r_.data.values.size());
        return true;
    }

private:
    bool check_summary(bool count_given)
    {
        // A kind other than generated stands for --data having been given.
        if (count_given || r_.choice || r_.data.kind != tracer::data_kind::generated || r_.seed_given || r_.step ||
            r_.delay_ms || r_.quiz || r_.record || r_.name || r_.key || r_.worksheet) {
            return fail("--summary takes record files and -o, -f, -l, --exercise, --questions, no options of a run");
        }
        if (r_.format && !row_of(*r_.format).summary) {
            return fail("--summary writes " + either(format_names(&format_name::summary, true)) + ", not " +
                        either(format_names(&format_name::summary, false)));
        }
        if (operands_.empty()) {
            return fail("--summary needs record files ('-' for standard input)");
        }
        // Asks format_of() and not r_.format, so that --questions -o rows.csv passes without -f.
        if (r_.question_rows && format_of(r_) != output_format::csv) {
            return fail("--questions writes CSV: with -f csv or -o FILE.csv");
        }
        return true;
    }

    // A number in the forms the prompts take, short enough to be typed
    // whole.
    bool entry(std::optional<std::string>& slot, const char* arg, const char* name)
    {
        // Only the form is checked, not the range: a count above 12 is left for the prompt, which
        // takes it as 12.
        if (!console::convert_number(arg)) {
            return fail(shown(arg) + " is not a number (" + name + ")");
        }
        if (std::string_view(arg).size() > static_cast<std::size_t>(console::max_typed_bytes)) {
            return fail(shown(arg) + " is too long (" + name + "): an entry holds at most " +
                        std::to_string(console::max_typed_bytes) + " characters");
        }
        // Kept as typed and not as a number, because it is played back as keystrokes: $8 stays
        // "$8" at the prompt and in a repeated command.
        slot = arg;
        return true;
    }

    request& r_;
    // Arguments in the order given, held until the options are all known. check_summary() also
    // looks here to see whether a file was named.
    std::vector<std::string> operands_;
};

// The option a refusal names.
std::string viewer_option(const request& r) { return r.quiz ? "--quiz" : "--step"; }

}  // namespace

// The count comes before the choice, the order of the entries being all that tells them apart.
// With -c 1 alone the result is an empty optional and then "1\r", so the choice keeps its place.
std::vector<std::optional<std::string>> request::answer_keys() const
{
    std::vector<std::optional<std::string>> keys;
    for (const auto& answer : {count, choice}) {
        keys.push_back(answer ? std::optional<std::string>(*answer + '\r') : std::nullopt);
    }
    return keys;
}

// Every short option is a letter, so '-' and then the first character of
// a number ('$' or '%' for the other bases) can only be a value.
bool negative_value(const char* arg)
{
    // Each test guards the next: an empty argument stops at its first character, and a lone "-",
    // which names standard input or output, has the end of the string as its second and is no
    // value.
    return arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '$' || arg[1] == '%');
}

// Always returns a request; the caller has to look at what before using the rest.
request parse(int argc, char* const* argv, stream::charset messages)
{
    request r;
    r.messages = messages;
    reader in(r);
    // getopt_long prints nothing of its own, as the messages are made here with the arguments
    // quoted.
    opterr = 0;
    optind = 0;  // a fresh scan, also on a second call
    // getopt_long reads a copy in which a value beginning with '-' has lost
    // its '-', so that it comes back as a value; the value is then read from
    // argv.
    std::vector<char*> args(argv, argv + argc);
    // getopt_long may expect the null that ends argv, and the range copied above stops before it.
    args.push_back(nullptr);
    int opt = 0;
    for (;;) {
        // Before the first call optind is still 0, while the first argument to be read is at 1.
        const int next = optind == 0 ? 1 : optind;
        // Only the pointer in args moves, past the '-'; the string is not changed. Just the
        // argument about to be scanned is looked at, so in "-n -5" the -5 is taken whole as the
        // value of -n.
        if (next < argc && negative_value(args[static_cast<std::size_t>(next)])) {
            ++args[static_cast<std::size_t>(next)];
        }
        if ((opt = getopt_long(argc, args.data(), short_options, long_options, nullptr)) == -1) {
            break;
        }
        if (opt == 1) {
            // optind has already moved past the value. For -5 the copy reads "5", while argv still
            // has the sign.
            in.operand(argv[optind - 1]);
        } else if (opt == ':') {
            in.fail("option '" + option_name(optopt, messages) + "' needs a value");
        } else if (opt == '?') {
            // The range test keeps the index inside argv. refused() relies on optopt being 0 for a
            // long name that is unknown or ambiguous.
            in.fail(refused(optind >= 1 && optind <= argc ? argv[optind - 1] : "", optopt, messages));
        } else {
            in.take(opt, optarg);
        }
    }
    // What stands after "--" was not scanned at all, so a leading '-' is still there and the
    // argument is taken as it is.
    for (int a = optind; a < argc; ++a) {
        in.operand(argv[a]);
    }
    // Before check_together(), which looks at the values read here and replaces the count if there
    // are any.
    in.take_operands();
    if (r.what == request::action::run) {
        in.check_together(r.count.has_value());
    }
    return r;
}

// Meant for a run that parse() has accepted. A summary has no count or choice, so one with an
// output file would be refused here.
bool decide_batch(request& r, bool stdout_is_terminal)
{
    reader in(r);
    const bool batch = r.answers_complete() && (r.output.has_value() || !stdout_is_terminal);
    // With an output given, missing answers are the only thing that can prevent a batch run, so
    // this message is the exact one and comes before the broader two.
    if (r.output && !r.answers_complete()) {
        in.fail("--output needs every answer: --count or values, and --choice");
    } else if (r.format && !batch) {
        in.fail("--format needs --output or a standard output that is not a terminal, and every answer");
    } else if (r.no_dialogue && !batch) {
        in.fail("--no-dialogue needs --output or a standard output that is not a terminal, and every answer");
    } else if (r.viewing() && batch) {
        in.fail(viewer_option(r) + " needs a terminal, not a run written out without one");
    }
    // An error set just above turns the result to false: -s -n 6 -c 1 -o run.txt has every answer
    // and an output, but is a usage error and must not be written.
    return batch && r.what == request::action::run;
}

void require_terminal(request& r, bool terminal_available)
{
    // Help, version and an earlier error need no terminal and are left as they are.
    if (r.viewing() && !terminal_available && r.what == request::action::run) {
        reader(r).fail(viewer_option(r) + " needs a terminal, and there is none");
    }
}

output_format format_of(const request& r)
{
    if (r.format) {
        return *r.format;
    }
    if (!r.output || *r.output == "-") {
        // The first row of formats is the default, so the order of that table matters.
        return formats.front().format;
    }
    const std::string_view name = *r.output;
    const auto ends_with = [&](std::string_view tail) {
        // An empty ending would match every file name, so it counts as no ending.
        if (tail.empty() || name.size() < tail.size()) {
            return false;
        }
        for (std::size_t c = 0; c < tail.size(); ++c) {
            const char a = name[name.size() - tail.size() + c];
            // Only the file name is brought to lower case, so the endings in the table have to be
            // in lower case already: SHEET.HTML then matches .html.
            if ((a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) != tail[c]) {
                return false;
            }
        }
        return true;
    };
    // An ending names a format only where this request can be written in it.
    for (const format_name& f : formats) {
        // The name trace.csv gives csv for a summary, but the default format for a run.
        if (r.summary ? f.summary : f.run) {
            for (const std::string_view tail : f.endings) {
                if (ends_with(tail)) {
                    return f.format;
                }
            }
        }
    }
    return formats.front().format;
}

namespace {

template <typename Entry, std::size_t size, typename Value>
std::string_view name_of(const std::array<Entry, size>& table, Value value)
{
    for (const Entry& e : table) {
        // Decided when compiled, because a row has either a format or a kind, and the branch that
        // names the other field would not compile.
        if constexpr (std::is_same_v<Value, output_format>) {
            if (e.format == value) {
                return e.name;
            }
        } else if (e.kind == value) {
            return e.name;
        }
    }
    return {};
}

}  // namespace

// seed is the one the random data was really made from; it is written only when no word was given.
// words must not be null.
std::string repeat_command(const request& r, std::uint64_t seed)
{
    std::string line = "seltrace";
    const auto option = [&](std::string_view name, std::string_view value) {
        line += " --" + std::string(name) + "=" + shell_word(value);
    };
    if (r.words != &texts::indonesian) {
        option("lang", r.words->code);
    }
    // The count is left out here although the request has one: parse() filled it in from the
    // values, and --count next to values is refused.
    if (r.data.kind == tracer::data_kind::given) {
        option("choice", r.choice.value_or(""));
        for (const std::int32_t v : r.data.values) {
            // A negative value needs no "--" before it, since parse() takes '-' and a digit as a
            // value.
            line += " " + std::to_string(v);
        }
    } else {
        option("count", r.count.value_or(""));
        if (r.data.kind != tracer::data_kind::generated) {
            option("data", name_of(data_kinds, r.data.kind));
        }
        if (r.data.kind == tracer::data_kind::random && r.seed_word) {
            option("seed", *r.seed_word);
        } else if (r.data.kind == tracer::data_kind::random) {
            // As --seed reads it: 32 bits, the upper half as negative numbers.
            option("seed", std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(seed))));
        }
        option("choice", r.choice.value_or(""));
    }
    if (r.worksheet) {
        line += " --worksheet";
    }
    if (r.no_dialogue) {
        line += " --no-dialogue";
    }
    if (r.format) {
        option("format", name_of(formats, *r.format));
    }
    // A format wants an output that is not the terminal: the same file, or
    // standard output as the page went there.
    if (r.output || r.format) {
        option("output", r.output.value_or("-"));
    }
    return line;
}

std::string version_text() { return "seltrace " SELTRACE_VERSION "\n"; }

// Adds the full stop itself, so a message must not end in one.
std::string usage_error_line(const request& r) { return "seltrace: " + r.error + ". Try 'seltrace --help'.\n"; }

namespace {

// An option's line of the help: its names, then its words from column 22,
// carried on lines of at most 79 columns.
std::string option_help(std::string_view names, const std::string& words)
{
    constexpr std::size_t words_col = 21;
    constexpr std::size_t most_cols = 79;
    std::string out = "  " + std::string(names);
    std::size_t line_start = 0;
    // Pads the names to the column, but would also cut them: with the two blanks in front, names
    // longer than 18 characters leave no blank before the words.
    out.resize(words_col, ' ');
    bool first = true;
    for (std::size_t at = 0; at < words.size();) {
        // The last word has no blank after it and ends with the string; at then passes the size
        // and the loop stops.
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string_view word = std::string_view(words).substr(at, end - at);
        // The 1 is the blank before the word. On a line already 70 long a word of 8 fits exactly,
        // and one of 9 goes to the next line. The first word never breaks, or the names would
        // stand alone.
        if (!first && out.size() - line_start + 1 + word.size() > most_cols) {
            out += "\n";
            line_start = out.size();
            out.append(words_col, ' ');
        } else if (!first) {
            out += ' ';
        }
        out += word;
        first = false;
        at = end + 1;
    }
    return out + "\n";
}

}  // namespace

std::string help_text()
{
    // Entries whose words come from the tables or limits go through option_help(), which wraps
    // them; the others are wrapped by hand and must start their words in the same column. Numbers
    // such as 12 values and 100 bytes are plain text here and don't follow the constants.
    return "Usage: seltrace [OPTION]... [VALUE]...\n"
           "  or:  seltrace --summary [-o FILE] [-f FMT] [-l LANG] RECORD-FILE...\n"
           "Trace selection sort: every pass, every comparison with its outcome, and the\n"
           "array before and after each swap, in colour.\n"
           "\n"
           "With VALUEs (1 to 12 whole numbers) those are sorted and the count prompt is\n"
           "answered with their number; otherwise the prompt asks how many of the fixed\n"
           "values to use.\n"
           "\n"
           "  -n, --count=N      answer the count prompt with N (above 12 is 12)\n" +
           option_help("-c, --choice=C", "answer the menu with C: " + choices_in_words()) +
           option_help("    --data=KIND", "the values for the count: " + kinds_in_words()) +
           "      --seed=N       start --data=random from N, to repeat a set; or from a\n"
           "                     WORD, a learner's name: an exercise of their own\n" +
           option_help("-l, --lang=LANG", "the texts in " + languages_in_words()) +
           "  -o, --output=FILE  write the whole run to FILE ('-' for standard output)\n"
           "                     without a terminal; needs every answer\n" +
           option_help("-f, --format=FMT", formats_in_words() + ";") +
           "                     by default html for .html and .htm, ansi for .ans, csv\n"
           "                     for .csv with --summary, text otherwise\n"
           "  -s, --step         once the trace is done, go through it step by step on\n"
           "                     the whole window, with the pseudo-code and counters\n" +
           option_help("-d, --delay=MS", "with --step: play the steps, one every MS milliseconds (" + delay_limits() +
                                             "); Space pauses and plays") +
           "      --quiz         practise: step through the trace as with --step, but\n"
           "                     first guess each comparison's outcome (t or f) and the\n"
           "                     index each swap takes (a number and Enter); the score\n"
           "                     follows the run on the screen\n"
           "      --record=FILE  with --quiz: append the practice's record to FILE as a\n"
           "                     line of JSON when it ends\n"
           "      --name=NAME    with --record: the learner's name in the record (at most\n"
           "                     100 bytes); with --worksheet: the name on the sheet\n"
           "      --summary      the class summary of record files ('-' standard input)\n"
           "                     instead of a run: text, or html or csv with -o or -f\n"
           "      --exercise=EX  with --summary: only the exercise EX, a number of the\n"
           "                     summary's list, a seed (word or number) or the values\n"
           "      --questions    with --summary and csv: one row a question answered, in\n"
           "                     place of one row a learner\n"
           "      --worksheet    with --output: the run with each comparison's outcome and\n"
           "                     imax, the tables after the swaps and the connectors left\n"
           "                     blank to fill in, then the answer key from a new page\n"
           "      --key=FILE     with --worksheet: the answer key to FILE, not the sheet\n"
           "      --no-dialogue  leave the prompts and the menu out of a run written out;\n"
           "                     the data table stays\n"
           "  -h, --help         show this help and exit\n"
           "  -V, --version      show the version and exit\n"
           "\n"
           "A number is an optional sign, then decimal digits, '$' and hexadecimal\n"
           "digits, or '%' and binary digits: 7, -7, $FF, %101. An argument of '-' and\n"
           "a digit, '$' or '%' is a value, as in seltrace 23 -5 17; after -- every\n"
           "argument is a value.\n"
           "\n"
           "When every answer is given (--count or values, and --choice) and standard\n"
           "output is not a terminal, or with --output, the whole run is written out\n"
           "without a terminal and without waiting.\n"
           "\n"
           "Exit status: 0 done; 1 no terminal, or FILE could not be written; 2 a usage\n"
           "error; 3 --summary skipped lines that are no records; 106 an entry was not a\n"
           "valid number.\n"
           "\n"
           "Examples:\n"
           "  seltrace                         ask for the count and the variant\n"
           "  seltrace 23 5 17 9 41            sort these five numbers\n"
           "  seltrace --data=reversed -n 8    the worst case for 8 items\n"
           "  seltrace -s -d 800 -n 6 -c 1     watch six items sorted, step by step\n"
           "  seltrace -l en -n 12 -c 3 -o trace.html\n"
           "                                   a page to hand out\n"
           "  seltrace -n 8 -c 1 --worksheet -o sheet.html\n"
           "                                   a worksheet with its answer key\n"
           "  seltrace --data=random --seed=ani -n 6 -c 1 --quiz --record=class.jsonl\n"
           "                                   Ani's exercise, kept in class.jsonl\n"
           "  seltrace --summary -o summary.html class.jsonl\n"
           "                                   the class's runs, slips and scores\n"
           "\n"
           "Full documentation: man seltrace\n";
}

}  // namespace cli
