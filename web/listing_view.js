// The listing box (Memo1) as a virtual list: it holds every solution of the listing, packed a bit
// a cell, and draws only the lines in view, so a bounded listing of 110,000 lines shows at once,
// scrolls smoothly, and 10,000 solutions of 99 x 99 take 12 MB rather than the 300 MB of their
// text. Solutions are added as the search finds them; the lines that end the listing (or a
// message) come last. Solutions can be drawn as text (空/雷), as pictures (a small grid of
// squares) or both. The words are the core's (puzzle/listing_words.cpp); the page tests hold the
// two to the same listing as nonolist-cli's. Once the cells that differ between the solutions
// are known (page_checks.js asks the core), the pictures show them in orange.
'use strict';

const kHeaderWord = '找到方案';
const kRunCell = '空';
const kGapCell = '雷';
const kOverscanPixels = 400;  // drawn beyond each edge, so a quick scroll shows no blank band
// Browsers lay out nothing taller than some millions of pixels (Chromium 33.5, Firefox 17.9); a
// listing taller than this, such as 10,000 solutions of 99 rows, scrolls through it scaled.
const kTallestSizer = 15e6;

// How pictures show a cell: a run cell black, a gap white; a cell that differs between
// solutions orange, dark for a run and light for a gap, so that its value still reads.
const kCellColours = {run: '#000', gap: '#fff', runDiffers: '#b34d00', gapDiffers: '#ffc880',
                      line: '#bbb', fifth: '#555', cursor: '#1a73e8'};

function cellColour(run, differs) {
  if (differs) return run ? kCellColours.runDiffers : kCellColours.gapDiffers;
  return run ? kCellColours.run : kCellColours.gap;
}

class ListingView {
  constructor(element) {
    this.element = element;
    this.sizer = document.createElement('div');  // as tall as the whole listing
    this.sizer.className = 'sizer';
    this.tail = document.createElement('div');  // the lines after the solutions, always drawn
    this.tail.className = 'tail';
    element.append(this.sizer);
    this.mode = 'text';
    this.clear();
    element.addEventListener('scroll', () => this.scheduleDraw(), {passive: true});
    // The box's text, as a text area's value reads.
    Object.defineProperty(element, 'value', {get: () => this.text});
  }

  // A picture's squares: as large as fits about 200 pixels, between 2 and 16 pixels a side.
  static cellSide(width, height) {
    return Math.max(2, Math.min(16, Math.floor(200 / Math.max(width, height, 1))));
  }

  // Room left of and above a picture for its row and column numbers.
  static rulerRoom() { return {left: 18, top: 12}; }

  static pictureWidth(width, height) {
    return ListingView.rulerRoom().left + width * ListingView.cellSide(width, height);
  }

  clear() {
    this.solutions = 0;
    this.gridWidth = 0;
    this.gridHeight = 0;
    this.bytesPerGrid = 0;
    this.bits = new Uint8Array(0);  // the solutions' cells, one after another; may be longer
    this.tailLines = [];
    this.differing = null;  // the cells that differ between solutions, a bit a cell, once known
    delete this.element.dataset.differing;
    this.element.scrollTop = 0;
    this.layOut();
    this.onCleared?.();
  }

  // Adds solutions found: count grids of width x height cells, packed as wasm_entry.cpp says.
  addSolutions({bits, count, width, height}) {
    const first = this.gridWidth !== width || this.gridHeight !== height;
    this.gridWidth = width;
    this.gridHeight = height;
    this.bytesPerGrid = Math.ceil((width * height) / 8);
    const used = this.solutions * this.bytesPerGrid;
    if (used + bits.length > this.bits.length) {
      const grown = new Uint8Array(Math.max(2 * this.bits.length, used + bits.length));
      grown.set(this.bits.subarray(0, used));
      this.bits = grown;
    }
    this.bits.set(bits, used);
    const before = this.solutions;
    this.solutions += count;
    if (before < 2 && this.solutions >= 2) this.onSeveral?.();
    if (first) this.layOut();
    if (before === 0) this.onFirst?.();
    if (first) return;
    // The solutions in view stay as they are drawn unless the view reaches past the old end.
    this.layOutTail();
    this.draw(false);
  }

  // The cells that differ between the listing's solutions, packed as a solution is.
  showDiffering(bits) {
    this.differing = bits;
    this.element.dataset.differing = 'shown';
    if (this.mode !== 'text') this.draw(true);
  }

  differs(r, c) {
    if (!this.differing) return false;
    const cell = r * this.gridWidth + c;
    return (this.differing[cell >> 3] >> (cell & 7)) & 1;
  }

  // Solution k as a picture file: a row a line, '#' for a run cell, '.' for any other.
  pictureText(k) {
    let text = '';
    for (let r = 0; r < this.gridHeight; ++r) {
      for (let c = 0; c < this.gridWidth; ++c) text += this.isRun(k, r, c) ? '#' : '.';
      text += '\n';
    }
    return text;
  }

  // The lines that end the listing: how many were left out and the closing line, or a message.
  end(lines) {
    this.tailLines = lines;
    this.layOut();
  }

  // How many characters text has, without building it.
  get textLength() {
    const tail = this.tailLines.reduce((sum, line) => sum + line.length + 1, 0);
    const headers = this.solutions * (kHeaderWord.length + 1) +
                    Math.max(0, this.solutions - 9) * String(this.solutions).length;
    return this.solutions * this.gridHeight * (this.gridWidth + 1) + headers + tail;
  }

  get lineCount() { return this.solutions * (this.gridHeight + 1) + this.tailLines.length; }

  // The listing's whole text, its lines joined by "\n" (what Copy listing copies).
  get text() {
    const lines = [];
    for (let i = 0; i < this.lineCount; ++i) lines.push(this.line(i));
    return lines.join('\n');
  }

  line(index) {
    const block = this.gridHeight + 1;
    if (index >= this.solutions * block) return this.tailLines[index - this.solutions * block];
    const k = Math.floor(index / block);
    const row = index % block;
    return row === 0 ? `${kHeaderWord}${k + 1}` : this.gridRow(k, row - 1);
  }

  isRun(k, r, c) {
    const cell = r * this.gridWidth + c;
    return (this.bits[k * this.bytesPerGrid + (cell >> 3)] >> (cell & 7)) & 1;
  }

  gridRow(k, r) {
    let text = '';
    for (let c = 0; c < this.gridWidth; ++c) text += this.isRun(k, r, c) ? kRunCell : kGapCell;
    return text;
  }

  // 'text', 'pictures' or 'both'.
  setMode(mode) {
    this.mode = mode;
    this.layOut();
  }

  // The heights of a solution's block follow from the mode and the grid.
  layOut() {
    this.lineHeight = parseFloat(getComputedStyle(this.element).lineHeight);
    this.cell = ListingView.cellSide(this.gridWidth, this.gridHeight);
    const text = (this.gridHeight + 1) * this.lineHeight;
    const picture = this.lineHeight + ListingView.rulerRoom().top + this.gridHeight * this.cell +
                    this.cell;
    this.blockHeight = this.mode === 'text' ? text : this.mode === 'pictures' ? picture
                                                    : Math.max(text, picture);
    this.layOutTail();
    this.draw(true);
  }

  // The few lines after the solutions wrap within the box's width rather than widen it, so
  // their height is measured once drawn; the box's width itself depends on whether the height
  // calls for a vertical scroll bar, hence the second pass.
  layOutTail() {
    const first = this.solutions * (this.gridHeight + 1);
    this.tail.replaceChildren(...this.tailLines.map((_, i) => this.lineElement(first + i)));
    this.sizer.append(this.tail);
    if (this.tailLines.length === 0) {  // as while solutions come in: nothing to measure
      this.height = this.solutions * this.blockHeight;
      this.sizer.style.height = `${Math.min(this.height, kTallestSizer)}px`;
      return;
    }
    for (let pass = 0; pass < 2; ++pass) {
      this.tail.style.width = `${this.element.clientWidth}px`;
      this.height = this.solutions * this.blockHeight + this.tail.offsetHeight;
      this.sizer.style.height = `${Math.min(this.height, kTallestSizer)}px`;
    }
  }

  // How far the listing's own places lie below the box's scroll places: none while it fits in
  // kTallestSizer, else growing with the scroll so that its end is reached with the box's.
  shift() {
    const view = this.element.clientHeight;
    if (this.height <= kTallestSizer || kTallestSizer <= view) return 0;
    const scroll = this.element.scrollTop;
    return scroll * (this.height - view) / (kTallestSizer - view) - scroll;
  }

  scheduleDraw() {
    if (this.drawPending) return;
    this.drawPending = true;
    requestAnimationFrame(() => {
      this.drawPending = false;
      this.draw(false);
    });
  }

  // The solutions in view, and the tail after them; anew when asked (the listing or the mode
  // changed), else only when other solutions come into view.
  draw(anew) {
    const shift = this.shift();
    const top = this.element.scrollTop + shift;
    const solutionAt = (y) => Math.max(0, Math.floor(y / this.blockHeight));
    const from = solutionAt(top - kOverscanPixels);
    const to = Math.min(this.solutions,
                        solutionAt(top + this.element.clientHeight + kOverscanPixels) + 1);
    if (anew || this.drawn?.from !== from || this.drawn?.to !== to) {
      this.drawn = {from, to, blocks: []};
      for (let k = from; k < to; ++k) this.drawn.blocks.push(this.solutionBlock(k));
      this.sizer.replaceChildren(...this.drawn.blocks, this.tail);
    }
    this.drawn.blocks.forEach((block, i) => {
      block.style.top = `${(from + i) * this.blockHeight - shift}px`;
    });
    this.tail.style.top = `${this.solutions * this.blockHeight - shift}px`;
  }

  lineElement(index) {
    const line = document.createElement('div');
    line.className = 'line';
    line.dataset.line = index;
    line.textContent = this.line(index);
    return line;
  }

  solutionBlock(k) {
    const block = document.createElement('div');
    block.className = 'solution';
    const first = k * (this.gridHeight + 1);
    const text = document.createElement('div');
    text.append(this.lineElement(first));
    if (this.mode !== 'pictures') {
      for (let r = 1; r <= this.gridHeight; ++r) text.append(this.lineElement(first + r));
    }
    block.append(text);
    if (this.mode !== 'text') block.append(this.picture(k));
    if (this.mode === 'both') block.classList.add('both');
    return block;
  }

  // Solution k as squares: filled for a run cell, empty for a gap; orange where solutions differ;
  // every fifth row's and column's number beside it (every tenth where five cells are too
  // narrow for a number).
  picture(k) {
    const canvas = document.createElement('canvas');
    const ratio = window.devicePixelRatio || 1;
    const cell = this.cell;
    const {left, top} = ListingView.rulerRoom();
    const cssWidth = left + this.gridWidth * cell;
    const cssHeight = top + this.gridHeight * cell;
    canvas.width = Math.ceil(cssWidth * ratio);
    canvas.height = Math.ceil(cssHeight * ratio);
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    // Where the grid is, for whoever reads the picture (the page tests).
    Object.assign(canvas.dataset, {solution: k, left, top, cell});
    const context = canvas.getContext('2d');
    context.scale(ratio, ratio);
    context.font = '9px sans-serif';
    context.fillStyle = '#777';
    context.textBaseline = 'middle';
    const step = (room) => (5 * cell >= room ? 5 : 5 * Math.ceil(room / (5 * cell)));
    context.textAlign = 'center';
    for (let c = step(14); c <= this.gridWidth; c += step(14)) {
      context.fillText(String(c), left + (c - 0.5) * cell, top / 2);
    }
    context.textAlign = 'right';
    for (let r = step(10); r <= this.gridHeight; r += step(10)) {
      context.fillText(String(r), left - 3, top + (r - 0.5) * cell);
    }
    context.translate(left, top);
    context.fillStyle = kCellColours.line;
    context.fillRect(0, 0, this.gridWidth * cell, this.gridHeight * cell);
    const gap = cell >= 6 ? 1 : 0;  // a grey hairline between cells where there is room for one
    for (let r = 0; r < this.gridHeight; ++r) {
      for (let c = 0; c < this.gridWidth; ++c) {
        context.fillStyle = cellColour(this.isRun(k, r, c), this.differs(r, c));
        context.fillRect(c * cell, r * cell, cell - gap, cell - gap);
      }
    }
    return canvas;
  }
}
