// The core's checks beside the listing, each in a worker of its own (check_runner.js): the cells
// that differ between the listing's solutions, shown on its pictures; and the report of a pasted
// or opened puzzle file, as nonolist-cli --check FILE writes it.
'use strict';

// ---- The cells that differ, on the listing's pictures ----

const listingChecks = new CheckRunner(coreModule);
let differingAsked = false;

// Asked once a listing shown with pictures holds two solutions, of the puzzle whose solution is
// the first listed one: its clues are the listing's.
function askDiffering() {
  if (differingAsked || listing.mode === 'text' || listing.solutions < 2) return;
  differingAsked = true;
  listingChecks.start({picture: listing.pictureText(0), differingOnly: true}, (data) => {
    if (data.differing) listing.showDiffering(data.differing.bits);
  });
}

listing.onSeveral = askDiffering;
listing.onCleared = () => {
  listingChecks.stop();
  differingAsked = false;
};
document.getElementById('View').addEventListener('change', askDiffering);

// ---- The report of a puzzle file ----

const fileChecks = new CheckRunner(coreModule);
const checkReport = document.getElementById('CheckReport');
const stopFileCheck = document.getElementById('StopFileCheck');
let openedFile = null;  // the file last opened or dropped

// The opened file as it is, while the text area shows what it holds (no more of it than one byte
// past the most a puzzle file may hold, as page.js reads it); else the text area's text.
async function fileToCheck() {
  const text = puzzleText.value;
  if (openedFile) {
    const part = largestFile === null ? openedFile : openedFile.slice(0, largestFile + 1);
    const bytes = new Uint8Array(await part.arrayBuffer());
    if (new TextDecoder().decode(bytes) === text) return {bytes, name: openedFile.name};
  }
  return {bytes: new TextEncoder().encode(text), name: kPastedName};
}

function showFileCheck(lines, checking) {
  checkReport.textContent = lines.join('\n');
  checkReport.dataset.state = checking ? 'checking' : 'checked';
  stopFileCheck.disabled = !checking;
}

async function checkFile() {
  showFileCheck(['Checking…'], true);
  const file = await fileToCheck();
  const steps = document.getElementById('CheckSteps').checked;
  fileChecks.start({file, steps}, (data) => {
    if (data.verdict) showFileCheck([`Checking… verdict: ${data.verdict}`], true);
    if (data.count) showFileCheck([`Checking… verdict: ${data.count}`], true);
    if (data.report) showFileCheck(data.report, false);
    if (data.failed) showFileCheck(['The check failed.'], false);
  });
}

document.getElementById('CheckPuzzle').addEventListener('click', checkFile);
stopFileCheck.addEventListener('click', () => {
  fileChecks.stop();
  showFileCheck(['Stopped.'], false);
});
document.getElementById('OpenFile').addEventListener('change', (event) => {
  [openedFile] = event.target.files;
});
document.addEventListener('drop', (event) => {
  const [file] = event.dataTransfer.files;
  if (file) openedFile = file;
});
