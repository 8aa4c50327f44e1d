// A worker (check_worker.js) that runs the core's checks of a design one at a time, away from
// the page's thread, so that the page answers however long a check takes. A check still running
// when the next one starts, or when it is stopped, ends with its worker (a busy worker cannot be
// interrupted, only ended); the next check gets a fresh one, from the module compiled once.
'use strict';

class CheckRunner {
  constructor(module) {
    this.module = module;  // a promise of the compiled core (page.js's coreModule)
    this.worker = null;
    this.check = null;  // the check in progress: {id, onReport}
    this.lastId = 0;
  }

  get busy() { return this.check !== null; }

  // Starts a check (a message for check_worker.js); onReport gets each of its reports, the last
  // one with done set.
  start(request, onReport) {
    this.stop();
    this.worker ??= this.newWorker();
    // The core's messages follow the page's language.
    const message = {id: this.lastId + 1, language: navigator.language, ...request};
    this.check = {id: ++this.lastId, onReport, message};
    this.worker.postMessage(this.check.message);
  }

  // Ends the check in progress, if any, without a word to it.
  stop() {
    if (!this.check) return;
    this.worker.terminate();
    this.worker = null;
    this.check = null;
  }

  // Chromium may fail to load the script of a worker started just as another one still loading
  // it is ended (as page.js's workers): such a worker is started again, a few times at most, and
  // given the check in progress.
  newWorker(attempts = 3) {
    const worker = new Worker('check_worker.js');
    let loaded = false;
    worker.onmessage = ({data}) => {
      if (data.loaded) {
        loaded = true;
        return;
      }
      const check = this.check;
      if (!check || data.id !== check.id) return;
      if (data.done) this.check = null;
      check.onReport(data);
    };
    worker.onerror = () => {
      if (worker !== this.worker) return;  // one that was ended meanwhile
      const check = this.check;
      worker.terminate();
      this.worker = null;
      if (!loaded && attempts > 1) {
        this.worker = this.newWorker(attempts - 1);
        if (check) this.worker.postMessage(check.message);
        return;
      }
      // The core gave up (out of memory, say): the check ends with a word.
      this.check = null;
      check?.onReport({failed: true, done: true});
    };
    this.module.then((module) => worker.postMessage({module}));
    return worker;
  }
}
