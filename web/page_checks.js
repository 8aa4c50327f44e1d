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
function showFileCheck(lines, checking) {
  checkReport.textContent = lines.join('\n');
  checkReport.dataset.state = checking ? 'checking' : 'checked';
  stopFileCheck.disabled = !checking;
}

// What a check's count means when it says "at least": the check stopped counting at its budget.
function budgetNote(lines) {
  if (!lines.some((line) => /^count: at least [0-9]+ solutions$/.test(line))) return [];
  return [say('(at least: the check counts within a time and memory budget and stopped there; ' +
                  'nonolist-cli --count counts on)',
              '（至少：检查在时间和内存的上限内计数，到上限便停下；nonolist-cli --count 会继续数）')];
}

// The report's parts as each is known, in the order and words of nonolist-cli --check (the
// size, the verdict, line logic and probing, the cells that differ), then the whole report.
function checkFile() {
  const checking = say('Checking…', '检查中…');
  showFileCheck([checking], true);
  const file = pastedFile();
  const steps = document.getElementById('CheckSteps').checked;
  const known = [];
  fileChecks.start({file, steps}, (data) => {
    if (data.part) {
      known.push(...data.part);
      showFileCheck([...known, checking], true);
    }
    if (data.report) showFileCheck([...data.report, ...budgetNote(data.report)], false);
    if (data.failed) showFileCheck([...known, say('The check failed.', '检查失败。')], false);
  });
}

document.getElementById('CheckPuzzle').addEventListener('click', checkFile);
stopFileCheck.addEventListener('click', () => {
  fileChecks.stop();
  showFileCheck([say('Stopped.', '已停止。')], false);
});
