// The run: the program in a fresh instance of its module, the page's query
// as its command line, its output in the terminal, its keys from it, and
// its end in words. "Run again" starts it afresh in the same terminal.
import { key_queue } from './key_queue.js';
import { phases } from './keys.js';
import { arguments_of, query, query_error } from './query.js';
import { keep_result, record_arguments, record_path } from './results.js';
import { announce, ended_words, mark_status, page_words, say, say_text } from './words.js';

// What the program's module is given: its output, its keys, its size and
// the calls that tell the page's keys which phase the run is in.
// A listener (the learning platform's session) hears the practice open
// and close, and each answer; its arguments (the learner's seed and name)
// go before the query's.
function module_settings(term, keys, groups, ended, listener) {
  const line_out = (line) => term.write(`${line}\r\n`);
  return {
    thisProgram: 'seltrace',
    print: line_out,
    printErr: (line) => {
      // An invalid entry is explained by the status line; the terminal
      // keeps the report alone, as the program left it.
      if (!/ \(exit status 106\)$/.test(line)) line_out(line);
    },
    page: {
      write: (bytes) => term.write(bytes),
      cols: () => term.cols,
      rows: () => term.rows,
      take_keys: (capacity, same_piece) => keys.take(capacity, same_piece),
      keys_arrived: () => keys.arrived(),
      announce,
      entry_begun: () => groups.show(phases.entry),
      result_written: () => groups.written(),
      second_screen: (open) => {
        groups.second_screen(open);
        listener?.second_screen(open, keys);
      },
      question_answered: (line) => listener?.question_answered(line),
      answer_wanted: (kind) => groups.answer_wanted(kind),
      // A usage error's message, handed over as the program writes its line.
      usage_error: (message) => {
        ended.usage = message;
      },
    },
  };
}

export class program_runs {
  constructor(screen, groups, listener = null) {
    this.screen = screen;
    this.groups = groups;
    this.listener = listener;
    this.keys = null;
    this.again = document.getElementById('again');
    screen.term.onResize(() => this.keys?.wake());
    this.again.addEventListener('click', () => this.run());
  }

  async run() {
    const term = this.screen.term;
    this.again.hidden = true;
    mark_status(null);
    this.groups.start();
    term.reset();
    this.screen.focus_if_fine();
    this.keys = new key_queue();
    const keys = this.keys;
    const typing = term.onData((text) => keys.push(text));
    const ended = { usage: null };
    try {
      const args = this.arguments_or_usage_error(ended);
      if (args === null) {
        return;
      }
      const program = await window.seltrace_program(module_settings(term, keys, this.groups, ended, this.listener));
      const code = await program.run_main([...record_arguments(query), ...(this.listener?.arguments ?? []), ...args]);
      const record = program.read_file(record_path);
      if (record) {
        keep_result(record.trimEnd());
      }
      // The terminal parses what it is given in pieces of its own: the
      // status comes once the program's last output stands in it.
      await new Promise((resolve) => term.write('', resolve));
      this.groups.show(phases.ended);
      say(ended_words(code, ended.usage));
      mark_status(code);
    } catch (e) {
      this.groups.show(phases.ended);
      say_text(`${page_words.stopped}${e}`);
      mark_status('error');
    } finally {
      typing.dispose();
      this.again.hidden = false;
    }
  }

  // The address's arguments; null, with the usage error said as the
  // program says its own, when no command line can hold them.
  arguments_or_usage_error(ended) {
    try {
      return arguments_of(location.search);
    } catch (e) {
      if (!(e instanceof query_error)) {
        throw e;
      }
      ended.usage = e.message;
      this.screen.term.write(`seltrace: ${e.message}. Try 'seltrace --help'.\r\n`);
      this.groups.show(phases.ended);
      say(ended_words(2, ended.usage));
      mark_status(2);
      return null;
    }
  }
}
