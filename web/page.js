// The page: the window's form for any size, a puzzle pasted or opened as a file, and the search
// run in a worker so that the page answers throughout and a run can be stopped.
'use strict';

const kListedLimit = 10000;  // as the window: solutions past it are only counted
const kCoreFile = 'nonolist_core.wasm';
const kPastedName = say('pasted text', '粘贴的文本');  // what messages call a pasted puzzle
// An opened file longer than this, or not text, is not copied into the paste box: a text area
// with a million lines takes the tab down. Solve and Check read the file's own bytes.
const kShownFileBytes = 64 * 1024;
// Copy listing copies no more characters than this (the 10 x 10 listing of 10,000 solutions
// is 1.2 million); Save listing writes any listing to a file.
const kCopiedCharacters = 8 << 20;
const kSavedLinesAtOnce = 5000;  // Save listing's lines between pauses that let the page answer

// Where the window places its clue boxes (left, top); boxes past the tenth continue the pattern.
const kRowTops = [179, 216, 256, 288, 328, 368, 400, 440, 480, 512];
const kRowStep = 37;
const kColumnGroups = [104, 263];  // the left edge of each group of five, one group a step right
const kColumnGroupStep = 159;
const kColumnOffsets = [[0, 8], [28, 40], [67, 72], [90, 104], [122, 136], [0, 8], [23, 40],
                        [46, 72], [74, 104], [120, 136]];
const kRowBox = {width: 73, height: 21};
const kColumnBox = {width: 65, height: 25};
const kMemo = {left: 96, top: 168, width: 321, height: 377};
const kForm = {width: 464, height: 605};

const form = document.getElementById('Form1');
const memo = document.getElementById('Memo1');
const goButton = document.getElementById('Button1');
const stopButton = document.getElementById('Stop');
const status = document.getElementById('Status');
const widthBox = document.getElementById('Width');
const heightBox = document.getElementById('Height');
const puzzleText = document.getElementById('PuzzleText');
const listing = new ListingView(memo);

// ---- The clue boxes ----

let size = {width: 10, height: 10};
let rowTexts = [];
let columnTexts = [];

function columnPlace(c) {  // c from 0
  const group = Math.floor(c / 5);
  const left = group < 2 ? kColumnGroups[group] : kColumnGroups[0] + group * kColumnGroupStep;
  const [dx, top] = kColumnOffsets[group === 1 ? 5 + (c % 5) : c % 5];
  return {left: left + dx, top};
}

function rowTop(r) {  // r from 0
  return r < kRowTops.length ? kRowTops[r] : kRowTops.at(-1) + (r - kRowTops.length + 1) * kRowStep;
}

function placed(element, {left, top, width, height}) {
  Object.assign(element.style, {left: `${left}px`, top: `${top}px`, width: `${width}px`,
                                height: `${height}px`});
  return element;
}

function clueBox(number, text, place, name) {
  const box = document.createElement('input');
  box.type = 'text';
  box.id = `Edit${number}`;
  box.value = text;
  box.autocomplete = 'off';
  box.spellcheck = false;
  box.title = name;
  box.setAttribute('aria-label', name);
  return placed(box, place);
}

// A column's number just right of its box: past the window's two groups of five, the diagonal
// groups interleave and a box's column cannot be told from its place.
function columnNumber(c, place) {
  const label = document.createElement('span');
  label.className = 'column-number';
  label.textContent = c + 1;
  Object.assign(label.style, {left: `${place.left + kColumnBox.width + 3}px`,
                              top: `${place.top + 6}px`});
  return label;
}

// Rows are boxes 1..height, columns the boxes after them, as the window numbers its twenty.
function buildBoxes() {
  form.querySelectorAll('input, .column-number').forEach((element) => element.remove());
  const {width, height} = size;
  for (let r = 0; r < height; ++r) {
    form.append(clueBox(r + 1, rowTexts[r] ?? '0', {left: 8, top: rowTop(r), ...kRowBox},
                        `row ${r + 1}`));
  }
  for (let c = 0; c < width; ++c) {
    const place = columnPlace(c);
    form.append(clueBox(height + c + 1, columnTexts[c] ?? '0', {...place, ...kColumnBox},
                        `column ${c + 1}`));
    if (width > kColumnOffsets.length) form.append(columnNumber(c, place));
  }
  widthBox.value = width;
  heightBox.value = height;
  placeListing();
}

// The listing box as in the window, grown to reach past boxes beyond the tenth row or column,
// and wider when it shows pictures beside the text.
function placeListing() {
  let right = kMemo.left + kMemo.width;
  let bottom = kMemo.top + kMemo.height;
  for (let r = 10; r < size.height; ++r) bottom = Math.max(bottom, rowTop(r) + kRowBox.height + 12);
  for (let c = 10; c < size.width; ++c) {
    right = Math.max(right, columnPlace(c).left + kColumnBox.width + 16);
  }
  if (listing.mode === 'both') right += ListingView.pictureWidth(size.width, size.height) + 36;
  placed(memo, {left: kMemo.left, top: kMemo.top, width: right - kMemo.left,
                height: bottom - kMemo.top});
  placed(goButton, {left: 8, top: 72, width: 89, height: 49});
  form.style.width = `${Math.max(kForm.width, right + 47)}px`;
  form.style.height = `${Math.max(kForm.height, bottom + 60)}px`;
  listing.layOut();
}

function keepTexts() {
  const texts = [...form.querySelectorAll('input')].map((box) => box.value);
  rowTexts = texts.slice(0, size.height);
  columnTexts = texts.slice(size.height);
}

// The numbers of a clue box's text as the core reads them (ASCII or full-width digits), 0s
// left out: what two sets of clues are compared by.
function clueNumbers(text) {
  return (text.normalize('NFKC').match(/[0-9]+/g) ?? []).map(Number).filter((n) => n > 0);
}

// The boxes' clues as a text that equals another's when they hold the same puzzle.
function boxesKey() {
  keepTexts();
  return `${size.width}x${size.height}:` +
         [...rowTexts, ...columnTexts].map((text) => clueNumbers(text).join(',')).join('/');
}

function boxesHoldNothing() {
  keepTexts();
  return [...rowTexts, ...columnTexts].every((text) => clueNumbers(text).length === 0);
}

function resize(width, height) {
  keepTexts();
  size = {width, height};
  buildBoxes();
}

// What each size box last said of a side it kept within bounds: both are shown, so that a
// word about the columns stays when the rows are corrected too.
const sizeWords = {columns: '', rows: ''};

// The side a size box asks for, kept within its bounds, and saying so when it was not; nothing
// while the box is empty.
function sideFrom(box, lines) {
  const asked = Number(box.value);
  if (box.value.trim() === '' || !Number.isFinite(asked)) return null;
  const side = Math.min(Number(box.max), Math.max(Number(box.min), Math.round(asked)));
  const name = lines === 'columns' ? say('columns', '列') : say('rows', '行');
  const previous = sizeWords[lines];
  const other = sizeWords[lines === 'columns' ? 'rows' : 'columns'];
  const shown = status.textContent;
  sizeWords[lines] = side === asked ? ''
      : say(`The page takes ${box.min} to ${box.max} ${name}: ${box.value} is ${side}.`,
            `页面接受 ${box.min} 到 ${box.max} ${name}：${box.value} 取为 ${side}。`);
  // The other box's word stays while it is shown; this box's last word goes.
  if (other && shown.includes(other)) {
    status.textContent = [sizeWords.columns, sizeWords.rows].filter(Boolean).join(' ');
  } else if (sizeWords[lines] || (shown && shown === previous)) {
    status.textContent = sizeWords[lines];
  }
  return side;
}

// ---- From the boxes to what the solver reads ----

// The boxes' texts as they are, rows then columns: the core reads them as the window reads its
// boxes, at any size.
function puzzleFromBoxes() {
  keepTexts();
  return {boxes: {width: size.width, height: size.height, texts: [...rowTexts, ...columnTexts]}};
}

// A file's puzzle as the core read it fills the boxes, so that the next GO solves it again.
function fillBoxes({width, height, clues}) {
  rowTexts = clues.slice(0, height);
  columnTexts = clues.slice(height);
  size = {width, height};
  buildBoxes();
}

// ---- The search, in a worker ----

// Compiled once; every worker instantiates the same module.
const coreModule = WebAssembly.compileStreaming(fetch(kCoreFile))
    .catch(() => fetch(kCoreFile).then((response) => response.arrayBuffer())
                     .then((bytes) => WebAssembly.compile(bytes)));
coreModule.catch(() => { status.textContent = say('The solver could not be loaded.', '无法加载求解器。'); });

let worker = null;
let run = null;  // the run in progress: {id, started, atLeast}
let lastId = 0;
let largestFile = null;  // the most bytes a puzzle file may hold, once a worker has said
let listedKey = null;  // boxesKey() of the puzzle the listing is of, once known
let listedGoal = '';  // the picture a listed file's author intended ('1' a run cell), or ''

// A fresh worker, ready for the next run: one that is searching cannot be interrupted, only ended.
// Chromium may fail to load the script of a worker started just as another one that was still
// loading it is ended (a GO right after the page loads); such a worker is started again, a few
// times at most, and given the run in progress.
function startWorker(attempts = 3) {
  const fresh = new Worker('solver_worker.js');
  let loaded = false;
  worker = fresh;
  fresh.onmessage = ({data}) => {
    if (data.largestFile) {
      loaded = true;
      largestFile = data.largestFile;
    } else {
      report(data);
    }
  };
  fresh.onerror = () => {
    if (fresh !== worker) return;  // one that was ended meanwhile
    if (loaded || attempts <= 1) {
      failed();
      return;
    }
    fresh.terminate();
    startWorker(attempts - 1);
    if (run) worker.postMessage(run.message);
  };
  coreModule.then((module) => fresh.postMessage({module}));
}

// The core gave up (it ran out of memory, say): the run ends with a word, the next GO gets a
// fresh worker.
function failed() {
  worker.terminate();
  startWorker();
  if (!run) return;
  endRun();
  status.textContent = say('The search failed.', '搜索失败。');
}

function endRun() {
  run = null;
  document.body.classList.remove('busy');
  stopButton.disabled = true;
}

function listedWords(solutions) {
  return solutions === 1 ? say('1 solution listed', '列出 1 种方案')
                         : say(`${solutions} solutions listed`, `列出 ${solutions} 种方案`);
}

// Solves the boxes ({boxes}) or a puzzle file ({file: {bytes, name}}).
function solve(puzzle) {
  if (run) {
    worker.terminate();
    startWorker();
  }
  listing.clear();
  listedKey = puzzle.file ? null : boxesKey();  // a file's, once the core has read it
  listedGoal = '';
  if (puzzle.file) puzzle.file.largestSide = Number(widthBox.max);
  const id = ++lastId;
  // Kept to send again on a retry. The core's messages follow the page's language.
  const message = {id, ...puzzle, listedLimit: kListedLimit, language: navigator.language};
  run = {id, started: performance.now(), atLeast: null, message};
  // For the tests and figures: ms after GO to the first solutions drawn and to the count's
  // start (every solution to be listed drawn), how many at least, the core's memory in bytes.
  window.nonolistRun = {id: run.id, firstListed: null, counting: null, atLeast: null,
                        coreMemory: 0};
  document.body.classList.add('busy');
  stopButton.disabled = false;
  sizeWords.columns = sizeWords.rows = '';
  status.textContent = say('Searching…', '搜索中…');
  worker.postMessage(message);
}

function stop() {
  if (!run) return;
  const atLeast = run.atLeast;
  worker.terminate();
  startWorker();
  endRun();
  const listed = listedWords(listing.solutions);
  status.textContent = atLeast === null
      ? say(`Stopped: ${listed}.`, `已停止：${listed}。`)
      : say(`Stopped: ${listed}, at least ${atLeast} in all.`, `已停止：${listed}，共至少 ${atLeast} 种。`);
}

// What the worker reports of the run in progress (solver_worker.js): solutions as they are
// found, how many at least while counting, and the lines that end the listing.
function report(data) {
  if (!run || data.id !== run.id) return;  // a run that was replaced or stopped
  if (data.memory) window.nonolistRun.coreMemory = data.memory;
  if (data.puzzle) {
    fillBoxes(data.puzzle);
    listedKey = boxesKey();
    listedGoal = data.puzzle.goal;
  } else if (data.solutions) {
    listing.addSolutions(data.solutions);
    window.nonolistRun.firstListed ??= performance.now() - run.started;
    status.textContent = `${say('Searching…', '搜索中…')} ${listedWords(listing.solutions)}`;
  } else if (data.atLeast) {
    run.atLeast = data.atLeast;
    window.nonolistRun.counting ??= performance.now() - run.started;
    window.nonolistRun.atLeast = data.atLeast;
    status.textContent = say(
        `${listedWords(listing.solutions)}; counting: at least ${data.atLeast} solutions so far ` +
            '(Stop ends the count)',
        `${listedWords(listing.solutions)}；计数中：目前至少 ${data.atLeast} 种方案（停止可结束计数）`);
  } else if (data.end) {
    finish(data.end, data.refused);
  }
}

// refused: the lines are the message of input that could not be solved.
function finish(lines, refused) {
  const {id, started} = run;
  endRun();
  listing.end(lines);
  // Timed once the listing has been drawn: after the next frame is painted.
  requestAnimationFrame(() => setTimeout(() => {
    if (id !== lastId) return;  // another run has started since
    const shown = performance.now();
    window.nonolistTimings = {goToListing: shown - started, listingShown: shown};
    const solutions = listing.solutions;
    const ms = Math.round(shown - started);
    if (refused) {
      status.textContent = say('Not solved: the listing box says why.', '未求解：原因见列表框。');
    } else if (solutions > 0) {
      status.textContent = say(`${listedWords(solutions)} in ${ms} ms`, `${listedWords(solutions)}，用时 ${ms} 毫秒`);
    } else {
      status.textContent = say(`No solution (${ms} ms)`, `无解（${ms} 毫秒）`);
    }
  }));
}

// ---- Wiring ----

goButton.addEventListener('click', () => solve(puzzleFromBoxes()));
stopButton.addEventListener('click', stop);
form.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && event.target.matches('input')) solve(puzzleFromBoxes());
});
widthBox.addEventListener('change', () => {
  resize(sideFrom(widthBox, 'columns') ?? size.width, size.height);
});
heightBox.addEventListener('change', () => {
  resize(size.width, sideFrom(heightBox, 'rows') ?? size.height);
});
document.getElementById('View').addEventListener('change', (event) => {
  listing.setMode(event.target.value);
  placeListing();
});
// A file the browser saves: the text's parts one after another. The tests read the last one.
function download(name, parts, type = 'text/plain') {
  const blob = parts instanceof Blob ? parts : new Blob(parts, {type});
  window.nonolistDownload = {name, blob};
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function tooLongToCopy() {
  return say(`The listing is too long to copy (${listing.textLength.toLocaleString()} characters): ` +
                 'Save listing writes it to a file.',
             `列表太长，无法复制（${listing.textLength.toLocaleString()} 个字符）：“保存列表”可把它存为文件。`);
}

document.getElementById('Copy').addEventListener('click', () => {
  if (listing.textLength > kCopiedCharacters) {
    status.textContent = tooLongToCopy();
    return;
  }
  navigator.clipboard.writeText(memo.value).then(
      () => { status.textContent = say('Copied.', '已复制。'); },
      (refusal) => {
        status.textContent = say(
            `The browser did not copy the listing (${refusal?.message ?? refusal}): Save listing ` +
                'writes it to a file.',
            `浏览器没有复制列表（${refusal?.message ?? refusal}）：“保存列表”可把它存为文件。`);
      });
});

// The listing to a file, built a few thousand lines at a time into a Blob, with a pause between
// them: neither the page's memory nor its thread is held by the whole text at once.
async function saveListing() {
  const lines = listing.lineCount;
  let blob = new Blob([]);
  for (let from = 0; from < lines; from += kSavedLinesAtOnce) {
    const to = Math.min(lines, from + kSavedLinesAtOnce);
    const chunk = [];
    for (let i = from; i < to; ++i) chunk.push(listing.line(i));
    blob = new Blob([blob, chunk.join('\n'), to < lines ? '\n' : ''], {type: 'text/plain'});
    if (to < lines) {
      status.textContent = say(`Saving the listing… ${Math.floor((100 * to) / lines)}%`,
                               `保存列表中… ${Math.floor((100 * to) / lines)}%`);
      await new Promise((resume) => setTimeout(resume));
    }
  }
  download('listing.txt', blob);
  status.textContent = say('The listing was saved as listing.txt.', '列表已存为 listing.txt。');
}
document.getElementById('SaveListing').addEventListener('click', saveListing);

// A pasted puzzle, or an opened or dropped file, is solved as nonolist-cli solves that file
// (read in the core: same checks, same messages with their lines); the core's reading of it
// fills the boxes. Of a file, no more is read than one byte past the most a puzzle file may
// hold, enough for the core to refuse it. Its bytes are kept: Solve this puzzle and Check this
// puzzle read them again while the paste box holds what the file showed there.
let opened = null;  // {bytes, name, shown}: the file last opened, and what the paste box got

// What the paste box shows of an opened file: the file when it is short UTF-8 text, else
// nothing (the note beside it says why).
function shownText(bytes) {
  if (bytes.length > kShownFileBytes || bytes.includes(0)) return null;
  try {
    return new TextDecoder('utf-8', {fatal: true}).decode(bytes);
  } catch {
    return null;
  }
}

const openedNote = document.getElementById('OpenedNote');

function openFile(file) {
  const part = largestFile === null ? file : file.slice(0, largestFile + 1);
  part.arrayBuffer().then((buffer) => {
    const bytes = new Uint8Array(buffer);
    const text = shownText(bytes);
    opened = {bytes, name: file.name, shown: text ?? ''};
    puzzleText.value = opened.shown;
    openedNote.textContent = text !== null ? '' : say(
        `${file.name} (${file.size.toLocaleString()} bytes) is not shown here, being long or not ` +
            'text; Solve this puzzle and Check this puzzle read it as opened.',
        `${file.name}（${file.size.toLocaleString()} 字节）太长或不是文本，不在此显示；` +
            '“求解此谜题”和“检查此谜题”按打开的文件读取。');
    solve({file: {bytes, name: file.name}});
  });
}

// The puzzle file the paste box stands for: the opened file while the box holds what it
// showed of it, else the box's text.
function pastedFile() {
  if (opened && puzzleText.value === opened.shown) return {bytes: opened.bytes, name: opened.name};
  return {bytes: new TextEncoder().encode(puzzleText.value), name: kPastedName};
}

puzzleText.addEventListener('input', () => {
  opened = null;
  openedNote.textContent = '';
});
document.getElementById('SolvePuzzle').addEventListener('click', () => {
  solve({file: pastedFile()});
});
document.getElementById('OpenFile').addEventListener('change', (event) => {
  const [file] = event.target.files;
  if (file) openFile(file);
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  const [file] = event.dataTransfer.files;
  if (!file) return;
  event.preventDefault();
  openFile(file);
});

buildBoxes();
startWorker();
