// The learning platform the page was launched from, if any: its run-time
// API found the standard way (API for SCORM 1.2, API_1484_11 for SCORM 2004,
// in this window and its parents, then the opener's), a session started,
// the learner's id as the seed word and their name in the record, each
// answer reported as an interaction as it comes, the score, status and time
// when practice ends, and the answers so far kept for a learner who comes
// back. Where no platform is found the page runs as it does on its own.
import { split_values, whole_number } from './query.js';
import { page_words } from './words.js';

// Each version's calls and the data model's elements the page uses.
const versions = {
  '2004': {
    api: 'API_1484_11',
    initialize: 'Initialize',
    get: 'GetValue',
    set: 'SetValue',
    commit: 'Commit',
    finish: 'Terminate',
    last_error: 'GetLastError',
    error_words: 'GetErrorString',
    learner_id: 'cmi.learner_id',
    learner_name: 'cmi.learner_name',
    entry: 'cmi.entry',
    passing: 'cmi.scaled_passing_score',
    score: 'cmi.score',
    session_time: 'cmi.session_time',
    exit: 'cmi.exit',
  },
  '1.2': {
    api: 'API',
    initialize: 'LMSInitialize',
    get: 'LMSGetValue',
    set: 'LMSSetValue',
    commit: 'LMSCommit',
    finish: 'LMSFinish',
    last_error: 'LMSGetLastError',
    error_words: 'LMSGetErrorString',
    learner_id: 'cmi.core.student_id',
    learner_name: 'cmi.core.student_name',
    entry: 'cmi.core.entry',
    passing: 'cmi.student_data.mastery_score',
    score: 'cmi.core.score',
    session_time: 'cmi.core.session_time',
    exit: 'cmi.core.exit',
  },
};

// The object named `name` in `start` or the first of its parents that has
// one; a window of another origin is passed over.
function search(start, name) {
  let at = start;
  for (let hops = 0; at && hops < 16; ++hops) {
    try {
      if (at[name] && typeof at[name] === 'object') {
        return at[name];
      }
    } catch {
      // another origin's window
    }
    if (at.parent === at) {
      break;
    }
    at = at.parent;
  }
  return null;
}

// The platform's API and its version, or null outside a platform.
export function find_api(from = window) {
  for (const version of ['2004', '1.2']) {
    const name = versions[version].api;
    const api = search(from, name) ?? (from.opener ? search(from.opener, name) : null);
    if (api) {
      return { api, version };
    }
  }
  return null;
}

const two = (n) => String(n).padStart(2, '0');

// A time span in the version's own format: HHHH:MM:SS.SS for 1.2, an ISO
// 8601 duration for 2004.
export function time_span(ms, version) {
  const hundredths = Math.max(0, Math.round(ms / 10));
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = (hundredths % 6000) / 100;
  if (version === '1.2') {
    return `${String(hours).padStart(4, '0')}:${two(minutes)}:${seconds.toFixed(2).padStart(5, '0')}`;
  }
  return `PT${hours}H${minutes}M${seconds.toFixed(2)}S`;
}

// When an answer was given: the time of day for 1.2, a UTC timestamp for 2004.
function moment(date, version) {
  if (version === '1.2') {
    return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
  }
  return `${date.toISOString().slice(0, 22)}Z`;
}

// Text within a byte limit, cut at a character's start.
function within_bytes(text, most) {
  const bytes = new TextEncoder().encode(text);
  if (bytes.length <= most) {
    return text;
  }
  return new TextDecoder().decode(bytes.subarray(0, most)).replace(/\uFFFD+$/, '');
}

// A learner's id as the program takes a seed word: 1 to 64 bytes, no
// control character; null for one it would refuse.
export function seed_word_of(id) {
  const bytes = new TextEncoder().encode(id);
  // eslint-disable-next-line no-control-regex
  return bytes.length >= 1 && bytes.length <= 64 && !/[\u0000-\u001f\u007f]/.test(id) ? id : null;
}

// An answer as an interaction's values in the version's vocabulary.
function response(answer, version) {
  if (typeof answer === 'boolean') {
    return version === '1.2' ? (answer ? 't' : 'f') : String(answer);
  }
  return String(answer);
}

// The interaction of one answer, element by element, in the order the
// data model wants them (the id first, the type before the responses).
export function interaction_values(q, version, at, latency_ms, lang) {
  const prefix = `cmi.interactions.${at}.`;
  const values = [
    ['id', `step_${q.step}_${q.kind}`],
    ['type', q.kind === 'comparison' ? 'true-false' : 'numeric'],
    [version === '1.2' ? 'student_response' : 'learner_response', response(q.given, version)],
    ['correct_responses.0.pattern', response(q.expected, version)],
    ['result', q.right ? 'correct' : version === '1.2' ? 'wrong' : 'incorrect'],
    ['latency', time_span(latency_ms, version)],
    [version === '1.2' ? 'time' : 'timestamp', moment(new Date(), version)],
  ];
  if (version === '2004') {
    const words = q.right || q.slip_words === '' ? q.asked : `${q.asked} ${q.slip_words}`;
    values.push(['description', `{lang=${lang}}${words.slice(0, 250)}`]);
  }
  return values.map(([name, value]) => [prefix + name, value]);
}

// What the platform keeps for a learner who comes back: each answer so far
// as [step, answer].
export function suspend_text(answers) {
  return JSON.stringify(answers.map((q) => [q.step, q.given]));
}

// The keys that give the kept answers again, from the first step: the
// right arrow onto each question's step, then its answer; and how many
// answers they give.
export function replay_of(text) {
  let kept;
  try {
    kept = JSON.parse(text);
  } catch {
    kept = [];
  }
  const keys = [];
  let step = 1;
  let answers = 0;
  for (const entry of Array.isArray(kept) ? kept : []) {
    const [at, answer] = Array.isArray(entry) ? entry : [];
    if (!Number.isInteger(at) || at <= step || !(typeof answer === 'boolean' || Number.isInteger(answer))) {
      break;
    }
    for (; step < at; ++step) {
      keys.push('\x1b[C');
    }
    keys.push(...(typeof answer === 'boolean' ? [answer ? 't' : 'f'] : [...String(answer), '\r']));
    ++answers;
  }
  return { keys, answers };
}

export class platform_session {
  // `questions`: how many the run asks (0 when the page does not know).
  constructor(api, version, questions, lang) {
    this.api = api;
    this.version = version;
    this.calls = versions[version];
    this.questions = questions;
    this.lang = lang;
    this.said = false;
    this.ended = false;
    this.started = Date.now();
    this.last_answer = null;
    this.answers = [];
    this.replaying = 0;
    this.replay = [];
    this.arguments = [];
    this.call(this.calls.initialize, '');
    this.count = Number(this.get('cmi.interactions._count')) || 0;
    const passing = this.get(this.calls.passing);
    this.passing = passing === '' || Number.isNaN(Number(passing)) ? null : Number(passing);
    if (this.get(this.calls.entry) === 'resume') {
      const replay = replay_of(this.get('cmi.suspend_data'));
      this.replay = replay.keys;
      this.replaying = replay.answers;
    } else {
      this.set(version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status', 'incomplete');
    }
  }

  learner_id() {
    return this.get(this.calls.learner_id);
  }

  learner_name() {
    return within_bytes(this.get(this.calls.learner_name).replaceAll('\0', ''), 100);
  }

  // A call of the API; one that fails, or leaves an error, is said once on
  // the page, and practice goes on. Reading an element the platform gives
  // no value (2004's 403) is no failure.
  call(name, ...args) {
    let result;
    try {
      result = this.api[name](...args);
    } catch (e) {
      this.say_failure(`${name}(${args.join(', ')})`, String(e));
      return '';
    }
    const error = String(this.api[this.calls.last_error]());
    if (error === '403' && name === this.calls.get) {
      return '';
    }
    if (error !== '0' && error !== '') {
      this.say_failure(`${name}(${args.join(', ')})`, `${error}: ${this.api[this.calls.error_words](error)}`);
    } else if (result === false || result === 'false') {
      this.say_failure(`${name}(${args.join(', ')})`, 'false');
    }
    return result;
  }

  get(element) {
    return String(this.call(this.calls.get, element) ?? '');
  }

  set(element, value) {
    this.call(this.calls.set, element, String(value));
  }

  say_failure(what, error) {
    if (this.said) {
      return;
    }
    this.said = true;
    const note = document.getElementById('platform_note');
    note.textContent = `${page_words.platform_failed}${what} (${error})${page_words.platform_failed_tail}`;
    note.hidden = false;
  }

  // Practice opened: the kept answers typed in again, before any key of
  // the learner's. Practice left: the session ends.
  second_screen(open, keys) {
    if (!open) {
      this.end();
    } else if (this.last_answer === null) {
      this.last_answer = Date.now();
      for (const key of this.replay) {
        keys.push(key);
      }
    }
  }

  // An answer as it is given; those typed in again from the kept ones were
  // reported in the session that took them.
  question_answered(record_json) {
    if (this.ended) {
      return;
    }
    const q = JSON.parse(record_json);
    this.answers.push(q);
    const now = Date.now();
    const latency = now - (this.last_answer ?? this.started);
    this.last_answer = now;
    if (this.replaying > 0) {
      --this.replaying;
      return;
    }
    for (const [element, value] of interaction_values(q, this.version, this.count, latency, this.lang)) {
      this.set(element, value);
    }
    ++this.count;
    this.set('cmi.suspend_data', suspend_text(this.answers));
    this.call(this.calls.commit, '');
  }

  // Practice left or the page closed: the score, the status, the time, a
  // commit and the session's end. Once.
  end() {
    if (this.ended) {
      return;
    }
    this.ended = true;
    const right = this.answers.filter((q) => q.right).length;
    const asked = Math.max(this.questions, this.answers.length);
    const all = asked > 0 && this.answers.length >= asked;
    const share = asked > 0 ? right / asked : 0;
    const c = this.calls;
    if (this.version === '1.2') {
      // 1.2's mastery score is a percentage that platforms compare with the
      // raw score themselves, so raw is the percent of right answers.
      const percent = percent_of(right, asked);
      this.set(`${c.score}.raw`, percent);
      this.set(`${c.score}.min`, 0);
      this.set(`${c.score}.max`, 100);
      this.set('cmi.core.lesson_status', this.status_12(all, percent));
    } else {
      this.set(`${c.score}.raw`, right);
      this.set(`${c.score}.min`, 0);
      this.set(`${c.score}.max`, asked);
      this.set('cmi.score.scaled', Math.round(share * 10000) / 10000);
      this.set('cmi.completion_status', all ? 'completed' : 'incomplete');
      this.set('cmi.success_status', this.passing === null ? 'unknown' : share >= this.passing ? 'passed' : 'failed');
    }
    this.set(c.session_time, time_span(Date.now() - this.started, this.version));
    this.set(c.exit, all ? (this.version === '1.2' ? '' : 'normal') : 'suspend');
    if (!all) {
      this.set('cmi.suspend_data', suspend_text(this.answers));
    }
    this.call(c.commit, '');
    this.call(c.finish, '');
  }

  // 1.2's one status: by the mastery score once every question is
  // answered, incomplete before.
  status_12(all, percent) {
    if (!all) {
      return 'incomplete';
    }
    if (this.passing === null) {
      return 'completed';
    }
    return percent >= this.passing ? 'passed' : 'failed';
  }
}

// Right answers as a percent of the questions, cut to two decimals so that
// a platform comparing it with the mastery score finds what the page found.
export function percent_of(right, asked) {
  return asked > 0 ? Math.floor((right * 10000) / asked) / 100 : 0;
}

// Selection sort asks each pair of n values once and swaps once a pass.
function questions_of(query) {
  const values = split_values(query.get('values') ?? '').length;
  const n = values > 0 ? values : Math.min(whole_number('count', 1, 1000000) ?? 0, 12);
  return n > 1 ? (n * (n - 1)) / 2 + n - 1 : 0;
}

// Practice launched from a learning platform: the session started, the
// learner's id as the seed of random data unless the query names one, their
// name in the record, and the session ended when the page goes. Null
// outside a platform, and for a page that does not practise.
export function start_platform(query, lang) {
  const found = query.has('quiz') ? find_api() : null;
  if (found === null) {
    return null;
  }
  const session = new platform_session(found.api, found.version, questions_of(query), lang);
  // The learner's seed and name as the program's options; the seed also
  // stands in the query, so that the page picks none, but not in the address.
  const seed = seed_word_of(session.learner_id());
  if (query.get('data') === 'random' && !query.has('seed') && seed !== null) {
    query.set('seed', seed);
    session.arguments.push(`--seed=${seed}`);
  }
  const name = session.learner_name();
  if (!query.has('name') && name !== '') {
    session.arguments.push(`--name=${name}`);
  }
  addEventListener('pagehide', () => session.end());
  return session;
}
