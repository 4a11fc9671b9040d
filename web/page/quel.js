// The page of the player in the browser: it shows the screen that the game
// (quel-web.js and quel-web.wasm, the same player as in the terminal) hands
// over, turns the browser's keys into the PC's key codes, keeps the saved
// games in the browser's storage and opens the games the player brings.
'use strict';

(function () {
  const columns = 80;
  const rows = 25;
  const games_folder = '/games';
  const saves_folder = '/saves';
  const sample_game = 'games/lantern.zip';
  const scrollback_limit = 10000;  // rows
  const chunk_rows = 50;
  const announcements_kept = 20;
  const hidden_cursor = 0x2000;

  const $ = (id) => document.getElementById(id);
  const terminal = $('terminal');
  const status_row = $('status');
  const scroller = $('scroller');
  const scrollback = $('scrollback');
  const screen = $('screen');
  const keyboard = $('keyboard');
  const live = $('live');
  const notice = $('notice');

  // Test and measuring hooks; the player never needs them.
  const quel = (window.quel = { timings: { paused_ms: 0 } });

  // --- Keys -----------------------------------------------------------------
  // Extended keys reach the game as 27 and the PC's scan code, as in the
  // terminal player; F1 to F10 are taken from the browser while the page has
  // the focus, since they are the game's key commands.
  const scan_codes = {
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
    Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, Clear: 0x4c, ArrowRight: 0x4d,
    End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const plain_keys = { Enter: 13, Backspace: 8, Escape: 27 };
  // The line editor's keys are the terminal's: Ctrl with a letter is the
  // letter's control code. Ctrl+W, Ctrl+N and Ctrl+T stay the browser's (it
  // closes the tab, opens a window or a tab), so a word is cut with
  // Ctrl+Backspace or Alt+Backspace, and Shift with the up and down arrows
  // walks the earlier lines, as Ctrl+P and Ctrl+N do (the terminal takes
  // Shift and the arrows too).
  const control_letters = 'ABDEFKPUY';
  const control = (letter) => letter.charCodeAt(0) - 64;
  const shifted_keys = { ArrowUp: [control('P')], ArrowDown: [control('N')] };

  function codes_of(event) {
    if (event.isComposing) return null;
    // With Ctrl, Alt or Cmd a key is the browser's (copy, reload...), but
    // AltGr types characters on many keyboards.
    const alt_graph = event.getModifierState && event.getModifierState('AltGraph');
    const modified = (event.ctrlKey || event.altKey || event.metaKey) && !alt_graph;
    if (modified) {
      if (event.metaKey) return null;
      if (event.key === 'Backspace') return [control('W')];
      const letter = event.key.length === 1 ? event.key.toUpperCase() : '';
      if (event.ctrlKey && !event.altKey && letter && control_letters.includes(letter)) return [control(letter)];
      return null;
    }
    if (event.shiftKey && event.key in shifted_keys) return shifted_keys[event.key];
    if (event.key in scan_codes) return [27, scan_codes[event.key]];
    if (event.key in plain_keys) return [plain_keys[event.key]];
    // Characters the game's words cannot hold are not passed on, as in the terminal.
    if (event.key.length === 1 && event.key >= ' ' && event.key <= '~') return [event.key.charCodeAt(0)];
    return null;
  }

  const keys = {
    queue: [],
    waiting: null,     // resolves the game's wait for a key
    pausing: null,     // ends the game's pause
    refit: null,       // breaks into the game's wait or pause to show the screen at a new width
    idle_timer: null,  // tells the game, once a wait has gone on a while, that the player is idle
    idle_told: false,  // told since the last key: no more until the next
    ending: false,     // the game is to end: every read answers "no more keys"
    wait_watchers: [],
  };

  function send(codes) {
    audio.wake();
    // A key cuts a pause short (the title's, a game's DELAY), and the game
    // reads it after, as at the terminal.
    if (keys.pausing) keys.pausing();
    if (!game.running) {
      if (codes.length === 1 && codes[0] === 13 && game.last) play(game.last);
      return;
    }
    keys.queue.push(...codes);
    keys.idle_told = false;
    clearTimeout(keys.idle_timer);
    if (keys.waiting) {
      const resume = keys.waiting;
      keys.waiting = keys.refit = null;
      resume(keys.queue.shift());
    }
  }

  // The game does what it keeps for an idle moment (it keeps itself for
  // resuming) when no key has come for a while, and at once when the page
  // is hidden or left: a closed tab loses nothing, and quick typing never
  // waits for it.
  const idle_after_ms = 300;
  function tell_idle() {
    clearTimeout(keys.idle_timer);
    if (!keys.waiting || keys.idle_told) return;
    keys.idle_told = true;
    const resume = keys.waiting;
    keys.waiting = keys.refit = null;
    resume(-4);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') tell_idle();
  });
  window.addEventListener('pagehide', tell_idle);

  function waiting_for_key() {
    if (quel.timings.first_wait_ms === undefined) quel.timings.first_wait_ms = performance.now();
    persist_saves();
    tell_watchers();
  }

  function tell_watchers() {
    const watchers = keys.wait_watchers.splice(0);
    watchers.forEach((resolve) => resolve());
  }

  const page = {
    take_key() {
      if (keys.ending) return -1;
      return keys.queue.length ? keys.queue.shift() : -2;
    },
    // A key; -1 once the game is to end, -3 when the screen's width changed,
    // -4 when the player is idle.
    wait_for_key() {
      return new Promise((resolve) => {
        if (keys.ending) return resolve(-1);
        keys.waiting = resolve;
        keys.refit = () => {
          keys.waiting = keys.refit = null;
          resolve(-3);
        };
        clearTimeout(keys.idle_timer);
        if (!keys.idle_told) keys.idle_timer = setTimeout(tell_idle, idle_after_ms);
        waiting_for_key();
      });
    },
    // Settles with 0, or with the milliseconds still to wait when the
    // screen's width changed, so that the game shows it again meanwhile.
    pause(milliseconds) {
      const started = performance.now();
      return new Promise((resolve) => {
        const timer = setTimeout(() => finish(0), milliseconds);
        function finish(left) {
          clearTimeout(timer);
          keys.pausing = keys.refit = null;
          quel.timings.paused_ms += performance.now() - started;
          resolve(left);
        }
        keys.pausing = keys.ending ? null : () => finish(0);
        keys.refit = () => finish(Math.max(1, Math.round(milliseconds - (performance.now() - started))));
        if (keys.ending) finish(0);
      });
    },
    tone(hertz, milliseconds) {
      audio.play(hertz, milliseconds);
      return page.pause(milliseconds);
    },
    show,
    columns: () => fit.columns,
    game_error(what) {
      say('This game cannot be played: ' + what);
    },
  };

  document.addEventListener('keydown', (event) => {
    if (event.shiftKey && (event.key === 'PageUp' || event.key === 'PageDown')) {
      scroller.scrollBy(0, (event.key === 'PageUp' ? -0.9 : 0.9) * scroller.clientHeight);
      event.preventDefault();
      return;
    }
    const codes = codes_of(event);
    if (!codes) return;
    const in_control =
      event.target !== keyboard && event.target.closest && event.target.closest('button, input, select, textarea, a, label');
    if (in_control && !/^F([1-9]|10)$/.test(event.key)) return;
    event.preventDefault();
    send(codes);
  });

  // Keyboards on touch screens send their characters as input, not as keys.
  keyboard.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') send([8]);
    else if (event.inputType === 'insertLineBreak') send([13]);
    for (const c of keyboard.value) if (c >= ' ' && c <= '~') send([c.charCodeAt(0)]);
    keyboard.value = '';
  });
  keyboard.addEventListener('focus', () => terminal.classList.add('focused'));
  keyboard.addEventListener('blur', () => terminal.classList.remove('focused'));
  // A click gives the game the keys, unless the player is selecting text to copy.
  terminal.addEventListener('mouseup', () => {
    if (window.getSelection().isCollapsed) keyboard.focus({ preventScroll: true });
  });

  // --- Key buttons, for touch screens and keyboards without F-keys ----------
  const key_buttons = [
    ['F1', 'GET'], ['F2', 'DROP'], ['F3', 'EXAMINE'], ['F4', 'READ'], ['F5', 'OPEN'],
    ['F6', 'CLOSE'], ['F7', 'INVENTORY'], ['F8', 'LOOK'], ['F9', 'SCORE'], ['F10', 'HELP'], null,
    ['Home', 'NW'], ['ArrowUp', 'N', '↑'], ['PageUp', 'NE', 'PgUp'], ['ArrowLeft', 'W', '←'],
    ['ArrowRight', 'E', '→'], ['End', 'SW'], ['ArrowDown', 'S', '↓'], ['PageDown', 'SE', 'PgDn'],
    ['-', 'UP', '-'], ['+', 'DOWN', '+'], ['Insert', 'ENTER', 'Ins'], ['Delete', 'EXIT', 'Del'],
    ['?', 'KEYS', '?'], ['Enter', 'RETURN', '↵'], null,
    ['ArrowUp', 'EARLIER', 'Shift+↑', 'shift'], ['ArrowDown', 'LATER', 'Shift+↓', 'shift'],
  ];
  for (const entry of key_buttons) {
    if (!entry) {
      $('keys').appendChild(Object.assign(document.createElement('span'), { className: 'gap' }));
      continue;
    }
    const [key, label, key_label = key, modifier] = entry;
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.key = modifier ? modifier + '+' + key : key;
    button.append(label, Object.assign(document.createElement('small'), { textContent: key_label }));
    button.setAttribute('aria-label', key_label + ': ' + label);
    button.addEventListener('click', () => {
      send(codes_of({ key, shiftKey: modifier === 'shift', getModifierState: () => false }));
      keyboard.focus({ preventScroll: true });
    });
    $('keys').appendChild(button);
  }

  // --- Sound ----------------------------------------------------------------
  const audio = {
    context: null,
    wake() {
      // Browsers let a page sound only after the player has pressed something.
      if (!this.context && window.AudioContext) this.context = new AudioContext();
    },
    play(hertz, milliseconds) {
      if (!this.context || hertz <= 0 || milliseconds <= 0) return;
      const oscillator = this.context.createOscillator();
      const gain = this.context.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = Math.min(hertz, 20000);
      gain.gain.value = 0.04;
      oscillator.connect(gain).connect(this.context.destination);
      oscillator.start();
      oscillator.stop(this.context.currentTime + milliseconds / 1000);
    },
  };

  // --- The screen -----------------------------------------------------------
  // The game shows its 80 columns whenever they fit at the smallest readable
  // size of the screen's font (quel.css); on a narrower page, or zoomed in,
  // it hands over its rows wrapped again to the columns there is room for.
  let shown = new Uint32Array(0);
  let shown_width = 0;
  let shown_cursor = null;  // [column, row]
  let shown_cursor_class = null;
  const fit = {
    columns,
    char_width: 0,
    probe: terminal.appendChild(Object.assign(document.createElement('div'), { className: 'probe' }))
      .appendChild(Object.assign(document.createElement('span'), { textContent: 'x'.repeat(columns) })),
    measure() {
      this.char_width = this.probe.getBoundingClientRect().width / columns;
      const style = getComputedStyle(terminal);
      const room = terminal.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const narrow = Math.floor(room / this.char_width + 0.01) < columns;
      // Measured as a narrow screen is laid out, with room kept for the scroll bar.
      terminal.classList.toggle('narrow', narrow);
      this.columns = narrow ? Math.max(1, Math.floor(scroller.clientWidth / this.char_width + 0.01)) : columns;
      this.suit(shown_width || this.columns);
    },
    // The rows shown keep the layout of the width they were fitted to (an
    // ended game's screen is not fitted again).
    suit(width) {
      terminal.classList.toggle('narrow', width < columns);
    },
  };
  fit.probe.parentElement.setAttribute('aria-hidden', 'true');
  fit.measure();
  // A resize or a change of zoom shows the screen again at once, when the
  // game waits or pauses (it shows it anyway when it next waits).
  window.addEventListener('resize', () => {
    const before = fit.columns;
    fit.measure();
    if (fit.columns !== before && keys.refit) keys.refit();
  });

  const row_elements = [status_row];
  // The status row, then the output window's rows: 25 at 80 columns, and
  // as many as the game's text takes when it is wrapped again.
  function have_rows(count) {
    while (row_elements.length < count) {
      const element = document.createElement('div');
      element.className = 'row';
      screen.appendChild(element);
      row_elements.push(element);
    }
    while (row_elements.length > count) row_elements.pop().remove();
  }
  have_rows(rows);

  const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
  const escape_html = (text) => text.replace(/[&<>]/g, (c) => escapes[c]);

  // One row of `width` packed cells as HTML: a span for each run of one
  // colour, and the cursor's cell in a span of its own.
  function row_html(cells, from, width, cursor_column, cursor_class) {
    let html = '';
    let run = '';
    let colour = -1;
    const close = () => {
      if (run) html += '<span class="f' + ((colour >> 21) & 15) + ' b' + ((colour >> 25) & 7) + '">' + escape_html(run) + '</span>';
      run = '';
    };
    for (let column = 1; column <= width; ++column) {
      const cell = cells[from + column - 1];
      const character = String.fromCodePoint(cell & 0x1fffff);
      if (column === cursor_column) {
        close();
        html += '<span class="cursor ' + cursor_class + ' f' + ((cell >> 21) & 15) + ' b' + ((cell >> 25) & 7) + '">' +
          escape_html(character) + '</span>';
        colour = -1;
        continue;
      }
      if ((cell & ~0x1fffff) !== colour) {
        close();
        colour = cell & ~0x1fffff;
      }
      run += character;
    }
    close();
    return html;
  }

  function cursor_class_of(shape) {
    if (shape & hidden_cursor) return null;
    // A shape is its first and last scan line: many lines make a block.
    return (shape & 0x1f) - ((shape >> 8) & 0x1f) >= 4 ? 'block' : 'line';
  }

  // `count` rows of `width` cells, the status row first; the cursor's
  // column and row count from 1, and row 0 is no place on the screen.
  function show(cells_at, width, count, column, row, cursor_shape, scrolled_at, scrolled_rows, text, bells) {
    const cells = new Uint32Array(Module.HEAPU32.buffer, cells_at, width * count);
    if (scrolled_rows > 0) {
      keep_rows(new Uint32Array(Module.HEAPU32.buffer, scrolled_at, width * scrolled_rows), width, scrolled_rows);
    }
    const cursor_class = row > 0 ? cursor_class_of(cursor_shape) : null;
    const cursor_row = cursor_class ? row - 1 : -1;
    const shown_cursor_row = shown_cursor ? shown_cursor[1] - 1 : -1;
    const cursor_moved = cursor_class !== shown_cursor_class ||
      (cursor_class && (shown_cursor[0] !== column || shown_cursor[1] !== row));
    const same_rows = width === shown_width && cells.length === shown.length;
    have_rows(count);
    fit.suit(width);
    for (let r = 0; r < count; ++r) {
      const from = r * width;
      let same = same_rows && (!cursor_moved || (r !== cursor_row && r !== shown_cursor_row));
      for (let c = 0; same && c < width; ++c) same = cells[from + c] === shown[from + c];
      if (same) continue;
      row_elements[r].innerHTML = row_html(cells, from, width, r === cursor_row ? column : 0, cursor_class);
    }
    if (!same_rows) shown = new Uint32Array(cells.length);
    shown.set(cells);
    shown_width = width;
    shown_cursor = cursor_class ? [column, row] : null;
    shown_cursor_class = cursor_class;
    if (quel.timings.first_show_ms === undefined) quel.timings.first_show_ms = performance.now();
    if (scrolled_rows > 0 || text) follow.to_bottom = true;
    if (shown_cursor) follow.cursor = shown_cursor;
    follow.schedule();
    announce(text);
    if (bells > 0) audio.play(880, 120);
  }

  // The scrollback is kept in chunks of rows, which the browser lays out
  // only when they are scrolled into view: a long game stays quick.
  let kept_rows = 0;
  function keep_rows(cells, width, count) {
    for (let r = 0; r < count; ++r) {
      let chunk = scrollback.lastElementChild;
      if (!chunk || chunk.childElementCount >= chunk_rows) {
        chunk = scrollback.appendChild(Object.assign(document.createElement('div'), { className: 'chunk' }));
      }
      const element = document.createElement('div');
      element.className = 'row';
      element.innerHTML = row_html(cells, r * width, width, 0, null);
      chunk.appendChild(element);
    }
    kept_rows += count;
    while (kept_rows > scrollback_limit + chunk_rows) {
      kept_rows -= scrollback.firstElementChild.childElementCount;
      scrollback.firstElementChild.remove();
    }
  }

  // After the screen changed, once before the browser draws it: the newest
  // text scrolled into view, and the keyboard's field moved to the cursor,
  // so that a phone's keyboard and a screen magnifier stay where the player
  // types.
  const follow = {
    to_bottom: false,
    cursor: null,
    frame: 0,
    schedule() {
      if (!this.frame) this.frame = requestAnimationFrame(() => this.run());
    },
    run() {
      this.frame = 0;
      if (this.to_bottom) scroller.scrollTop = scroller.scrollHeight;
      this.to_bottom = false;
      if (!this.cursor) return;
      const [column, row] = this.cursor;
      const element = row_elements[row - 1];
      if (!element) return;
      // Text wrapped again can reach past the cursor's row: the cursor stays in view.
      if (row > 1 && shown_width < columns) {
        const top = element.offsetTop - scroller.offsetTop;
        const bottom = top + element.offsetHeight;
        if (top < scroller.scrollTop) scroller.scrollTop = top;
        else if (bottom > scroller.scrollTop + scroller.clientHeight) scroller.scrollTop = bottom - scroller.clientHeight;
      }
      keyboard.style.top = element.offsetTop - (row > 1 ? scroller.scrollTop : 0) + 'px';
      keyboard.style.left = (column - 1) * fit.char_width + 'px';
    },
  };

  // A screen reader reads out what the game wrote since it last waited: the
  // answer to a command, a question. A single echoed character or a rub-out
  // is left to the screen reader's own echo of the keys.
  function announce(text) {
    if (!text.includes('\n') && text.trim().length <= 1) return;
    // The key chart's lines would be read out as the names of their characters.
    const said = text.replace(/[\u2500-\u257f]+/g, ' ').replace(/^\s*\n/, '').replace(/\s+$/, '');
    if (!said) return;
    const entry = document.createElement('p');
    entry.textContent = said;
    live.appendChild(entry);
    while (live.childElementCount > announcements_kept) live.firstElementChild.remove();
  }

  function say(text) {
    notice.textContent = text;
  }

  // --- Saved games in the browser's storage ---------------------------------
  // The saves of each game are a folder of saves_folder named after the game;
  // Emscripten's IDBFS keeps that folder in IndexedDB.
  const storage = { kept: false, fingerprint: '', syncing: Promise.resolve() };

  function sync_storage(populate) {
    storage.syncing = storage.syncing.then(
      () => new Promise((resolve) => Module.FS.syncfs(populate, (error) => {
        if (error) {
          storage.kept = false;
          say_no_storage();
        }
        resolve();
      })));
    return storage.syncing;
  }

  const no_storage = 'This browser keeps no storage for this page: saved games last until the page ' +
    'is closed. Download them from "Saved games" to keep them.';
  function say_no_storage() {
    $('saves-note').textContent = no_storage;
    say(no_storage);
  }

  async function open_storage() {
    const FS = Module.FS;
    FS.mkdir(saves_folder);
    let usable = false;
    try {
      usable = !!window.indexedDB;
    } catch (e) {
      usable = false;  // some browsers forbid even looking when storage is off
    }
    if (!usable) return say_no_storage();
    FS.mount(FS.filesystems.IDBFS, {}, saves_folder);
    storage.kept = true;
    $('saves-note').textContent = 'Saved games are kept in this browser, one set for each game.';
    await sync_storage(true);
  }

  function save_folder() {
    return saves_folder + '/' + game.name;
  }

  function saved_games() {
    const FS = Module.FS;
    if (!game.name || !FS.analyzePath(save_folder()).exists) return [];
    return FS.readdir(save_folder()).filter((name) => /\.\$AV$/i.test(name)).sort();
  }

  // Every file of the game's folder: its saves and the game kept after each
  // line for resuming.
  function kept_files() {
    const FS = Module.FS;
    if (!game.name || !FS.analyzePath(save_folder()).exists) return [];
    return FS.readdir(save_folder()).filter((name) => name !== '.' && name !== '..').sort();
  }

  function fingerprint_of(names) {
    const FS = Module.FS;
    return names.map((name) => {
      const info = FS.stat(save_folder() + '/' + name);
      return name + ':' + info.size + ':' + info.mtime.getTime();
    }).join('|');
  }

  // Called whenever the game waits, and when it has ended: a SAVE, the game
  // kept in an idle moment, or the end of a game is written through to
  // IndexedDB.
  function persist_saves() {
    if (!storage.kept || !game.name) return;
    const fingerprint = fingerprint_of(kept_files());
    if (fingerprint === storage.fingerprint) return;
    storage.fingerprint = fingerprint;
    sync_storage(false);
    if (!$('saves-panel').hidden) list_saves();
  }
  quel.storage_settled = () => storage.syncing;

  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function list_saves() {
    const list = $('saves-list');
    list.textContent = '';
    const names = saved_games();
    if (!names.length) {
      list.appendChild(Object.assign(document.createElement('li'), { textContent: 'No saved games of ' + (game.name || 'this game') + ' yet.' }));
    }
    for (const name of names) {
      const item = document.createElement('li');
      const button = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Download' });
      button.setAttribute('aria-label', 'Download ' + name);
      button.addEventListener('click', () => download(name, Module.FS.readFile(save_folder() + '/' + name)));
      item.append(name, button);
      list.appendChild(item);
    }
  }

  // A saved game of the terminal player, brought in as it is: RESTORE finds it by its name.
  async function upload_saves(files) {
    if (!game.name) return say('Saved games belong to a game: open the game first.');
    const taken = [];
    for (const file of files) {
      const match = /^([A-Za-z0-9_-]{1,8})\.\$AV$/i.exec(file.name);
      if (!match) {
        say(file.name + ' is no saved game: its name must be 1 to 8 letters, digits, - or _, and .$AV.');
        continue;
      }
      const name = match[1].toUpperCase() + '.$AV';
      Module.FS.writeFile(save_folder() + '/' + name, new Uint8Array(await file.arrayBuffer()));
      taken.push(match[1].toUpperCase());
    }
    if (taken.length) say('Saved games ' + taken.join(', ') + ' are here: RESTORE plays on from them.');
    persist_saves();
    list_saves();
  }

  function toggle(button, panel, on_open) {
    button.addEventListener('click', () => {
      panel.hidden = !panel.hidden;
      button.setAttribute('aria-expanded', String(!panel.hidden));
      if (!panel.hidden && on_open) on_open();
    });
  }
  toggle($('show-saves'), $('saves-panel'), list_saves);
  toggle($('open-game'), $('open-panel'));
  $('save-files').addEventListener('change', (event) => {
    upload_saves([...event.target.files]);
    event.target.value = '';
  });

  $('download-transcript').addEventListener('click', () => {
    const FS = Module.FS;
    const folder = games_folder + '/' + game.name;
    const name = game.name && FS.analyzePath(folder).exists && FS.readdir(folder).find((n) => n.toUpperCase() === 'QUEL.PRN');
    if (!name) return say('No transcript yet: type SCRIPT to start one, UNSCRIPT to stop it.');
    download('QUEL.PRN', FS.readFile(folder + '/' + name));
  });

  // --- Games ----------------------------------------------------------------
  const game = { name: '', running: null, last: null };

  // The entries of a .zip: stored or deflated files, folders left out.
  async function unzip(buffer) {
    const bytes = new Uint8Array(buffer);
    const view = new DataView(buffer);
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at) {
      if (view.getUint32(at, true) === 0x06054b50) {
        end = at;
        break;
      }
    }
    if (end < 0) throw new Error('it is no .zip file');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const files = [];
    for (let n = 0; n < count; ++n) {
      if (view.getUint32(at, true) !== 0x02014b50) throw new Error('the .zip file is damaged');
      const method = view.getUint16(at + 10, true);
      const packed_size = view.getUint32(at + 20, true);
      const name_length = view.getUint16(at + 28, true);
      const local = view.getUint32(at + 42, true);
      const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + name_length));
      at += 46 + name_length + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      if (name.endsWith('/')) continue;
      const data_at = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      const data = bytes.subarray(data_at, data_at + packed_size);
      if (method !== 0 && method !== 8) throw new Error(name + ' is packed in a way this page cannot unpack');
      files.push({ name: name.split('/').pop(), bytes: method === 0 ? data : await inflate(data) });
    }
    return files;
  }

  async function inflate(data) {
    if (!window.DecompressionStream) throw new Error('this browser cannot unpack .zip files; choose the files themselves');
    const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  async function files_of(list) {
    const files = [];
    for (const file of list) {
      const bytes = await file.arrayBuffer();
      if (/\.zip$/i.test(file.name)) files.push(...(await unzip(bytes)));
      else files.push({ name: file.name, bytes: new Uint8Array(bytes) });
    }
    return files;
  }

  // The game among the files: a description file NAME.D$$ with NAME.DA1 beside it.
  function game_in(files) {
    const upper = files.map((f) => f.name.toUpperCase());
    const names = upper.filter((n) => n.endsWith('.D$$')).map((n) => n.slice(0, -4)).sort();
    const name = names.find((n) => upper.includes(n + '.DA1')) || names[0];
    if (!name) return null;
    const belongs = (n) => n.slice(0, n.lastIndexOf('.')) === name || n === 'ORDERFRM.WYR';
    return { name, files: files.filter((f, i) => belongs(upper[i])) };
  }

  async function open_files(files) {
    const found = game_in(files);
    if (!found) {
      say('No game among these files: a game is NAME.D$$ with NAME.DA1 to NAME.DA5.');
      return;
    }
    if (!/^[A-Z0-9_-]{1,8}$/.test(found.name)) {
      say('The game ' + found.name + ' has a name that the player cannot take: 1 to 8 letters, digits, - or _.');
      return;
    }
    $('open-panel').hidden = true;
    $('open-game').setAttribute('aria-expanded', 'false');
    await play(found);
  }

  async function put_game(found) {
    const FS = Module.FS;
    const folder = games_folder + '/' + found.name;
    if (!FS.analyzePath(games_folder).exists) FS.mkdir(games_folder);
    if (FS.analyzePath(folder).exists) {
      for (const name of FS.readdir(folder)) if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
    } else {
      FS.mkdir(folder);
    }
    for (const file of found.files) FS.writeFile(folder + '/' + file.name, file.bytes);
    if (!FS.analyzePath(saves_folder + '/' + found.name).exists) FS.mkdir(saves_folder + '/' + found.name);
    return folder + '/' + found.name;
  }

  // Ends the game being played (as when the keyboard input ends: it gives
  // its final report) and starts the other.
  async function play(found) {
    if (game.running) {
      keys.ending = true;
      if (keys.waiting) keys.waiting(-1);
      if (keys.pausing) keys.pausing();
      keys.waiting = keys.refit = null;
      await game.running;
    }
    keys.ending = false;
    keys.queue.length = 0;
    const argument = await put_game(found);
    game.name = found.name;
    game.last = found;
    storage.fingerprint = '';
    $('game-name').textContent = '— ' + found.name;
    document.title = found.name + ' — Quel';
    say(storage.kept ? '' : no_storage);
    keyboard.focus({ preventScroll: true });
    quel.games_started = (quel.games_started || 0) + 1;
    game.running = Module.ccall('quel_play', 'number', ['string', 'string'], [argument, save_folder()], { async: true });
    const result = await game.running;
    game.running = null;
    persist_saves();
    tell_watchers();
    if (result === 0 && !keys.ending) say('The game has ended. Press Enter to play it again, or open another game.');
  }

  $('game-files').addEventListener('change', async (event) => {
    const list = [...event.target.files];
    event.target.value = '';
    try {
      await open_files(await files_of(list));
    } catch (error) {
      say('These files cannot be opened: ' + error.message + '.');
    }
  });
  $('game-folder').addEventListener('change', async (event) => {
    const list = [...event.target.files];
    event.target.value = '';
    await open_files(await files_of(list));
  });

  // Dropped files, folders (read through their entries) and .zip files.
  async function dropped_files(items) {
    const entries = [...items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    const files = [];
    async function walk(entry) {
      if (entry.isFile) {
        files.push(await new Promise((resolve, reject) => entry.file(resolve, reject)));
      } else if (entry.isDirectory) {
        const reader = entry.createReader();
        for (;;) {
          const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
          if (!batch.length) break;
          for (const child of batch) await walk(child);
        }
      }
    }
    for (const entry of entries) await walk(entry);
    return files;
  }
  let drag_depth = 0;
  document.addEventListener('dragenter', (event) => {
    if (![...event.dataTransfer.types].includes('Files')) return;
    drag_depth++;
    $('drop-hint').hidden = false;
  });
  document.addEventListener('dragleave', () => {
    if (--drag_depth <= 0) {
      drag_depth = 0;
      $('drop-hint').hidden = true;
    }
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    drag_depth = 0;
    $('drop-hint').hidden = true;
    const items = event.dataTransfer.items;
    try {
      let list = items && items.length ? await dropped_files(items) : [];
      if (!list.length) list = [...event.dataTransfer.files];
      if ([...list].some((f) => /\.\$AV$/i.test(f.name)) && !game_in(list.map((f) => ({ name: f.name })))) {
        await upload_saves(list);
      } else {
        await open_files(await files_of(list));
      }
    } catch (error) {
      say('These files cannot be opened: ' + error.message + '.');
    }
  });
  quel.open_files = async (list) => open_files(await files_of(list));

  // ?game=URL: a .zip from this same site, so that a games site can link to a game.
  async function fetch_game(address) {
    const url = new URL(address, location.href);
    if (url.origin !== location.origin) throw new Error('only a game from this same site can be opened by its address');
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(url.pathname + ' answered ' + response.status);
    return unzip(await response.arrayBuffer());
  }

  // --- For the browser test ------------------------------------------------
  // Settles when the game waits for a key with none queued, or has ended.
  quel.when_idle = () => new Promise((resolve) => {
    if ((keys.waiting && !keys.queue.length) || !game.running) resolve();
    else keys.wait_watchers.push(resolve);
  });
  // Plays commands as if typed, each with its Return; answers the time from
  // the first key to the page laid out after the last answer, in ms.
  quel.play_commands = async (commands) => {
    const started = performance.now();
    for (const command of commands) {
      const answered = new Promise((resolve) => keys.wait_watchers.push(resolve));
      send([...command].map((c) => c.charCodeAt(0)).concat([13]));
      await answered;
      void scroller.scrollHeight;  // the layout the browser would do before it draws
    }
    return performance.now() - started;
  };
  quel.screen_text = () => row_elements.map((e) => e.textContent);
  quel.columns = () => fit.columns;
  // Everything the game showed since the page opened, scrollback and screen, a line a row.
  quel.text = () => [...scroller.querySelectorAll('.row')].map((e) => e.textContent.trimEnd()).join('\n');
  quel.game_name = () => game.name;
  quel.pausing = () => !!keys.pausing;

  // --- Start ----------------------------------------------------------------
  const address = new URLSearchParams(location.search).get('game');
  const first_game = (address ? fetch_game(address) : fetch(sample_game).then((r) => r.arrayBuffer()).then(unzip));
  first_game.catch(() => {});  // said once the player is loaded
  const runtime = new Promise((resolve) => {
    window.Module = { page, onRuntimeInitialized: resolve, print: console.log, printErr: console.warn };
  });
  const script = document.createElement('script');
  script.src = 'quel-web.js';
  script.onerror = () => say('The player could not be loaded.');
  document.head.appendChild(script);

  runtime.then(async () => {
    await open_storage();
    let files;
    try {
      files = await first_game;
    } catch (error) {
      say('The game could not be opened: ' + error.message + '.');
      return;
    }
    const found = game_in(files);
    if (!found) return say('No game in ' + (address || sample_game) + '.');
    await play(found);
  });
})();
