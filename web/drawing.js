// Drawing mode: an author draws a design on a grid of the page's size and sees at once what its
// clues allow. A click turns a cell over, a drag paints every cell it passes with the value the
// first cell took, and the arrow keys move a cursor whose cell Space turns over. The clues follow
// every change, beside the grid and in the form's boxes (so GO lists the design's solutions);
// a moment after the last change the core checks the design in a worker (check_runner.js):
// whether its clues allow this drawing only, how many solutions they allow, and which cells
// differ between those, shown as '?' on the grid. A change while a check runs ends it, and so
// does Stop checking.
'use strict';

const kCheckDelayMs = 250;  // the pause after the last change before the design is checked
const kHistoryLength = 200;  // the changes undo can take back
const kRulerStep = 5;  // row and column numbers every five

// The runs of a line of cells (1 for a run cell): their lengths in order.
function runsOf(cells) {
  const runs = [];
  let run = 0;
  for (const cell of [...cells, 0]) {
    if (cell) {
      ++run;
    } else if (run > 0) {
      runs.push(run);
      run = 0;
    }
  }
  return runs;
}

class DrawingPad {
  constructor(canvas, onChange) {
    this.canvas = canvas;
    this.onChange = onChange;  // called after each change, with nothing
    this.width = 0;
    this.height = 0;
    this.cells = new Uint8Array(0);  // row by row, 1 for a run cell
    this.differing = null;  // the cells that differ between solutions, a bit a cell, or null
    this.cursor = {r: 0, c: 0};
    this.stroke = null;  // a drag in progress: {value, last}
    this.undone = [];  // what undo takes back, latest last: {width, height, cells}
    this.redone = [];  // what redo brings back, latest last
    this.onRestore = null;  // called with (width, height) before undo or redo sets a drawing
    canvas.addEventListener('pointerdown', (event) => this.pointerDown(event));
    canvas.addEventListener('pointermove', (event) => this.pointerMove(event));
    canvas.addEventListener('pointerup', () => this.endStroke());
    canvas.addEventListener('pointercancel', () => this.endStroke());
    canvas.addEventListener('keydown', (event) => this.key(event));
    canvas.addEventListener('focus', () => this.draw());
    canvas.addEventListener('blur', () => this.draw());
  }

  // A grid of the given size, keeping the cells that both sizes hold; undo brings back the rest.
  resize(width, height) {
    if (width === this.width && height === this.height) return;
    if (this.width > 0) this.remember();
    const cells = new Uint8Array(width * height);
    for (let r = 0; r < Math.min(height, this.height); ++r) {
      for (let c = 0; c < Math.min(width, this.width); ++c) cells[r * width + c] = this.isRun(r, c);
    }
    Object.assign(this, {width, height, cells, differing: null});
    this.cursor = {r: Math.min(this.cursor.r, height - 1), c: Math.min(this.cursor.c, width - 1)};
    this.layOut();
  }

  clear() {
    if (!this.cells.includes(1)) return;
    this.remember();
    this.cells.fill(0);
    this.changed();
  }

  // A drawing in place of this one (cells row by row, 1 for a run cell), as a change undo takes
  // back.
  load(width, height, cells) {
    this.remember();
    this.setAll(width, height, cells);
    this.changed();
  }

  setAll(width, height, cells) {
    Object.assign(this, {width, height, cells: Uint8Array.from(cells), differing: null});
    this.cursor = {r: Math.min(this.cursor.r, height - 1), c: Math.min(this.cursor.c, width - 1)};
    this.layOut();
  }

  // ---- Undo and redo: the drawing as it was before each change ----

  snapshot() { return {width: this.width, height: this.height, cells: this.cells.slice()}; }

  remember() {
    this.undone.push(this.snapshot());
    if (this.undone.length > kHistoryLength) this.undone.shift();
    this.redone = [];
  }

  undo() { this.step(this.undone, this.redone); }

  redo() { this.step(this.redone, this.undone); }

  step(from, to) {
    if (from.length === 0 || this.stroke) return;
    to.push(this.snapshot());
    const {width, height, cells} = from.pop();
    this.onRestore?.(width, height);
    this.setAll(width, height, cells);
    this.changed();
  }

  isRun(r, c) { return this.cells[r * this.width + c]; }

  rowRuns(r) { return runsOf(this.cells.subarray(r * this.width, (r + 1) * this.width)); }

  columnRuns(c) {
    const cells = [];
    for (let r = 0; r < this.height; ++r) cells.push(this.isRun(r, c));
    return runsOf(cells);
  }

  // The clues, rows top to bottom then columns left to right, each its runs.
  clues() {
    const rows = Array.from({length: this.height}, (_, r) => this.rowRuns(r));
    return [...rows, ...Array.from({length: this.width}, (_, c) => this.columnRuns(c))];
  }

  // The cells row by row as a .non goal: '1' for a run cell, '0' for any other.
  goal() { return this.cells.join(''); }

  // The drawing as a picture file: a row a line, '#' for a run cell, '.' for any other.
  picture() {
    let text = '';
    for (let r = 0; r < this.height; ++r) {
      for (let c = 0; c < this.width; ++c) text += this.isRun(r, c) ? '#' : '.';
      text += '\n';
    }
    return text;
  }

  // The cells that differ between the solutions of the drawing as it is (packed as
  // wasm_entry.cpp packs a solution), or null to show none.
  showDiffering(bits) {
    this.differing = bits;
    this.draw();
  }

  differs(r, c) {
    if (!this.differing) return false;
    const cell = r * this.width + c;
    return (this.differing[cell >> 3] >> (cell & 7)) & 1;
  }

  // ---- Drawing by hand ----

  set(r, c, value) {
    const at = r * this.width + c;
    if (this.cells[at] === value) return false;
    this.cells[at] = value;
    return true;
  }

  changed() {
    this.differing = null;  // they were the last design's
    this.scheduleLayOut();
    this.onChange();
  }

  // At most once a frame however many cells a drag passes over.
  scheduleLayOut() {
    if (this.layOutPending) return;
    this.layOutPending = true;
    requestAnimationFrame(() => {
      this.layOutPending = false;
      this.layOut();
    });
  }

  // The cell under the pointer; with `nearest`, the grid's nearest cell when it is outside.
  cellAt(event, nearest) {
    const rect = this.canvas.getBoundingClientRect();
    let c = Math.floor((event.clientX - rect.left - this.left) / this.cell);
    let r = Math.floor((event.clientY - rect.top - this.top) / this.cell);
    const inside = r >= 0 && r < this.height && c >= 0 && c < this.width;
    if (!inside && !nearest) return null;
    c = Math.max(0, Math.min(this.width - 1, c));
    r = Math.max(0, Math.min(this.height - 1, r));
    return {r, c};
  }

  pointerDown(event) {
    const cell = this.cellAt(event, false);
    if (!cell || event.button !== 0) return;
    event.preventDefault();
    this.canvas.focus();
    this.canvas.setPointerCapture(event.pointerId);
    this.cursor = cell;
    this.remember();  // the whole drag is one change
    this.stroke = {value: this.isRun(cell.r, cell.c) ? 0 : 1, last: cell};
    this.set(cell.r, cell.c, this.stroke.value);
    this.changed();
  }

  // Every cell on the way from the last one, so that a quick drag leaves no holes.
  pointerMove(event) {
    if (!this.stroke) return;
    const to = this.cellAt(event, true);
    const from = this.stroke.last;
    const steps = Math.max(Math.abs(to.r - from.r), Math.abs(to.c - from.c));
    let changed = false;
    for (let i = 1; i <= steps; ++i) {
      const r = from.r + Math.round(((to.r - from.r) * i) / steps);
      const c = from.c + Math.round(((to.c - from.c) * i) / steps);
      changed = this.set(r, c, this.stroke.value) || changed;
    }
    this.stroke.last = to;
    this.cursor = to;
    if (changed) this.changed();
  }

  endStroke() {
    if (!this.stroke) return;
    this.stroke = null;
    this.layOut();  // the clues' room may shrink now
  }

  key(event) {
    const moves = {ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1]};
    const {r, c} = this.cursor;
    if (moves[event.key]) {
      const [dr, dc] = moves[event.key];
      this.cursor = {r: Math.max(0, Math.min(this.height - 1, r + dr)),
                     c: Math.max(0, Math.min(this.width - 1, c + dc))};
      this.draw();
    } else if (event.key === ' ' || event.key === 'Enter') {
      this.remember();
      this.set(r, c, this.isRun(r, c) ? 0 : 1);
      this.changed();
    } else {
      return;
    }
    event.preventDefault();
  }

  // ---- What is shown ----

  // Squares as large as fit about 360 pixels, from 12 (room for a clue's two digits) to 28, and
  // room for the clues left of and above the grid. During a drag the grid stays where it is,
  // under the pointer: clues that outgrow their room meanwhile are cut until it ends.
  layOut() {
    this.cell = Math.max(12, Math.min(28, Math.floor(360 / Math.max(this.width, this.height, 1))));
    this.font = Math.max(9, Math.min(14, Math.round(this.cell * 0.55)));
    this.clueLine = this.font + 2;
    const context = this.canvas.getContext('2d');
    context.font = `${this.font}px sans-serif`;
    if (!this.stroke) {
      let widest = 0;
      let tallest = 1;
      for (let r = 0; r < this.height; ++r) {
        widest = Math.max(widest, context.measureText(this.rowClueText(r)).width);
      }
      for (let c = 0; c < this.width; ++c) tallest = Math.max(tallest, this.columnRuns(c).length);
      this.left = Math.ceil(widest) + 10;
      this.top = tallest * this.clueLine + 6;
    }
    // Room right of and below the grid for its row and column numbers.
    this.rulerFont = Math.max(8, this.font - 2);
    const cssWidth = this.left + this.width * this.cell + 6 + 2 * this.rulerFont;
    const cssHeight = this.top + this.height * this.cell + 6 + this.rulerFont;
    const ratio = window.devicePixelRatio || 1;
    this.canvas.width = Math.ceil(cssWidth * ratio);
    this.canvas.height = Math.ceil(cssHeight * ratio);
    this.canvas.style.width = `${cssWidth}px`;
    this.canvas.style.height = `${cssHeight}px`;
    // Where the grid is, for whoever reads the picture (the page tests).
    Object.assign(this.canvas.dataset, {left: this.left, top: this.top, cell: this.cell});
    this.draw();
  }

  rowClueText(r) {
    const runs = this.rowRuns(r);
    return runs.length > 0 ? runs.join(' ') : '0';
  }

  draw() {
    const context = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const {left, top, cell} = this;
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    context.font = `${this.font}px sans-serif`;
    context.fillStyle = '#000';
    context.textBaseline = 'middle';
    context.textAlign = 'right';
    for (let r = 0; r < this.height; ++r) {
      context.fillText(this.rowClueText(r), left - 5, top + (r + 0.5) * cell);
    }
    context.textAlign = 'center';
    for (let c = 0; c < this.width; ++c) {
      const runs = this.columnRuns(c);
      const numbers = runs.length > 0 ? runs : [0];
      numbers.forEach((run, i) => {
        const y = top - 3 - (numbers.length - i - 0.5) * this.clueLine;
        context.fillText(String(run), left + (c + 0.5) * cell, y);
      });
    }
    // The grid: a hairline between cells, a darker one every five.
    context.fillStyle = kCellColours.line;
    context.fillRect(left, top, this.width * cell + 1, this.height * cell + 1);
    for (let r = 0; r < this.height; ++r) {
      for (let c = 0; c < this.width; ++c) {
        context.fillStyle = cellColour(this.isRun(r, c), this.differs(r, c));
        context.fillRect(left + c * cell + 1, top + r * cell + 1, cell - 1, cell - 1);
      }
    }
    context.fillStyle = kCellColours.fifth;
    for (let c = 0; c <= this.width; c += 5) context.fillRect(left + c * cell, top, 1, this.height * cell);
    for (let r = 0; r <= this.height; r += 5) context.fillRect(left, top + r * cell, this.width * cell, 1);
    this.drawRuler(context);
    this.drawQuestionMarks(context);
    if (document.activeElement === this.canvas) {
      context.strokeStyle = kCellColours.cursor;
      context.lineWidth = 2;
      context.strokeRect(left + this.cursor.c * cell + 1, top + this.cursor.r * cell + 1, cell - 1,
                         cell - 1);
    }
  }

  // Every fifth row's and column's number, right of the grid and below it.
  drawRuler(context) {
    const {left, top, cell} = this;
    context.font = `${this.rulerFont}px sans-serif`;
    context.fillStyle = '#777';
    context.textBaseline = 'middle';
    context.textAlign = 'center';
    const below = top + this.height * cell + 4 + this.rulerFont / 2;
    for (let c = kRulerStep; c <= this.width; c += kRulerStep) {
      context.fillText(String(c), left + (c - 0.5) * cell, below);
    }
    context.textAlign = 'left';
    for (let r = kRulerStep; r <= this.height; r += kRulerStep) {
      context.fillText(String(r), left + this.width * cell + 4, top + (r - 0.5) * cell);
    }
  }

  // A '?' in the lower right of each cell that differs, leaving the cell's colour readable.
  drawQuestionMarks(context) {
    if (!this.differing) return;
    context.font = `bold ${Math.round(this.cell * 0.6)}px sans-serif`;
    context.textAlign = 'center';
    for (let r = 0; r < this.height; ++r) {
      for (let c = 0; c < this.width; ++c) {
        if (!this.differs(r, c)) continue;
        context.fillStyle = this.isRun(r, c) ? '#fff' : '#000';
        context.fillText('?', this.left + (c + 0.6) * this.cell, this.top + (r + 0.6) * this.cell);
      }
    }
  }
}

// ---- The drawing as files ----

// A .non file of the drawing's clues, with the drawing as its goal ('1' a run cell, row by row).
function drawingNon(pad) {
  const clue = (runs) => (runs.length > 0 ? runs.join(',') : '0');
  const clues = pad.clues().map(clue);
  return [`width ${pad.width}`, `height ${pad.height}`, 'rows', ...clues.slice(0, pad.height),
          'columns', ...clues.slice(pad.height), `goal "${pad.goal()}"`, ''].join('\n');
}

// A plain PBM image (P1) of the drawing: 1 a run cell, lines of at most 70 characters.
function drawingPbm(pad) {
  const lines = ['P1', `${pad.width} ${pad.height}`];
  for (let r = 0; r < pad.height; ++r) {
    const row = pad.goal().slice(r * pad.width, (r + 1) * pad.width);
    for (let at = 0; at < row.length; at += 70) lines.push(row.slice(at, at + 70));
  }
  return `${lines.join('\n')}\n`;
}

// A clue sheet to print: the empty grid with its clues, as an SVG image (which browsers open
// and print), a thicker line every five cells.
function clueSheetSvg(pad) {
  const cell = 24;
  const line = 16;  // a column clue's numbers, one under another
  const digit = 8;  // about a digit's width at the sheet's font
  const rows = Array.from({length: pad.height}, (_, r) => pad.rowRuns(r));
  const columns = Array.from({length: pad.width}, (_, c) => pad.columnRuns(c));
  const rowText = (runs) => (runs.length > 0 ? runs.join(' ') : '0');
  const left = 12 + digit * Math.max(1, ...rows.map((runs) => rowText(runs).length));
  const top = 10 + line * Math.max(1, ...columns.map((runs) => runs.length));
  const width = left + pad.width * cell + 12;
  const height = top + pad.height * cell + 12;
  const parts = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
        `viewBox="0 0 ${width} ${height}" font-family="sans-serif" font-size="13">`,
    `<title>${pad.width} x ${pad.height} nonogram</title>`,
    `<rect width="${width}" height="${height}" fill="#fff"/>`,
  ];
  rows.forEach((runs, r) => {
    parts.push(`<text x="${left - 6}" y="${top + (r + 0.5) * cell + 4.5}" text-anchor="end">` +
               `${rowText(runs)}</text>`);
  });
  columns.forEach((runs, c) => {
    const numbers = runs.length > 0 ? runs : [0];
    numbers.forEach((run, i) => {
      const y = top - 6 - (numbers.length - 1 - i) * line;
      parts.push(`<text x="${left + (c + 0.5) * cell}" y="${y}" text-anchor="middle">${run}</text>`);
    });
  });
  const stroke = (k) => (k % kRulerStep === 0 || k === pad.width || k === pad.height
                             ? 'stroke="#000" stroke-width="1.5"' : 'stroke="#888" stroke-width="0.5"');
  for (let c = 0; c <= pad.width; ++c) {
    const x = left + c * cell;
    parts.push(`<line x1="${x}" y1="${top}" x2="${x}" y2="${top + pad.height * cell}" ${stroke(c)}/>`);
  }
  for (let r = 0; r <= pad.height; ++r) {
    const y = top + r * cell;
    parts.push(`<line x1="${left}" y1="${y}" x2="${left + pad.width * cell}" y2="${y}" ${stroke(r)}/>`);
  }
  parts.push('</svg>', '');
  return parts.join('\n');
}

// ---- Drawing mode on the page ----

const kStoredDrawing = 'nonolist.drawing';  // localStorage: {width, height, goal, drawing}

const drawModeBox = document.getElementById('DrawMode');
const drawingSection = document.getElementById('Drawing');
const drawingVerdict = document.getElementById('DrawingVerdict');
const drawingReport = document.getElementById('DrawingReport');
const stopCheckButton = document.getElementById('StopCheck');
const drawingChecks = new CheckRunner(coreModule);
const drawingPad = new DrawingPad(document.getElementById('DrawingGrid'), drawingChanged);
let checkTimer = null;
// What the check of the drawing as it is has found: {verdict, difficulty, count, differing}.
let checked = null;

// The clues of a picture (cells row by row, 1 a run cell) as the boxes' are compared (page.js's
// boxesKey).
function pictureKey(width, height, cells) {
  const rows = Array.from({length: height}, (_, r) => runsOf(cells.slice(r * width, (r + 1) * width)));
  const columns = Array.from({length: width},
                             (_, c) => runsOf(Array.from({length: height}, (_, r) => cells[r * width + c])));
  return `${width}x${height}:` + [...rows, ...columns].map((runs) => runs.join(',')).join('/');
}

function drawingKey() {
  return pictureKey(drawingPad.width, drawingPad.height, drawingPad.cells);
}

// The form's boxes take the drawing's clues, as the boxes of a file's puzzle are filled.
function fillBoxesFromDrawing() {
  if (drawingPad.width !== size.width || drawingPad.height !== size.height) {
    resize(drawingPad.width, drawingPad.height);
  }
  drawingPad.clues().forEach((runs, k) => {
    const box = document.getElementById(`Edit${k + 1}`);
    if (box) box.value = runs.length > 0 ? runs.join(',') : '0';
  });
  keepTexts();
}

function drawingChanged() {
  fillBoxesFromDrawing();
  storeDrawing();
  scheduleCheck();
}

// The drawing follows the page's size (the size boxes).
function followPageSize() {
  if (drawingPad.width === size.width && drawingPad.height === size.height) return false;
  drawingPad.resize(size.width, size.height);
  return true;
}

// ---- Kept in the browser ----

function storeDrawing() {
  try {
    localStorage.setItem(kStoredDrawing, JSON.stringify({
      width: drawingPad.width, height: drawingPad.height, goal: drawingPad.goal(),
      drawing: drawModeBox.checked}));
  } catch {
    // Storage may be off or full: the drawing then lasts as long as the page.
  }
}

// The drawing of the last visit, with Draw ticked again when it was.
function restoreDrawing() {
  let stored = null;
  try {
    stored = JSON.parse(localStorage.getItem(kStoredDrawing));
  } catch {
    return;
  }
  const {width, height, goal, drawing} = stored ?? {};
  const side = (n) => Number.isInteger(n) && n >= 1 && n <= Number(widthBox.max);
  if (!side(width) || !side(height) || typeof goal !== 'string' || goal.length !== width * height ||
      /[^01]/.test(goal)) {
    return;
  }
  drawingPad.setAll(width, height, [...goal].map(Number));
  if (!drawing) return;
  fillBoxesFromDrawing();
  drawModeBox.checked = true;
  setDrawingMode(true);
}

// ---- The check ----

// The core's verdict and difficulty words ("no solution", "at least 2 solutions", "N solutions",
// "line logic", ...) in the page's language.
function checkWords(words) {
  if (!kChinese) return words;
  const chinese = {'no solution': '无解', 'unique': '唯一', 'line logic': '行逻辑', 'probing': '试探',
                   'search': '搜索'};
  if (chinese[words]) return chinese[words];
  const count = /^(at least )?([0-9]+) solutions?$/.exec(words);
  return count ? `${count[1] ? '至少 ' : ''}${count[2]} 种方案` : words;
}

function countWords(count) {
  // "at least N solutions": the check's count stopped at its time and memory budgets.
  return count.startsWith('at least ')
      ? `${checkWords(count)} (${say('the count stopped at its time and memory budget; nonolist-cli --count counts on',
                         '计数到了时间和内存的上限便停下；nonolist-cli --count 会继续数')})`
      : checkWords(count);
}

function describeCheck(state) {
  const {verdict, difficulty, count, differing} = checked;
  const parts = [count ? countWords(count) : checkWords(verdict)];
  if (verdict === 'unique') parts[0] = say('unique: the clues allow this drawing only', '唯一：这些提示只允许这幅图');
  if (difficulty) parts.push(`${say('difficulty: ', '难度：')}${checkWords(difficulty)}`);
  if (differing !== null) {
    parts.push(say(`${differing} cells differ between solutions (?)`, `${differing} 格在各方案间不同（?）`));
  }
  const separator = say('; ', '；');
  if (state === 'stopped') return say(`Stopped: ${parts.join(separator)}.`, `已停止：${parts.join(separator)}。`);
  if (state === 'checking') {
    parts.push(count === null && verdict !== null ? say('counting…', '计数中…') : say('checking…', '检查中…'));
  }
  return parts.join(separator);
}

function showCheck(state) {
  drawingSection.dataset.state = state;
  stopCheckButton.disabled = state !== 'checking';
  drawingVerdict.textContent = state === 'changed' ? say('Checking…', '检查中…') : describeCheck(state);
}

// A check a moment after the last change; until then what was found of the last design goes.
function scheduleCheck() {
  dropSuggestions();
  clearTimeout(checkTimer);
  drawingChecks.stop();
  drawingReport.textContent = '';
  showCheck('changed');
  checkTimer = setTimeout(startCheck, kCheckDelayMs);
}

function startCheck() {
  checked = {verdict: null, difficulty: null, count: null, differing: null};
  showCheck('checking');
  const parts = [];  // the report's parts so far, as nonolist-cli --check writes them
  drawingChecks.start({picture: drawingPad.picture()}, (data) => {
    if (data.part) {
      parts.push(...data.part);
      drawingReport.textContent = parts.join('\n');
    }
    if (data.verdict) Object.assign(checked, {verdict: data.verdict, difficulty: data.difficulty});
    if (data.count) checked.count = data.count;
    if (data.differing) {
      checked.differing = data.differing.count;
      drawingPad.showDiffering(data.differing.bits);
    }
    if (data.report) drawingReport.textContent = data.report.join('\n');
    if (data.failed) {
      drawingVerdict.textContent = say('The check failed.', '检查失败。');
      drawingSection.dataset.state = 'failed';
      stopCheckButton.disabled = true;
    } else {
      showCheck(data.done ? 'checked' : 'checking');
    }
  });
}

// ---- Suggested fixes ----

const kSuggestBudgetMs = 5000;  // the search's time; each suggestion's check comes after it
const suggestButton = document.getElementById('SuggestFix');
const suggestionList = document.getElementById('Suggestions');
const suggestions = new CheckRunner(coreModule);

function cellWords(pad, cell) {
  const r = Math.floor(cell / pad.width) + 1;
  const c = (cell % pad.width) + 1;
  return pad.cells[cell] ? say(`row ${r} column ${c} to a gap`, `第 ${r} 行第 ${c} 列改为空白`)
                         : say(`row ${r} column ${c} to a run`, `第 ${r} 行第 ${c} 列涂黑`);
}

// A suggestion as a button that applies it: the cells it changes and what it does.
function suggestionButton({cells, verdict, open, lineLogic}) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'suggestion';
  button.dataset.cells = cells.join(' ');
  const changes = cells.map((cell) => cellWords(drawingPad, cell)).join(say(', ', '，'));
  const result = verdict === 'unique'
      ? (lineLogic ? say('unique, solved by line logic alone', '唯一，仅用行逻辑即可解出')
                   : say('unique', '唯一'))
      : say(`${verdict}, ${open} cells still differ`, `${verdict}，仍有 ${open} 格不同`);
  button.textContent = `${changes} → ${result}`;
  button.addEventListener('click', () => {
    const changed = drawingPad.cells.slice();
    for (const cell of cells) changed[cell] ^= 1;
    drawingPad.load(drawingPad.width, drawingPad.height, changed);
  });
  return button;
}

function showSuggestionWord(text, state) {
  const word = document.createElement('p');
  word.textContent = text;
  suggestionList.append(word);
  suggestionList.dataset.state = state;
}

function suggestFix() {
  suggestionList.replaceChildren();
  suggestionList.hidden = false;
  showSuggestionWord(say('Looking for changes that make the clues allow this drawing only…',
                         '正在寻找使提示只允许这幅图的修改…'), 'searching');
  let found = 0;
  suggestions.start({suggest: drawingPad.picture(), budgetMs: kSuggestBudgetMs}, (data) => {
    if (data.suggestion) {
      if (found++ === 0) suggestionList.replaceChildren();
      suggestionList.append(suggestionButton(data.suggestion));
    }
    if (data.suggestionsEnd) {
      const {openBefore, lineLogicFound, outOfTime} = data.suggestionsEnd;
      if (found === 0) suggestionList.replaceChildren();
      if (openBefore === 0 && found === 0) {
        showSuggestionWord(say('The clues allow this drawing only: nothing to fix.',
                               '这些提示只允许这幅图：无需修改。'), 'done');
        return;
      }
      if (found === 0) {
        showSuggestionWord(say('No change found within the budget.', '在时限内没有找到修改。'), 'done');
      }
      if (!lineLogicFound) {
        showSuggestionWord(say('None found that line logic alone solves.', '没有找到仅用行逻辑即可解出的修改。'),
                           'done');
      }
      if (outOfTime) {
        showSuggestionWord(say(`The search stopped at its budget (${kSuggestBudgetMs / 1000} s).`,
                               `搜索到了时限（${kSuggestBudgetMs / 1000} 秒）便停下。`), 'done');
      }
      suggestionList.dataset.state = 'done';
    }
    if (data.failed) showSuggestionWord(say('The search failed.', '搜索失败。'), 'done');
  });
}

// Suggestions are of the drawing as it was: a change takes them away.
function dropSuggestions() {
  suggestions.stop();
  suggestionList.replaceChildren();
  suggestionList.hidden = true;
  delete suggestionList.dataset.state;
}

// ---- Into drawing mode and out ----

// The picture its file intended (a goal line, a picture file's cells) when that is a solution
// of the listed clues, else null.
function fittingGoal() {
  const {gridWidth: width, gridHeight: height} = listing;
  const goal = [...listedGoal].map(Number);
  return goal.length === width * height && pictureKey(width, height, goal) === listedKey ? goal
                                                                                          : null;
}

// The listed puzzle's picture in the drawing, as a change undo takes back: its goal when that
// fits, else its first solution.
function drawListedPicture() {
  const {gridWidth: width, gridHeight: height} = listing;
  const goal = fittingGoal();
  if (goal) {
    drawingPad.load(width, height, goal);
    return;
  }
  const picture = listing.pictureText(0).split('\n').filter(Boolean);
  drawingPad.load(width, height,
                  picture.flatMap((row) => [...row].map((cell) => (cell === '#' ? 1 : 0))));
}

// Ticking Draw: the drawing and the boxes must show the same clues. A listed puzzle's picture
// becomes the drawing; boxes that hold nothing take the drawing's clues; clues typed by hand
// are replaced only when the author says so.
function enterDrawing() {
  const boxes = boxesKey();
  if (boxes === drawingKey()) {
    startDrawing();
  } else if (listing.solutions > 0 && listedKey === boxes) {
    startDrawing();
    drawListedPicture();
  } else if (boxesHoldNothing()) {
    followPageSize();
    fillBoxesFromDrawing();
    startDrawing();
  } else {
    drawingSection.hidden = false;
    drawingSection.classList.add('asking');
  }
}

function startDrawing() {
  drawingSection.classList.remove('asking');
  drawingSection.hidden = false;
  drawingPad.layOut();
  storeDrawing();
  scheduleCheck();
}

function setDrawingMode(on) {
  clearTimeout(checkTimer);
  drawingChecks.stop();
  if (on) {
    enterDrawing();
    return;
  }
  drawingSection.hidden = true;
  drawingSection.classList.remove('asking');
  dropSuggestions();
  storeDrawing();
}

// A puzzle listed while drawing (opened, pasted, or typed clues and GO): its picture becomes
// the drawing, so that the verdict beside the listing is that of the listed clues.
listing.onFirst = () => {
  if (drawingSection.hidden || listedKey !== boxesKey()) return;
  const goal = fittingGoal();
  // A drawing of the listed clues already stays, unless the file intends another of their pictures.
  if (goal ? goal.join('') === drawingPad.goal() : listedKey === drawingKey()) return;
  drawListedPicture();
};

drawModeBox.addEventListener('change', (event) => setDrawingMode(event.target.checked));
document.getElementById('ReplaceWithDrawing').addEventListener('click', () => {
  followPageSize();
  fillBoxesFromDrawing();
  if (listedKey !== boxesKey()) listing.clear();  // the listing was of the clues replaced
  startDrawing();
});
document.getElementById('KeepClues').addEventListener('click', () => {
  drawModeBox.checked = false;
  setDrawingMode(false);
});
document.getElementById('ClearDrawing').addEventListener('click', () => drawingPad.clear());
suggestButton.addEventListener('click', suggestFix);
document.getElementById('SaveNon').addEventListener('click', () => {
  download('drawing.non', [drawingNon(drawingPad)]);
});
document.getElementById('SavePicture').addEventListener('click', () => {
  download('drawing.txt', [drawingPad.picture()]);
});
document.getElementById('SavePbm').addEventListener('click', () => {
  download('drawing.pbm', [drawingPbm(drawingPad)], 'image/x-portable-bitmap');
});
document.getElementById('SaveClueSheet').addEventListener('click', () => {
  download('drawing-clues.svg', [clueSheetSvg(drawingPad)], 'image/svg+xml');
});
document.getElementById('Undo').addEventListener('click', () => drawingPad.undo());
document.getElementById('Redo').addEventListener('click', () => drawingPad.redo());
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z anywhere but in a text box, which keeps its own undo.
document.addEventListener('keydown', (event) => {
  if (drawingSection.hidden || !(event.ctrlKey || event.metaKey) || event.altKey) return;
  if (event.target.matches('input[type=text], input[type=number], textarea')) return;
  const key = event.key.toLowerCase();
  if (key === 'z' && !event.shiftKey) {
    drawingPad.undo();
  } else if (key === 'y' || (key === 'z' && event.shiftKey)) {
    drawingPad.redo();
  } else {
    return;
  }
  event.preventDefault();
});
// Undo and redo may bring back a drawing of another size: the page takes it first.
drawingPad.onRestore = (width, height) => {
  if (width !== size.width || height !== size.height) resize(width, height);
};
stopCheckButton.addEventListener('click', () => {
  if (!drawingChecks.busy) return;
  drawingChecks.stop();
  showCheck('stopped');
});
// After page.js has rebuilt the boxes for the new size.
for (const id of ['Width', 'Height']) {
  document.getElementById(id).addEventListener('change', () => {
    if (drawingSection.hidden || drawingSection.classList.contains('asking')) return;
    if (followPageSize()) drawingChanged();
  });
}

restoreDrawing();
