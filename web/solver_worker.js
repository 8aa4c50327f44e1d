// The search, away from the page's thread: the page never freezes, and a run is stopped by
// ending this worker. The first message hands over the compiled core (a WebAssembly.Module,
// compiled once by the page), which the worker answers with {largestFile}, the most bytes a
// puzzle file may hold; each later one is a puzzle to solve, either a file's bytes with its name
// or the page's boxes. The core reports as it goes (wasm_entry.cpp), and each report goes on to
// the page at once:
//   {id, puzzle: {width, height, clues, goal}}     a file's puzzle, for the boxes, and its
//                                                  intended picture ('1' a run cell) or ''
//   {id, solutions: {bits, count, width, height}}  solutions found, packed a bit a cell
//   {id, atLeast, memory}                          counting on: at least so many solutions
//   {id, end: [line, ...], refused, memory}        the lines that end the listing, or (refused)
//                                                  the message of input that cannot be solved
// memory is the core's memory in bytes, for the page's figures.
'use strict';

importScripts('nonolist_core.js');

let core = null;  // the instantiated core, once the module has arrived
let pending = [];  // inputs that came before it
let runId = 0;  // the run whose reports are being sent

const reports = {
  onPuzzle(width, height, clues, goal) {
    const lines = clues.split('\n');
    lines.pop();  // every line ends with "\n"
    postMessage({id: runId, puzzle: {width, height, clues: lines, goal}});
  },
  onSolutions(bits, count, width, height) {
    const copy = bits.slice();  // out of the core's memory, which the next solutions reuse
    postMessage({id: runId, solutions: {bits: copy, count, width, height}}, [copy.buffer]);
  },
  onCounting(atLeast) {
    postMessage({id: runId, atLeast, memory: core.HEAPU8.length});
  },
  onEnd(text, refused) {
    const lines = text.split('\n');
    lines.pop();  // every line ends with "\n"
    postMessage({id: runId, end: lines, refused, memory: core.HEAPU8.length});
  },
};

// Copies the bytes into the core's memory for as long as use(at) runs.
function withBytes(bytes, use) {
  const at = core._malloc(Math.max(1, bytes.length));
  core.HEAPU8.set(bytes, at);
  try {
    use(at);
  } finally {
    core._free(at);
  }
}

// language: the browser's language tag, which the core's messages follow.
function solve({id, file, boxes, listedLimit, language}) {
  runId = id;
  withBytes(new TextEncoder().encode(`${language ?? ''}\0`), (languageAt) => {
    if (file) {
      withBytes(file.bytes, (at) => withBytes(new TextEncoder().encode(`${file.name}\0`), (name) => {
        core._nonolist_solve_file(at, file.bytes.length, name, file.largestSide, listedLimit,
                                  languageAt);
      }));
    } else {
      const texts = new TextEncoder().encode(boxes.texts.join('\n'));
      withBytes(texts, (at) => {
        core._nonolist_solve_boxes(at, texts.length, boxes.width, boxes.height, listedLimit,
                                   languageAt);
      });
    }
  });
}

onmessage = ({data}) => {
  if (data.module) {
    NonolistCore({
      ...reports,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(data.module, imports).then((instance) => receive(instance, data.module));
        return {};
      },
    }).then((instance) => {
      core = instance;
      postMessage({largestFile: core._nonolist_largest_file()});
      pending.forEach(solve);
      pending = [];
    });
  } else if (core) {
    solve(data);
  } else {
    pending.push(data);
  }
};
