// The page in a real browser: Debian's Chromium, headless, driven by
// playwright-core against build-web/site served on 127.0.0.1. Run by
// scripts/web-test (and so by scripts/test). Screenshots and the measured
// figures go to build-web/artifacts/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build-web/site');
const sample = path.join(repo, 'build-web/sample');
const artifacts = path.join(repo, 'build-web/artifacts');
const native_player = path.join(repo, 'build/quel');
const bench = process.env.QUEL_BENCH_DIR || path.join(repo, '../shared/bench');
const bench_files = ['BENCH.DA1', 'BENCH.DA2', 'BENCH.DA3', 'BENCH.DA4', 'BENCH.DA5', 'BENCH.D$$'];
const bench_present = bench_files.every((f) => existsSync(path.join(bench, f))) && existsSync(path.join(bench, 'walkthrough.txt'));
// The lines a player types, as quel-test reads a walkthrough: "#" lines are
// notes, "> text" lines are checks for quel-test, a "#" after a blank ends a
// command, and a line that begins with "\\" is typed as it stands.
function commands_of(text) {
  const commands = [];
  for (let line of text.replace(/\n$/, '').split('\n')) {
    line = line.replace(/\r$/, '');
    const content = line.trim();
    if (line.startsWith('\\')) {
      commands.push(line.slice(1));
    } else if (!content.startsWith('#') && !content.startsWith('>')) {
      const note = line.search(/[ \t]#/);
      commands.push(note >= 0 ? line.slice(0, note).trim() : line);
    }
  }
  return commands;
}
const walkthrough = commands_of(readFileSync(path.join(repo, 'games/lantern.walkthrough'), 'utf8'));
const refusals = /I don't understand|There is no .* here\.|Sorry, you can't do that|You can't go/;

let server;
let context;
let page;
let profile;
let url;
const figures = {};

function find_chromium() {
  if (process.env.QUEL_CHROMIUM) return process.env.QUEL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error("no Chromium on PATH: install Debian's chromium or set QUEL_CHROMIUM");
}

before(async () => {
  mkdirSync(artifacts, { recursive: true });
  server = await serve(site, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  profile = mkdtempSync(path.join(tmpdir(), 'quel-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: find_chromium(),
    headless: true,
    // Chromium refuses to start as root inside its sandbox; anyone else keeps it.
    chromiumSandbox: process.getuid?.() !== 0,
    acceptDownloads: true,
    viewport: { width: 1000, height: 760 },
    // The machine's network is closed: Chromium must not try to reach out.
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (error) => console.error('page error:', error.message));
});

after(async () => {
  await context?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
  writeFileSync(path.join(artifacts, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
});

// --- Driving the page ------------------------------------------------------

async function open_page(query = '') {
  await page.goto(url + query);
  await page.waitForFunction(() => window.quel && quel.timings.first_show_ms !== undefined);
}
const idle = () => page.evaluate(() => quel.when_idle());
const screen = () => page.evaluate(() => quel.screen_text());
const status_line = async () => (await screen())[0].trimEnd();
const all_text = () => page.evaluate(() => quel.text());

async function enter(line) {
  if (line) await page.keyboard.type(line);
  await page.keyboard.press('Enter');
  await idle();
}

// Until the game opened after `before` games stands in its title's pause.
async function game_started(before) {
  await page.waitForFunction((before) => quel.games_started > before && quel.pausing(), before);
}
const games_started = () => page.evaluate(() => quel.games_started);

// The title waits five seconds, which a key cuts short.
async function past_the_title() {
  await page.waitForFunction(() => quel.pausing());
  await page.keyboard.press('Space');
  await idle();
}

const resume_offer = 'Your last game was saved when it was stopped. Resume it (y/n)? ';
// On a narrow page the question takes two rows.
const offers_resume = async () => (await screen()).map((row) => row.trimEnd()).join(' ').includes(resume_offer.trimEnd());

// The sample game from its title to the first "What Now? ": the pause after
// the introduction, and no instructions. A game kept by an earlier test is
// offered next, and declined.
async function to_first_prompt() {
  await past_the_title();
  await enter('');
  await enter('N');
  if (await offers_resume()) await enter('N');
}

// The prompt lines "What Now? ..." of the commands given so far.
async function commands_echoed() {
  return (await all_text()).split('\n').filter((line) => line.startsWith('What Now? ') && line !== 'What Now?');
}

function run_native(dir, input) {
  return execFileSync(native_player, ['LANTERN'], { cwd: dir, input, encoding: 'latin1' });
}

function sample_copy() {
  const dir = mkdtempSync(path.join(tmpdir(), 'quel-native-'));
  for (const name of readdirSync(sample)) copyFileSync(path.join(sample, name), path.join(dir, name));
  return dir;
}

// --- The tests ----------------------------------------------------------------

test('the sample game plays to the win by key presses', { timeout: 120000 }, async () => {
  await open_page();
  assert.match((await screen()).join('\n'), /THE LANTERN OF HARROW HEAD/);
  await page.screenshot({ path: path.join(artifacts, 'title.png') });
  await past_the_title();
  const timings = await page.evaluate(() => quel.timings);
  figures.title_shown_ms = Math.round(timings.first_show_ms);
  figures.first_prompt_ms_without_title_pause = Math.round(timings.first_wait_ms - timings.paused_ms);
  assert.match((await screen()).join('\n'), /-- Hit <RETURN> to continue --/);

  const statuses = [];
  for (const [n, line] of walkthrough.entries()) {
    await enter(line);
    statuses.push(await status_line());
    if (n === 7) await page.screenshot({ path: path.join(artifacts, 'turn.png') });
  }
  const text = await all_text();
  assert.match(text, /\*\*\* Congratulations\. You have won the game\. \*\*\*/);
  assert.match(text, /Your score is 65 out of a possible 65 points\./);
  assert.doesNotMatch(text, refusals);
  // Row 1 follows the game: the first prompt stands in the cottage, the last in the lamp room.
  assert.match(statuses[1], /^ Keeper's Cottage +SCORE: 0 +MOVE: 0$/);
  assert.match(statuses[16], /^ Sheep Meadow +SCORE: 5 +MOVE: 15$/);
  assert.match(statuses.at(-1), /^ Lamp Room +SCORE: 45 +MOVE: 42$/);
  // What scrolled away long ago is still there to scroll back to.
  assert.ok(await page.evaluate(() => document.getElementById('scrollback').textContent.includes("You are in the keeper's cottage")));
  // A screen reader was told each answer; the last one is the final report.
  const said = await page.$$eval('#live p', (entries) => entries.map((e) => e.textContent));
  assert.ok(said.length >= 10, 'announcements: ' + said.length);
  assert.match(said.join('\n'), /You have won the game/);
  assert.ok(said.every((entry) => entry.length > 1));

  // Return plays the game again.
  assert.match(await page.textContent('#notice'), /The game has ended/);
  const before = await games_started();
  await page.keyboard.press('Enter');
  await game_started(before);
  await to_first_prompt();
  assert.match(await status_line(), /^ Keeper's Cottage +SCORE: 0 +MOVE: 0$/);
});

test('every key of the key chart reaches the game, and F1 to F10 never the browser', { timeout: 120000 }, async () => {
  await open_page();
  await page.evaluate(() => {
    window.f_keys_taken = {};
    window.addEventListener('keydown', (event) => {
      if (/^F([1-9]|10)$/.test(event.key)) window.f_keys_taken[event.key] = event.defaultPrevented;
    });
  });
  await to_first_prompt();
  const chart = [
    ['F1', 'GET '], ['F2', 'DROP '], ['F3', 'EXAMINE '], ['F4', 'READ '], ['F5', 'OPEN '], ['F6', 'CLOSE '],
    ['F7', 'INVENTORY'], ['F8', 'LOOK'], ['F9', 'SCORE'], ['F10', 'HELP'],
    ['Home', 'NORTHWEST'], ['ArrowUp', 'NORTH'], ['PageUp', 'NORTHEAST'], ['ArrowLeft', 'WEST'],
    ['ArrowRight', 'EAST'], ['End', 'SOUTHWEST'], ['ArrowDown', 'SOUTH'], ['PageDown', 'SOUTHEAST'],
    ['Insert', 'ENTER'], ['Delete', 'EXIT'], ['NumpadSubtract', 'UP'], ['NumpadAdd', 'DOWN'],
  ];
  for (const [key, command] of chart) {
    await page.keyboard.press(key);
    await idle();
    if (command.endsWith(' ')) {
      // The line stays open for the noun.
      const rows = await screen();
      assert.ok(rows.some((row) => row.startsWith('What Now? ' + command + ' ')), key + ' leaves ' + command);
      await enter('');
    }
    assert.equal((await commands_echoed()).at(-1), 'What Now? ' + command.trim(), key);
  }
  assert.deepEqual(await page.evaluate(() => window.f_keys_taken),
    Object.fromEntries(chart.slice(0, 10).map(([key]) => [key, true])));

  // Backspace rubs out, Escape makes the next key an extended one (H: the
  // up arrow's scan code), Enter ends the line.
  await page.keyboard.type('LOOX');
  await page.keyboard.press('Backspace');
  await enter('K');
  assert.equal((await commands_echoed()).at(-1), 'What Now? LOOK');
  await page.keyboard.press('Escape');
  await page.keyboard.press('H');
  await idle();
  assert.equal((await commands_echoed()).at(-1), 'What Now? NORTH');

  // The buttons send the same keys.
  for (const [key, command] of [['F7', 'INVENTORY'], ['ArrowDown', 'SOUTH'], ['-', 'UP']]) {
    await page.click(`#keys button[data-key="${key}"]`);
    await idle();
    assert.equal((await commands_echoed()).at(-1), 'What Now? ' + command, 'button ' + key);
  }

  // ? shows the key chart, until Return.
  await page.keyboard.press('?');
  await idle();
  const chart_screen = (await screen()).join('\n');
  assert.match(chart_screen, /FUNCTION KEYS +CURSOR KEYS/);
  assert.match(chart_screen, /│ INVENTORY│  LOOK   │|│INVENTORY│  LOOK   │/);
  await page.screenshot({ path: path.join(artifacts, 'key-chart.png') });
  await enter('');
  assert.match((await screen()).join('\n'), /What Now\? +$/m);

  // COLORS: text, input and background, then the status line's two.
  await enter('COLORS LIGHTGREEN YELLOW BLUE WHITE RED');
  assert.equal(await page.getAttribute('#status span', 'class'), 'f15 b4');
  assert.ok((await page.$$eval('#screen span', (spans) => spans.map((s) => s.className))).includes('f10 b1'));

  // SCRIPT's transcript is there to download.
  for (const line of ['SCRIPT', 'INVENTORY', 'UNSCRIPT']) await enter(line);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-transcript')]);
  assert.equal(download.suggestedFilename(), 'QUEL.PRN');
  const transcript = readFileSync(await download.path(), 'latin1');
  assert.match(transcript, /What Now\? INVENTORY *\n/);
  assert.match(transcript, /UNSCRIPT/);
});

test('a line is edited as at the terminal, earlier lines come back, a key in a pause is kept, and UNDO takes back lines', { timeout: 120000 }, async () => {
  await open_page();
  await page.waitForFunction(() => quel.pausing());
  await page.keyboard.type('x');  // cuts the title's pause short, and the game reads it
  await idle();
  assert.match((await screen()).join('\n'), /-- Hit <RETURN> to continue --x/);
  await enter('');
  await enter('N');
  if (await offers_resume()) await enter('N');
  await page.evaluate(() => {
    window.keys_taken = [];
    window.addEventListener('keydown', (event) => {
      if ((event.ctrlKey || event.shiftKey) && !['Control', 'Shift'].includes(event.key)) {
        window.keys_taken.push(event.key + ':' + event.defaultPrevented);
      }
    });
  });
  const last_line = async () => (await commands_echoed()).at(-1);

  await page.keyboard.type('lantern');
  await page.keyboard.press('Control+A');
  await enter('get ');
  assert.equal(await last_line(), 'What Now? GET LANTERN');
  await page.keyboard.type('lokk');
  for (const key of ['ArrowLeft', 'Delete', 'ArrowLeft']) await page.keyboard.press(key);
  await enter('o');
  assert.equal(await last_line(), 'What Now? LOOK');
  await page.keyboard.type('xyz the');
  await page.keyboard.press('Control+Backspace');
  await page.keyboard.press('Control+Backspace');
  await page.keyboard.type('inventorx');
  await page.keyboard.press('Control+B');
  await page.keyboard.press('Control+K');
  await enter('y');
  assert.equal(await last_line(), 'What Now? INVENTORY');
  // Shift and the arrows walk the earlier lines, and so does the button.
  for (const key of ['Shift+ArrowUp', 'Shift+ArrowUp', 'Shift+ArrowUp', 'Shift+ArrowDown']) await page.keyboard.press(key);
  await enter('');
  assert.equal(await last_line(), 'What Now? LOOK');
  await page.click('#keys button[data-key="shift+ArrowUp"]');
  await page.click('#keys button[data-key="shift+ArrowUp"]');
  await enter('');
  assert.equal(await last_line(), 'What Now? INVENTORY');
  assert.deepEqual(await page.evaluate(() => window.keys_taken),
    ['A:true', 'Backspace:true', 'Backspace:true', 'B:true', 'K:true', 'ArrowUp:true', 'ArrowUp:true', 'ArrowUp:true',
      'ArrowDown:true']);
  assert.match(await status_line(), /MOVE: 5$/);

  for (const taken_back of ['INVENTORY', 'LOOK', 'INVENTORY', 'LOOK', 'GET LANTERN']) {
    await enter('undo');
    assert.match(await all_text(), new RegExp('What Now\\? UNDO\n\nTaken back: ' + taken_back + '\n\n[^]*$'));
  }
  assert.match(await status_line(), /MOVE: 0$/);
  assert.match((await screen()).join('\n'), /A brass lantern hangs from a hook\./);
  await enter('undo');
  assert.match((await screen()).join('\n'), /There is nothing to undo\./);
});

test("on a phone the game's text is wrapped again to the page's width, and a wide page has its 80 columns back", { timeout: 120000 }, async () => {
  await page.setViewportSize({ width: 390, height: 800 });
  try {
    await open_page();
    const columns = await page.evaluate(() => quel.columns());
    assert.ok(columns >= 30 && columns < 80, 'columns: ' + columns);
    // A change of width shows the screen again at once, in the title's pause too.
    const fitted_to = (columns) => page.waitForFunction((columns) =>
      quel.columns() === columns && quel.screen_text().every((row) => row.length === columns), columns);
    await page.waitForFunction(() => quel.pausing());
    await page.setViewportSize({ width: 320, height: 800 });
    await page.waitForFunction((columns) => quel.columns() < columns, columns);
    await fitted_to(await page.evaluate(() => quel.columns()));
    assert.ok(await page.evaluate(() => quel.pausing()), 'the title still waits');
    await page.setViewportSize({ width: 390, height: 800 });
    await fitted_to(columns);
    await to_first_prompt();
    for (const line of walkthrough.slice(2, 6)) await enter(line);
    await enter('LOOK');
    const rows = (await screen()).map((row) => row.trimEnd());
    const scrolled = await page.$$eval('#scrollback .row', (elements) => elements.map((e) => e.textContent.trimEnd()));
    for (const row of rows.concat(scrolled)) assert.ok(row.length <= columns, `longer than ${columns}: ${row}`);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'the page is no wider than the phone');

    // The room's paragraph is one text again, each row taking as many words as fit.
    const paragraph = "You are in the keeper's cottage, a single low room with a cold hearth and a scrubbed table. " +
      'The door stands open to the cliff path to the north, a doorway leads east into the pantry, and a trapdoor ' +
      'opens onto steps going down into the dark.';
    const first = rows.findLastIndex((row) => row.startsWith('You are in the keeper'));
    const last = rows.findIndex((row, n) => n >= first && row.endsWith('into the dark.'));
    assert.ok(first > 0 && last > first, rows.join('\n'));
    assert.equal(rows.slice(first, last + 1).join(' '), paragraph);
    // The game's first answer, long scrolled away, reads alike.
    assert.ok(scrolled.join(' ').includes(paragraph), scrolled.join('\n'));
    for (let n = first; n < last; ++n) {
      const next_word = rows[n + 1].split(' ')[0];
      assert.ok(rows[n].length + 1 + next_word.length > columns, `room for "${next_word}" after: ${rows[n]}`);
    }
    // The status line is one row with the room's name, the score and the moves.
    assert.match(rows[0], /^ Keeper's Cottage +SCORE: 0 +MOVE: 5$/);
    const [status_height, row_height] = await page.evaluate(() =>
      ['#status', '#screen .row'].map((selector) => document.querySelector(selector).getBoundingClientRect().height));
    assert.ok(Math.abs(status_height - row_height) < 1, `status ${status_height}px, a row ${row_height}px`);
    // The cursor stands where the player types, in view.
    const cursor_in_view = await page.evaluate(() => {
      const cursor = document.querySelector('#screen .cursor').getBoundingClientRect();
      const view = document.getElementById('scroller').getBoundingClientRect();
      return cursor.top >= view.top && cursor.bottom <= view.bottom + 1;
    });
    assert.ok(cursor_in_view, 'the cursor is in view');
    assert.match(rows.findLast((row) => row.startsWith('What Now?')), /^What Now\?$/);
    // A screen reader is read the game's lines as the game wrote them.
    const said = await page.$$eval('#live p', (entries) => entries.map((e) => e.textContent));
    assert.ok(said.at(-1).split('\n').some((line) => line.length > columns), said.at(-1));
    await page.screenshot({ path: path.join(artifacts, 'narrow.png') });

    // Wider, at once: the 80 by 25 screen as the game wrote it.
    await page.setViewportSize({ width: 1000, height: 760 });
    await page.waitForFunction(() => quel.screen_text().length === 25 && quel.screen_text().every((row) => row.length === 80));
    assert.equal(await page.evaluate(() => quel.columns()), 80);
    const wide = await screen();
    assert.match(wide[0], /^ Keeper's Cottage {20,}SCORE: 0 +MOVE: 5 +$/);
    assert.ok(wide.some((row) => row.startsWith("You are in the keeper's cottage, a single low room with a cold hearth and a")));
    await enter('INVENTORY');
    assert.match((await screen()).join('\n'), /What Now\? INVENTORY/);
  } finally {
    await page.setViewportSize({ width: 1000, height: 760 });
  }
});

test('SAVE, a reload and RESTORE find the same room and score; saves go to and from the terminal player', { timeout: 120000 }, async () => {
  await open_page();
  await to_first_prompt();
  for (const line of walkthrough.slice(2, 22)) await enter(line);
  await enter('SAVE');
  await enter('SLOT1');
  const saved_status = await status_line();
  assert.match(saved_status, /^ Sheep Meadow +SCORE: 15 +MOVE: 21$/);
  await page.evaluate(() => quel.storage_settled());

  await page.reload();
  await page.waitForFunction(() => window.quel && quel.timings.first_show_ms !== undefined);
  await to_first_prompt();
  assert.match(await status_line(), /^ Keeper's Cottage +SCORE: 0 +MOVE: 0$/);
  await enter('RESTORE');
  assert.match(await all_text(), /Saved files on this disk: SLOT1$/m);
  await enter('SLOT1');
  assert.equal(await status_line(), saved_status);

  // Downloaded, it is the terminal player's saved game.
  await page.click('#show-saves');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('button[aria-label="Download SLOT1.$AV"]')]);
  assert.equal(download.suggestedFilename(), 'SLOT1.$AV');
  const saved = readFileSync(await download.path());
  assert.equal(saved.toString('latin1').split(/\r?\n/)[0], 'LANTERN.DAT');
  const dir = sample_copy();
  try {
    writeFileSync(path.join(dir, 'SLOT1.$AV'), saved);
    const score = /SCORE: (\d+)/.exec(saved_status)[1];
    const played = run_native(dir, '\nN\nRESTORE\nSLOT1\nQUIT\nY\n');
    assert.match(played, new RegExp(`Your score is ${score} out of a possible 65 points`));

    // And the terminal player's save plays on in the page.
    run_native(dir, '\nN\nN\nSAVE\nTERM\nQUIT\nY\n');
    await page.setInputFiles('#save-files', path.join(dir, 'TERM.$AV'));
    await page.waitForFunction(() => document.getElementById('notice').textContent.includes('TERM'));
    await page.click('#keyboard');
    await enter('RESTORE');
    assert.match(await all_text(), /Saved files on this disk: (SLOT1 TERM|TERM SLOT1)$/m);
    await enter('TERM');
    assert.match(await status_line(), /^ Cliff Path +SCORE: 0 +MOVE: 2$/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a closed tab keeps the game: opened again, the page offers it where it stood, until the game ends', { timeout: 120000 }, async () => {
  await open_page();
  await to_first_prompt();
  // The moves of the kept game, from the third line of its file.
  const kept_moves = () => page.evaluate(() => {
    const kept = '/saves/LANTERN/LANTERN.AUTOSAVE';
    return Module.FS.analyzePath(kept).exists ? Number(Module.FS.readFile(kept, { encoding: 'utf8' }).split('\r\n')[2]) : -1;
  });
  const moves = async () => Number(/MOVE: (\d+)/.exec(await status_line())[1]);
  for (const line of walkthrough.slice(2, 13)) await enter(line);
  await page.waitForTimeout(700);  // the player pauses: the game is kept
  assert.equal(await kept_moves(), await moves());
  await enter(walkthrough[13]);
  const kept_status = await status_line();
  assert.notEqual(await kept_moves(), await moves(), 'kept at once, the line would have waited for it');
  // What the browser tells a page whose tab is being closed: the game is
  // kept now.
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await idle();
  await page.evaluate(() => quel.storage_settled());

  await page.close();
  page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await open_page();
  await past_the_title();
  await enter('');
  await enter('N');
  assert.ok(await offers_resume(), 'the kept game is offered');
  await enter('Y');
  assert.equal(await status_line(), kept_status);

  // A confirmed QUIT ends the game as its rules say: nothing is kept.
  await enter('QUIT');
  await enter('Y');
  await page.evaluate(() => quel.storage_settled());
  await page.reload();
  await page.waitForFunction(() => window.quel && quel.timings.first_show_ms !== undefined);
  await past_the_title();
  await enter('');
  await enter('N');
  assert.ok(!(await offers_resume()), 'nothing is offered after QUIT');
  assert.match(await status_line(), /^ Keeper's Cottage +SCORE: 0 +MOVE: 0$/);
});

test('without IndexedDB the page says so, and saves last while it is open', { timeout: 60000 }, async () => {
  const bare = await context.newPage();
  try {
    await bare.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await bare.goto(url);
    await bare.waitForFunction(() => window.quel && quel.pausing());
    assert.match(await bare.textContent('#saves-note'), /keeps no storage/);
    assert.match(await bare.textContent('#notice'), /keeps no storage/);
    await bare.keyboard.press('Space');
    for (const line of ['', 'N', 'N', 'SAVE', 'GALE', 'RESTORE']) {
      if (line) await bare.keyboard.type(line);
      await bare.keyboard.press('Enter');
      await bare.evaluate(() => quel.when_idle());
    }
    assert.match(await bare.evaluate(() => quel.text()), /Saved files on this disk: GALE$/m);
  } finally {
    await bare.close();
  }
});

test('games open from dropped files in any case, a .zip, and ?game= on the same site only', { timeout: 120000 }, async () => {
  await open_page();
  const files = readdirSync(sample).map((name) => ({ name: name.toLowerCase(), bytes: [...readFileSync(path.join(sample, name))] }));
  let before = await games_started();
  await page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const f of files) transfer.items.add(new File([new Uint8Array(f.bytes)], f.name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
  await game_started(before);
  await to_first_prompt();
  await enter('LOOK');
  assert.match(await all_text(), /What Now\? LOOK\n\nYou are in the keeper's cottage/);

  for (const [input, chosen] of [['#game-files', path.join(site, 'games/lantern.zip')], ['#game-folder', sample]]) {
    before = await games_started();
    await page.setInputFiles(input, chosen);
    await game_started(before);
    await to_first_prompt();
    assert.match(await status_line(), /^ Keeper's Cottage/, chosen);
  }

  // A game with a file missing says what is wrong.
  await page.setInputFiles('#game-files', path.join(sample, 'LANTERN.D$$'));
  await page.waitForFunction(() => document.getElementById('notice').textContent.includes('cannot be played'));
  assert.match(await page.textContent('#notice'), /LANTERN\.DA1: the file is missing/);

  await open_page('?game=games/lantern.zip');
  assert.equal(await page.evaluate(() => quel.game_name()), 'LANTERN');
  await page.goto(url + '?game=' + encodeURIComponent('http://127.0.0.2:9/other.zip'));
  await page.waitForFunction(() => document.getElementById('notice').textContent.includes('same site'));
});

test('the bench world opened from its files plays its first 1,000 commands', { timeout: 240000, skip: !bench_present && 'no bench world in ' + bench }, async () => {
  await open_page();
  const before = await games_started();
  await page.setInputFiles('#game-files', bench_files.map((f) => path.join(bench, f)));
  await game_started(before);
  assert.equal(await page.evaluate(() => quel.game_name()), 'BENCH');
  await past_the_title();
  assert.match(await status_line(), /^ Frosty Library +SCORE: 0 +MOVE: 0$/);
  const commands = readFileSync(path.join(bench, 'walkthrough.txt'), 'utf8').split('\n').slice(0, 1000);
  const total = await page.evaluate((commands) => quel.play_commands(commands), commands);
  figures.bench_1000_commands_ms = Math.round(total);
  figures.turn_ms = Number((total / commands.length).toFixed(2));
  assert.match(await status_line(), /MOVE: 1000$/);
  assert.doesNotMatch(await all_text(), refusals);
  // Each game has its saves of its own: the sample game's are not this one's.
  await enter('RESTORE');
  assert.match((await screen()).join('\n'), /No saved files on this disk\./);
});

test('the page code is measured', () => {
  const code = ['quel-web.wasm', 'quel-web.js', 'quel.js'].map((name) => readFileSync(path.join(site, name)));
  figures.code_bytes = code.reduce((sum, bytes) => sum + bytes.length, 0);
  figures.code_gzip_bytes = code.reduce((sum, bytes) => sum + gzipSync(bytes, { level: 9 }).length, 0);
  assert.ok(figures.code_bytes > 0);
});
