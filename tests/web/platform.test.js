'use strict';
// Practice inside a learning platform: the build's packages read back with
// Python's zipfile and launched, as their manifests say, in a frame of a test
// page whose run-time is scorm-again's (SCORM 1.2 and 2004). A learner
// answers with known right and wrong answers, worked out from the values
// the native seltrace gives for their id; then the test reads what the
// run-time holds: score, status, session time, each interaction, and the
// last error after every call.
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

const packages = { '1.2': 'seltrace-scorm12.zip', '2004': 'seltrace-scorm2004.zip' };
const folder = { '1.2': 'scorm12', '2004': 'scorm2004' };
const native = process.env.SELTRACE_NATIVE;

let env;
const read = {};
test.before(async () => {
  assert.ok(fs.existsSync(native), `no native seltrace at ${native}: build the release preset first`);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-platform-'));
  const dist = path.join(process.env.NODE_PATH.split(path.delimiter)[0], 'scorm-again', 'dist');
  for (const name of ['scorm12.js', 'scorm2004.js']) {
    fs.copyFileSync(path.join(dist, name), path.join(root, name));
  }
  fs.copyFileSync(path.join(__dirname, 'platform', 'platform.html'), path.join(root, 'platform.html'));
  for (const [version, zip] of Object.entries(packages)) {
    const file = path.join(process.env.SELTRACE_PACKAGES, zip);
    read[version] = JSON.parse(execFileSync('python3', [path.join(__dirname, 'read_package.py'), file]).toString());
    execFileSync('python3', ['-c', 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])', file,
      path.join(root, folder[version])]);
  }
  env = await web.start(root);
});
test.after(() => env.close());

// The values the native program draws for a learner's id.
function native_values(id) {
  const out = execFileSync(native, ['--data=random', `--seed=${id}`, '-n', '6', '-c', '1', '--no-dialogue', '-o', '-']);
  const row = out.toString().split('\n').find((line) => line.trim().startsWith('D ='));
  return row.split('|').slice(1, -1).map((v) => Number(v));
}

// Choice 1's questions over `values`, by step: each pass's start, its
// comparisons D[k] > D[imax] from k = i-1 down, its swap with imax, its end.
function questions(values) {
  const d = [...values];
  const out = [];
  let step = 0;
  for (let i = d.length; i >= 2; --i) {
    ++step;
    let imax = i;
    for (let k = i - 1; k >= 1; --k) {
      const outcome = d[k - 1] > d[imax - 1];
      out.push({ step: ++step, kind: 'comparison', answer: outcome });
      if (outcome) {
        imax = k;
      }
    }
    out.push({ step: ++step, kind: 'swap', answer: imax });
    [d[i - 1], d[imax - 1]] = [d[imax - 1], d[i - 1]];
    ++step;
  }
  return out;
}

// What the learner gives for question q: its answer, or a wrong one.
function given(q, right, n) {
  if (q.kind === 'comparison') {
    return right ? q.answer : !q.answer;
  }
  return right ? q.answer : (q.answer % n) + 1;
}

// Types the answers to questions[from, to) from the step `at`; the step reached.
async function answer(page, qs, from, to, wrong, n, at) {
  for (let j = from; j < to; ++j) {
    const q = qs[j];
    for (; at < q.step; ++at) {
      await page.keyboard.press('ArrowRight');
    }
    const g = given(q, !wrong.includes(j), n);
    if (q.kind === 'comparison') {
      await page.keyboard.press(g ? 't' : 'f');
    } else {
      await page.keyboard.type(String(g));
      await page.keyboard.press('Enter');
    }
  }
  return at;
}

const finish_call = { '1.2': 'LMSFinish', '2004': 'Terminate' };

// The platform's page with the package launched for a learner, as the
// manifest says: its resource's page with its item's parameters; in a frame,
// or in a window of its own (`learner` is the page that takes the keys).
async function launch(version, data, { refused = null, window_too = false } = {}) {
  const page = await env.browser.newPage({ viewport: { width: 1100, height: 1100 } });
  page.requests = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${env.site.origin}/platform.html`);
  const url = `${folder[version]}/${read[version].launch[0]}${read[version].parameters[0]}`;
  const popup = window_too ? page.waitForEvent('popup') : null;
  await page.evaluate(([v, d, u, r, w]) => window.launch(v, d, u, r, w), [version, data, url, refused, window_too]);
  const learner = window_too ? await popup : page;
  const frame = window_too
    ? learner.mainFrame()
    : await (async () => {
        for (;;) {
          const f = page.frames().find((x) => x.url().includes('/index.html'));
          if (f) {
            return f;
          }
          await page.waitForTimeout(20);
        }
      })();
  await frame.waitForFunction(() => window.seltrace_terminal !== undefined);
  await web.wait_for_text(frame, ' langkah ');
  await frame.evaluate(() => window.seltrace_terminal.focus());
  return { page, frame, learner };
}

// The learner's data as the platform starts a first attempt: the mastery
// score from the manifest.
function first_attempt(version, id, name) {
  if (version === '1.2') {
    return { core: { student_id: id, student_name: name, entry: 'ab-initio' }, student_data: { mastery_score: read[version].mastery[0] } };
  }
  return { learner_id: id, learner_name: name, entry: 'ab-initio', scaled_passing_score: read[version].min_measure[0] };
}

// A later session of the same attempt, as a platform gives it after the
// activity left with exit "suspend".
function resumed(version, stored) {
  const next = structuredClone(stored);
  if (version === '1.2') {
    Object.assign(next.core, { entry: 'resume', exit: '', session_time: '' });
  } else {
    Object.assign(next, { entry: 'resume', exit: '', session_time: '' });
  }
  return next;
}

async function ended(page, version) {
  await page.waitForFunction((name) => window.calls.some((c) => c.name === name), finish_call[version]);
  return page.evaluate(() => ({ calls: window.calls, stored: window.stored() }));
}

// The run's record as the page keeps it once the program has ended.
async function last_record(frame) {
  await frame.waitForFunction(() => document.getElementById('status').dataset.status !== undefined);
  return frame.evaluate(() => JSON.parse(JSON.parse(localStorage.getItem('seltrace.results')).at(-1)));
}

function check_calls(calls, version) {
  const failed = calls.filter((c) => c.error !== '0');
  assert.deepStrictEqual(failed, [], 'every call leaves the last error at 0');
  assert.strictEqual(calls[0].name, version === '1.2' ? 'LMSInitialize' : 'Initialize');
  assert.strictEqual(calls.filter((c) => c.name === finish_call[version]).length, 1);
  const sets = calls.filter((c) => /SetValue$/.test(c.name));
  assert.ok(sets.length > 0);
}

// The stored form of each version: 1.2 keeps the score under core, 2004 at the top.
const core = (version, stored) => (version === '1.2' ? stored.core : stored);

function check_interactions(version, stored, qs, wrong, n, from, to, first_index) {
  for (let j = from; j < to; ++j) {
    const q = qs[j];
    const i = stored.interactions[String(first_index + j - from)];
    assert.ok(i, `interaction ${first_index + j - from}`);
    const right = !wrong.includes(j);
    const word = (v) => (typeof v === 'boolean' ? (version === '1.2' ? (v ? 't' : 'f') : String(v)) : String(v));
    assert.strictEqual(i.id, `step_${q.step}_${q.kind}`);
    assert.strictEqual(i.type, q.kind === 'comparison' ? 'true-false' : 'numeric');
    assert.strictEqual(version === '1.2' ? i.student_response : i.learner_response, word(given(q, right, n)));
    assert.strictEqual(i.correct_responses['0'].pattern, word(q.answer));
    assert.strictEqual(i.result, right ? 'correct' : version === '1.2' ? 'wrong' : 'incorrect');
    assert.match(i.latency, version === '1.2' ? /^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$/ : /^PT\d+H\d+M\d+(\.\d+)?S$/);
    assert.match(version === '1.2' ? i.time : i.timestamp, version === '1.2' ? /^\d\d:\d\d:\d\d$/ : /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d\dZ$/);
  }
}

// The 2004 description: the question's words, and for a wrong answer with
// a known slip the slip's words after them.
function check_descriptions(stored, record, first_index, from, to) {
  for (let j = from; j < to; ++j) {
    const q = record.questions[j];
    const d = stored.interactions[String(first_index + j - from)].description;
    if (q.right || q.slip === null) {
      assert.strictEqual(d, `{lang=id}${q.asked}`);
    } else {
      assert.ok(d.startsWith(`{lang=id}${q.asked} `) && d.length > `{lang=id}${q.asked} `.length, d);
      if (q.slip === 'other_direction' && q.kind === 'comparison') {
        assert.ok(d.includes('D[k] < D[imax]') && d.includes('D[k] > D[imax]'), d);
      }
    }
  }
}

function check_score(version, stored, right, asked, status) {
  const c = core(version, stored);
  // 1.2 platforms compare raw with the mastery score, a percentage.
  const score = version === '1.2' ? [String(Math.floor((right * 10000) / asked) / 100), '0', '100'] : [String(right), '0', String(asked)];
  assert.deepStrictEqual([c.score.raw, c.score.min, c.score.max], score);
  if (version === '1.2') {
    assert.strictEqual(c.lesson_status, status.lesson);
    assert.match(c.session_time, /^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$/);
  } else {
    assert.strictEqual(Number(c.score.scaled), Math.round((right / asked) * 10000) / 10000);
    assert.strictEqual(c.completion_status, status.completion);
    assert.strictEqual(c.success_status, status.success);
    assert.match(c.session_time, /^PT\d+H\d+M\d+(\.\d+)?S$/);
  }
}

// Only the platform's page, the run-time and the package's own files.
function check_requests(page, version) {
  const own = new Set(['/platform.html', '/scorm12.js', '/scorm2004.js', ...read[version].files.map((f) => `/${folder[version]}/${f}`)]);
  for (const url of page.requests) {
    const u = new URL(url);
    assert.strictEqual(u.origin, env.site.origin, url);
    assert.ok(own.has(u.pathname), url);
  }
}

const values_seen = {};

// Every question answered: 18 of 20 right passes 80%, 14 of 20 fails.
const whole_runs = [
  { version: '1.2', id: 'ani', name: 'Pertiwi, Ani', wrong: [3, 10], lesson: 'passed' },
  { version: '1.2', id: 'budi', name: 'Santoso, Budi', wrong: [0, 3, 6, 9, 12, 15], lesson: 'failed' },
  { version: '2004', id: 'ani', name: 'Ani Pertiwi', wrong: [3, 10], completion: 'completed', success: 'passed' },
  { version: '2004', id: 'citra', name: 'Citra Dewi', wrong: [1, 4, 7, 11, 14, 19], completion: 'completed', success: 'failed' },
];
for (const run of whole_runs) {
  test(`${run.version}: ${run.id} answers every question, ${run.wrong.length} wrong: ${run.lesson ?? run.success}`, async () => {
    const values = native_values(run.id);
    const qs = questions(values);
    assert.strictEqual(qs.length, 20);
    const { page, frame } = await launch(run.version, first_attempt(run.version, run.id, run.name));
    await answer(page, qs, 0, qs.length, run.wrong, values.length, 1);
    await web.wait_for_text(frame, `skor ${qs.length - run.wrong.length}/${qs.length}`);
    await page.keyboard.press('q');
    const { calls, stored } = await ended(page, run.version);
    await page.keyboard.press('Enter');
    const record = await last_record(frame);
    check_calls(calls, run.version);
    check_score(run.version, stored, qs.length - run.wrong.length, qs.length, run);
    assert.strictEqual(Object.keys(stored.interactions).length, qs.length);
    check_interactions(run.version, stored, qs, run.wrong, values.length, 0, qs.length, 0);
    if (run.version === '2004') {
      check_descriptions(stored, record, 0, 0, qs.length);
    }
    assert.strictEqual(core(run.version, stored).exit, run.version === '1.2' ? '' : 'normal');
    // The learner's own data, the same as the native program's for the id.
    assert.deepStrictEqual(record.values, values);
    assert.strictEqual(record.seed, run.id);
    assert.strictEqual(record.name, run.name);
    (values_seen[run.id] ??= []).push(record.values);
    check_requests(page, run.version);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
}

test('two learners get two data sets, one learner the same set on every attempt', () => {
  assert.strictEqual(values_seen.ani.length, 2);
  assert.deepStrictEqual(values_seen.ani[0], values_seen.ani[1]);
  assert.notDeepStrictEqual(values_seen.ani[0], values_seen.budi[0]);
  assert.notDeepStrictEqual(values_seen.budi[0], values_seen.citra[0]);
});

// Leaving after 5 of 20: incomplete, kept for a later session.
for (const version of ['1.2', '2004']) {
  test(`${version}: a learner who leaves early`, async () => {
    const values = native_values('dewi');
    const qs = questions(values);
    const { page, frame } = await launch(version, first_attempt(version, 'dewi', 'Dewi'));
    await answer(page, qs, 0, 5, [2], values.length, 1);
    await web.wait_for_text(frame, 'skor 4/5');
    await page.keyboard.press('q');
    const { calls, stored } = await ended(page, version);
    check_calls(calls, version);
    check_score(version, stored, 4, qs.length, { lesson: 'incomplete', completion: 'incomplete', success: 'failed' });
    assert.strictEqual(core(version, stored).exit, 'suspend');
    assert.deepStrictEqual(JSON.parse(stored.suspend_data), qs.slice(0, 5).map((q, j) => [q.step, given(q, j !== 2, values.length)]));
    assert.strictEqual(Object.keys(stored.interactions).length, 5);
    check_interactions(version, stored, qs, [2], values.length, 0, 5, 0);
    await page.close();
  });
}

// Closing the page after 7 answers, then coming back: the 7 answers given
// again by the page, the other 13 by the learner, every one reported once.
for (const version of ['1.2', '2004']) {
  test(`${version}: a learner who leaves and comes back goes on where they left off`, async () => {
    const values = native_values('eka');
    const qs = questions(values);
    const wrong = [1, 8, 12];
    const first = await launch(version, first_attempt(version, 'eka', 'Eka'));
    const at = await answer(first.page, qs, 0, 7, wrong, values.length, 1);
    await web.wait_for_text(first.frame, 'skor 6/7');
    await first.page.evaluate(() => {
      document.getElementById('activity').src = 'about:blank';
    });
    const left = await ended(first.page, version);
    check_calls(left.calls, version);
    assert.strictEqual(core(version, left.stored).exit, 'suspend');
    assert.strictEqual(core(version, left.stored).score.raw, version === '1.2' ? '30' : '6');
    await first.page.close();

    const second = await launch(version, resumed(version, left.stored));
    // The kept answers stand as given: the score so far, at the step left.
    await web.wait_for_text(second.frame, 'skor 6/7');
    await web.wait_for_text(second.frame, ` langkah ${at}/`);
    await answer(second.page, qs, 7, qs.length, wrong, values.length, at);
    await web.wait_for_text(second.frame, `skor 17/20`);
    await second.page.keyboard.press('q');
    const { calls, stored } = await ended(second.page, version);
    await second.page.keyboard.press('Enter');
    const record = await last_record(second.frame);
    check_calls(calls, version);
    check_score(version, stored, 17, 20, { lesson: 'passed', completion: 'completed', success: 'passed' });
    assert.strictEqual(Object.keys(stored.interactions).length, 20);
    check_interactions(version, stored, qs, wrong, values.length, 0, 20, 0);
    // The second session reported only its own answers, after the first's.
    const ids = calls.filter((c) => /SetValue$/.test(c.name) && /^cmi\.interactions\.\d+\.id$/.test(c.args[0]));
    assert.deepStrictEqual(ids.map((c) => c.args[0]), qs.slice(7).map((_, j) => `cmi.interactions.${7 + j}.id`));
    assert.strictEqual(record.questions.length, 20);
    assert.deepStrictEqual(record.values, values);
    await second.page.close();
  });
}

// A platform that refuses every interaction: said once on the page, in the
// run's words; practice goes on, the score still reaches the platform and
// the result can still be downloaded.
test('1.2: a refused call is said once and practice goes on', async () => {
  const values = native_values('fajar');
  const qs = questions(values);
  const { page, frame } = await launch('1.2', first_attempt('1.2', 'fajar', 'Fajar'), { refused: 'cmi.interactions.' });
  await answer(page, qs, 0, 4, [], values.length, 1);
  await web.wait_for_text(frame, 'skor 4/4');
  const note = await frame.evaluate(() => {
    const p = document.getElementById('platform_note');
    return { hidden: p.hidden, text: p.textContent };
  });
  const words = fixtures.words('id');
  assert.strictEqual(note.hidden, false);
  assert.ok(note.text.startsWith(`${words.platform_failed}LMSSetValue(cmi.interactions.0.id, step_2_comparison) (405: `), note.text);
  assert.ok(note.text.endsWith(words.platform_failed_tail), note.text);
  await page.keyboard.press('q');
  const { calls, stored } = await ended(page, '1.2');
  await page.keyboard.press('Enter');
  const record = await last_record(frame);
  assert.strictEqual(await frame.evaluate(() => document.getElementById('platform_note').textContent), note.text);
  assert.deepStrictEqual(calls.filter((c) => c.error !== '0').map((c) => c.args[0].replace(/\.\d+\./, '.N.')).filter((e, i, all) => all.indexOf(e) === i),
    ['cmi.interactions.N.id', 'cmi.interactions.N.type', 'cmi.interactions.N.student_response', 'cmi.interactions.N.correct_responses.0.pattern',
      'cmi.interactions.N.result', 'cmi.interactions.N.latency', 'cmi.interactions.N.time']);
  assert.deepStrictEqual([stored.core.score.raw, stored.core.lesson_status], [String(Math.floor(40000 / qs.length) / 100), 'incomplete']);
  assert.strictEqual(record.right, 4);
  assert.strictEqual(await frame.evaluate(() => document.getElementById('download_line').hidden), false);
  await page.close();
});

// Opened in a window of its own, the page finds the run-time through its opener.
test('2004: a page in a window of its own finds the platform through its opener', async () => {
  const values = native_values('gita');
  const qs = questions(values);
  const { page, frame, learner } = await launch('2004', first_attempt('2004', 'gita', 'Gita'), { window_too: true });
  await answer(learner, qs, 0, 3, [1], values.length, 1);
  await web.wait_for_text(frame, 'skor 2/3');
  await learner.keyboard.press('q');
  const { calls, stored } = await ended(page, '2004');
  check_calls(calls, '2004');
  check_score('2004', stored, 2, qs.length, { completion: 'incomplete', success: 'failed' });
  check_interactions('2004', stored, qs, [1], values.length, 0, 3, 0);
  await learner.close();
  await page.close();
});
