// An author's check of a design, away from the page's thread (check_runner.js starts and ends
// this worker). The first message hands over the compiled core, which the worker answers with
// {loaded: true} once it is ready; each later one is a check:
//   {id, picture, differingOnly, language}  the puzzle whose solution is this picture ('#' and
//                              '.' rows); messages in the language of the browser's tag
//   {id, file: {bytes, name}, steps, language}  a puzzle file, read as nonolist-cli reads it
//   {id, suggest, budgetMs}  suggested fixes of the design in `suggest` ('#' and '.' rows)
// The core reports as it goes (check_entry.cpp), and each report goes on to the page at once:
//   {id, verdict, difficulty}  "no solution", "unique" or "at least 2 solutions", and how hard
//                              a unique one is ("line logic", "probing", "search") or null
//   {id, part: [line, ...]}    a part of the report as soon as it is known, in the order and
//                              words of nonolist-cli --check (size, verdict, line logic and
//                              probing, the cells that differ)
//   {id, differing: {bits, count, width, height}}  the cells that differ, a bit a cell
//   {id, count}                the verdict once the solutions are counted
//   {id, report: [line, ...]}  the whole report, or a file's one message
//   {id, suggestion: {cells, verdict, open, lineLogic}}  a fix: the cells to change (row by
//                              row from 0), the verdict after it, its `?` cells, and whether
//                              line logic alone solves it
//   {id, suggestionsEnd: {openBefore, lineLogicFound, outOfTime}}  the fixes are all found
//   {id, done: true}           the check is over
'use strict';

importScripts('nonolist_core.js');

let core = null;  // the instantiated core, once the module has arrived
let pending = [];  // checks that came before it
let checkId = 0;  // the check whose reports are being sent

function linesOf(text) {
  const lines = text.split('\n');
  lines.pop();  // every line ends with "\n"
  return lines;
}

const reports = {
  onVerdict(words, difficulty) {
    postMessage({id: checkId, verdict: words, difficulty: difficulty || null});
  },
  onDiffering(bits, count, width, height) {
    const copy = bits.slice();  // out of the core's memory
    postMessage({id: checkId, differing: {bits: copy, count, width, height}}, [copy.buffer]);
  },
  onCount(words) { postMessage({id: checkId, count: words}); },
  onPart(text) { postMessage({id: checkId, part: linesOf(text)}); },
  onReport(text) { postMessage({id: checkId, report: linesOf(text)}); },
  onSuggestion(cells, verdict, open, lineLogic) {
    postMessage({id: checkId, suggestion: {cells, verdict, open, lineLogic}});
  },
  onSuggestionsEnd(openBefore, lineLogicFound, outOfTime) {
    postMessage({id: checkId, suggestionsEnd: {openBefore, lineLogicFound, outOfTime}});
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

function check({id, picture, differingOnly, file, steps, language, suggest, budgetMs}) {
  checkId = id;
  const tag = new TextEncoder().encode(`${language ?? ''}\0`);
  if (suggest !== undefined) {
    const bytes = new TextEncoder().encode(suggest);
    withBytes(bytes, (at) => core._nonolist_suggest(at, bytes.length, budgetMs));
  } else if (picture !== undefined) {
    const bytes = new TextEncoder().encode(picture);
    withBytes(bytes, (at) => withBytes(tag, (languageAt) => {
      core._nonolist_check_picture(at, bytes.length, differingOnly ? 1 : 0, languageAt);
    }));
  } else {
    withBytes(file.bytes, (at) => withBytes(new TextEncoder().encode(`${file.name}\0`), (name) => {
      withBytes(tag, (languageAt) => {
        core._nonolist_check_file(at, file.bytes.length, name, steps ? 1 : 0, languageAt);
      });
    }));
  }
  postMessage({id, done: true});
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
      postMessage({loaded: true});
      pending.forEach(check);
      pending = [];
    });
  } else if (core) {
    check(data);
  } else {
    pending.push(data);
  }
};
