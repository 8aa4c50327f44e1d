#!/usr/bin/env python3
"""Times nonolist-cli against other nonogram solvers on the puzzle files of bench/puzzles.

For every puzzle it times three tasks, each in a fresh process with a timeout:
  decide  0 / 1 / >= 2 solutions   (ours: nonolist-cli --max 2 --count FILE)
  count   every solution            (ours: nonolist-cli --count FILE)
  list    every solution, to /dev/null (ours: nonolist-cli FILE)
and the same tasks for each peer solver that is found (see --help for the paths). It
prints one table per task: the seconds of each solver, the ratio ours / best peer from the
same run, and the answers (solution counts), marking every puzzle where the solvers that
finished disagree. Peers are given a copy of the puzzle with only its size and clues.

Standard library only; runs with no peer installed (then only our columns are shown).

  bench/compare_solvers.py                       # every group, every task, 20 s timeout
  bench/compare_solvers.py --groups many --tasks decide --timeout 60
  bench/compare_solvers.py --pbnsolve ~/src/pbnsolve/pbnsolve ~/puzzles/survey/*.non
"""
import argparse
import csv
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PUZZLES = os.path.join(HERE, 'puzzles')
TASKS = ('decide', 'count', 'list')
TIMEOUT, REFUSED, FAILED, NONE = 'timeout', 'refused', 'failed', '-'
MEMORY_MB = 4096
PIN = None  # the cores every run is pinned to (taskset -c), or None


class Outcome:
    """What one run gave: seconds, and the answer (an int, '>=2', or one of the words above)."""

    def __init__(self, seconds, answer):
        self.seconds = seconds
        self.answer = answer

    def Finished(self):
        """An answer was established (a listing to /dev/null has no answer, only a time)."""
        return isinstance(self.answer, int) or self.answer == '>=2'

    def Done(self):
        return self.Finished() or (self.answer == NONE and self.seconds is not None)


def LimitMemory():
    """Caps the child's address space, so a solver that keeps every solution cannot take the machine."""
    if MEMORY_MB:
        cap = MEMORY_MB * 1024 * 1024
        resource.setrlimit(resource.RLIMIT_AS, (cap, cap))


def Run(argv, timeout, stdout=subprocess.PIPE):
    """Runs argv in its own process group; returns (seconds, exit status or None on timeout, out, err)."""
    if PIN is not None:
        argv = ['taskset', '-c', PIN] + list(argv)
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=stdout, stderr=subprocess.PIPE, start_new_session=True,
                            preexec_fn=LimitMemory)
    try:
        out, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.communicate()
        return time.perf_counter() - start, None, b'', b''
    seconds = time.perf_counter() - start
    return seconds, proc.returncode, (out or b'').decode('utf-8', 'replace'), err.decode('utf-8', 'replace')


def Decided(count, limit=2):
    """Folds an exact count into the 0 / 1 / >=2 answer of the decide task."""
    return count if count < limit else '>=2'



def RunPeer(command, task, timeout):
    """Runs a peer: (seconds, output, None) when it answered, or (seconds, None, the Outcome) for a
    timeout, a failure or a listing (whose output is not read)."""
    listing = task == 'list'
    seconds, status, out, err = Run(command, timeout,
                                    subprocess.DEVNULL if listing else subprocess.PIPE)
    if status is None:
        return seconds, None, Outcome(seconds, TIMEOUT)
    if status != 0:
        return seconds, None, Outcome(seconds, FAILED)
    if listing:
        return seconds, None, Outcome(seconds, NONE)
    return seconds, out, None

class Ours:
    """nonolist-cli. A puzzle it cannot take (exit 2 with a message) shows as 'refused'."""
    name = 'nonolist'

    def __init__(self, path):
        self.path = path

    def Commands(self, task, puzzle):
        return {'decide': [self.path, '--max', '2', '--count', puzzle],
                'count': [self.path, '--count', puzzle],
                'list': [self.path, puzzle]}[task]

    def Time(self, task, puzzle, peer_copy, timeout):
        listing = task == 'list'
        seconds, status, out, err = Run(self.Commands(task, puzzle), timeout,
                                        subprocess.DEVNULL if listing else subprocess.PIPE)
        if status is None:
            return Outcome(seconds, TIMEOUT)
        refused = status == 2 and err.startswith('nonolist-cli:') and 'option' not in err.split('\n')[0]
        # The exit status may also tell what was found, so only 1 (output failed), 2 (refused) and
        # signals count as failures; an answer on standard output is taken whatever the status.
        if listing or refused or status == 1 or status < 0:
            failed = refused or status == 1 or status < 0
            return Outcome(seconds, (REFUSED if refused else FAILED) if failed else NONE)
        numbers = [int(n) for n in re.findall(r'\d+', out)]
        if not numbers:
            return Outcome(seconds, FAILED)
        exact = re.fullmatch(r'\s*\d+\s*', out) is not None
        if task == 'decide':
            # "--max 2 --count" prints the count below 2, else says that it stopped at 2.
            return Outcome(seconds, Decided(numbers[0]) if exact else '>=2')
        return Outcome(seconds, numbers[0] if exact else FAILED)


class OursWithoutCdcl(Ours):
    """nonolist-cli built without the CDCL engine (-DNONOLIST_CDCL=OFF): the column that shows what
    the engine buys. Not a peer: ours/best leaves it out."""
    name = 'nonolist -cdcl'
    own = True


class OursBefore(Ours):
    """Another nonolist-cli, say the build before a change (--ours-before): its column "nonolist
    before" sits beside ours, each puzzle run by both in turn. Not a peer: ours/best leaves it out."""
    name = 'nonolist before'
    own = True


class Pbnsolve:
    """Jan Wolter's pbnsolve: decides uniqueness (-u), neither counts nor lists."""
    name = 'pbnsolve'

    def __init__(self, path):
        self.path = path

    def Commands(self, task, puzzle):
        return [self.path, '-b', '-u', puzzle] if task == 'decide' else None

    def Time(self, task, puzzle, peer_copy, timeout):
        argv = self.Commands(task, peer_copy)
        if argv is None:
            return Outcome(None, NONE)
        seconds, status, out, err = Run(argv, timeout)
        if status is None:
            return Outcome(seconds, TIMEOUT)
        words = out.split()
        if 'contradiction' in words:
            return Outcome(seconds, 0)
        if 'multiple' in words:
            return Outcome(seconds, '>=2')
        if 'unique' in words:
            return Outcome(seconds, 1)
        return Outcome(seconds, TIMEOUT if 'timeout' in words else FAILED)


class Simpson:
    """Steven Simpson's nonogram (nonolib): -s N stops after N solutions, -CO prints the count."""
    name = 'simpson'

    def __init__(self, path):
        self.path = path

    def Commands(self, task, puzzle):
        return {'decide': [self.path, '+o', '-CO', '-s', '2', '-i', puzzle, '-x'],
                'count': [self.path, '+o', '-CO', '-i', puzzle, '-x'],
                'list': [self.path, '-os', '-i', puzzle, '-x']}[task]

    def Time(self, task, puzzle, peer_copy, timeout):
        seconds, out, ended = RunPeer(self.Commands(task, peer_copy), task, timeout)
        if ended:
            return ended
        numbers = [int(n) for n in out.split() if n.isdigit()]
        if not numbers:
            return Outcome(seconds, FAILED)
        return Outcome(seconds, Decided(numbers[-1]) if task == 'decide' else numbers[-1])


class Picross:
    """Pierre Dejoue's picross_solver_cli: --validation stops at 2; --max-nb-solutions 0 finds all."""
    name = 'picross'

    def __init__(self, path):
        self.path = path

    def Commands(self, task, puzzle):
        return {'decide': [self.path, '--validation', puzzle],
                'count': [self.path, '--validation', '--max-nb-solutions', '0', puzzle],
                'list': [self.path, '--max-nb-solutions', '0', '--no-stats', puzzle]}[task]

    def Time(self, task, puzzle, peer_copy, timeout):
        seconds, out, ended = RunPeer(self.Commands(task, peer_copy), task, timeout)
        if ended:
            return ended
        # The last line is CSV: File,Grid,Size,Valid,Difficulty,Solutions,Timing (ms),Misc
        rows = list(csv.reader(out.strip().splitlines()[-1:]))
        if not rows or len(rows[0]) < 6 or not rows[0][5].isdigit():
            return Outcome(seconds, FAILED)
        if rows[0][3] not in ('OK', 'MULT', 'ZERO'):  # aborted by its own limits
            return Outcome(seconds, TIMEOUT)
        count = int(rows[0][5])
        return Outcome(seconds, Decided(count) if task == 'decide' else count)


class FastNonogram:
    """hyouv/FastNonogramSolver's nonosolve: decides (-n 2, its default), prints "FILE WxH STATUS ...".
    Built with Kissat it takes Kissat for the first solution; --sat cadical where Kissat is missing."""
    name = 'fastnono'

    def __init__(self, path):
        self.path = path

    def Commands(self, task, puzzle):
        return [self.path, '-q', puzzle] if task == 'decide' else None

    def Time(self, task, puzzle, peer_copy, timeout):
        argv = self.Commands(task, peer_copy)
        if argv is None:
            return Outcome(None, NONE)
        seconds, out, ended = RunPeer(argv, task, timeout)
        if ended:
            return ended
        words = out.split()
        for word, answer in (('NONE', 0), ('UNIQUE', 1), ('MULTIPLE', '>=2')):
            if word in words:
                return Outcome(seconds, answer)
        return Outcome(seconds, TIMEOUT if 'TIMEOUT' in words else FAILED)


PEERS = ((Pbnsolve, 'pbnsolve', 'NONOLIST_PBNSOLVE', 'pbnsolve'),
         (FastNonogram, 'fastnono', 'NONOLIST_FASTNONO', None),
         (Simpson, 'simpson', 'NONOLIST_SIMPSON', None),  # its binary is called "nonogram", like others
         (Picross, 'picross', 'NONOLIST_PICROSS', 'picross_solver_cli'))


def PeerCopy(path, folder):
    """Writes the puzzle with only width, height and clues (some peers stop at unknown keys)."""
    keep, section = [], False
    for line in open(path, encoding='utf-8-sig').read().splitlines():
        word = line.split()[0] if line.split() else ''
        if word in ('width', 'height'):
            keep.append(line.strip())
        elif word in ('rows', 'columns') and len(line.split()) == 1:
            keep += ['', word]
            section = True
        elif word and word[0].isalpha():
            section = False
        elif section and line.strip():
            keep.append(line.strip())
    copy = os.path.join(folder, '%d-%s' % (len(os.listdir(folder)), os.path.basename(path)))
    with open(copy, 'w') as out:
        out.write('\n'.join(keep) + '\n')
    return copy


def Floor(argv):
    """The median time to start and end a process that does nothing: the floor under every figure."""
    argv = [shutil.which(argv[0]) or argv[0]] + argv[1:]
    return sorted(Run(argv, 10)[0] for _ in range(5))[2]


def Size(path):
    text = open(path, encoding='utf-8-sig').read()
    found = dict(re.findall(r'^\s*(width|height)\s+(\d+)\s*$', text, re.M))
    return '%sx%s' % (found.get('width', '?'), found.get('height', '?'))


def Seconds(outcome):
    if outcome.seconds is None:
        return ''
    if outcome.answer == TIMEOUT:
        return '>%g' % ARGS.timeout
    if outcome.answer in (REFUSED, FAILED):
        return outcome.answer
    return '%.4f' % outcome.seconds if outcome.seconds < 10 else '%.1f' % outcome.seconds


def Answer(outcome):
    return str(outcome.answer) if outcome.Finished() else ''


def Median(values):
    values = sorted(values)
    if not values:
        return None
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def Summary(task, solvers, with_ours, rows):
    """Closing rows: each solver's median seconds (a run that did not finish counts as the
    longest), how many puzzles it finished, its total seconds, and the median of ours / best."""
    if len(rows) < 2:
        return []
    width = len(solvers) + (1 if with_ours and len(solvers) > 1 else 0) + (task != 'list')
    medians, finished, totals = ['median', ''], ['finished', ''], ['total', '']
    for i in range(len(solvers)):
        outcomes = [row[2][i] for row in rows]
        seconds = [o.seconds if o.Done() else float('inf') for o in outcomes if o.seconds is not None]
        median = Median(seconds)
        medians.append('' if median is None else '>%g' % ARGS.timeout if median == float('inf')
                       else '%.4f' % median)
        finished.append('%d/%d' % (sum(o.Done() for o in outcomes), len(outcomes)))
        totals.append('%.1f' % sum(o.seconds for o in outcomes if o.Done()))
    extra = width - len(solvers)
    if with_ours and len(solvers) > 1:
        ratios = []
        for _, _, outcomes, _ in rows:
            done = [o.seconds for s, o in zip(solvers[1:], outcomes[1:])
                    if o.Done() and not getattr(s, 'own', False)]
            if done and outcomes[0].Done() and min(done) > 0:
                ratios.append(outcomes[0].seconds / min(done))
        median = Median(ratios)
        medians.append('' if median is None else '%.3g' % median)
        finished.append('')
        totals.append('')
        extra -= 1
    return [medians + [''] * extra, finished + [''] * extra, totals + [''] * extra]


def Table(task, solvers, with_ours, rows):
    head = ['puzzle', 'size'] + [s.name for s in solvers]
    peers = with_ours and len(solvers) > 1
    if peers:
        head += ['ours/best']
    if task != 'list':
        head += ['answer']
    lines = [head]
    for name, size, outcomes, note in rows:
        line = [name, size] + [Seconds(o) for o in outcomes]
        if peers:
            done = [o.seconds for s, o in zip(solvers[1:], outcomes[1:])
                    if o.Done() and not getattr(s, 'own', False)]
            ours = outcomes[0]
            line.append('%.3g' % (ours.seconds / min(done)) if done and ours.Done() and min(done) > 0 else '')
        if task != 'list':
            answers = sorted({Answer(o) for o in outcomes if Answer(o)})
            line.append(' / '.join(answers) + (' DISAGREE' if len(answers) > 1 else ''))
        lines.append(line)
    lines += Summary(task, solvers, with_ours, rows)
    widths = [max(len(row[i]) for row in lines) for i in range(len(head))]
    title = ' '.join(os.path.basename(a) for a in solvers[0].Commands(task, 'FILE')) if with_ours else 'peers'
    print('\n## %s (seconds; %s)\n' % (task, title))
    for row in lines:
        print('  '.join(cell.ljust(width) if i < 2 else cell.rjust(width)
                        for i, (cell, width) in enumerate(zip(row, widths))).rstrip())


def Files(args):
    if args.files:
        return [(os.path.basename(os.path.dirname(f)) or '.', f) for f in args.files]
    groups = args.groups.split(',') if args.groups else sorted(
        d for d in os.listdir(PUZZLES) if os.path.isdir(os.path.join(PUZZLES, d)))
    found = []
    for group in groups:
        folder = os.path.join(PUZZLES, group)
        found += [(group, os.path.join(folder, f)) for f in sorted(os.listdir(folder)) if f.endswith('.non')]
    return found


def Main():
    global ARGS, MEMORY_MB
    parser = argparse.ArgumentParser(description=__doc__.split('\n', 1)[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog='Peers are looked up in the option, then the environment variable '
                                            '(NONOLIST_PBNSOLVE, NONOLIST_FASTNONO, NONOLIST_SIMPSON, NONOLIST_PICROSS), then PATH '
                                            '(pbnsolve, picross_solver_cli). --no-peers times ours alone.')
    parser.add_argument('files', nargs='*', help='puzzle files (default: the groups under bench/puzzles)')
    parser.add_argument('--groups', help='comma-separated folders of bench/puzzles (default: all)')
    parser.add_argument('--tasks', default=','.join(TASKS), help='any of decide,count,list (default: all)')
    parser.add_argument('--timeout', type=float, default=20.0, help='seconds per run (default 20)')
    parser.add_argument('--pin', metavar='CPUS',
                        help='pin every run to these cores (taskset -c CPUS), e.g. 7 or 6,7')
    parser.add_argument('--repeat', type=int, default=1, help='runs per task; the fastest counts (default 1)')
    parser.add_argument('--ours', default=os.environ.get('NONOLIST_CLI', os.path.join(ROOT, 'build', 'nonolist-cli')))
    parser.add_argument('--no-ours', action='store_true', help='time the peers only')
    parser.add_argument('--ours-before', metavar='PATH',
                        help='also time this nonolist-cli, say the build before a change (column "nonolist before")')
    parser.add_argument('--ours-no-cdcl', metavar='PATH', default=os.environ.get('NONOLIST_CLI_NO_CDCL'),
                        help='also time this nonolist-cli built with -DNONOLIST_CDCL=OFF (column "nonolist -cdcl")')
    for _, option, env, _ in PEERS:
        parser.add_argument('--' + option, metavar='PATH', default=os.environ.get(env))
    parser.add_argument('--no-peers', action='store_true')
    parser.add_argument('--csv', help='also write every run to this CSV file')
    parser.add_argument('--memory-mb', type=int, default=MEMORY_MB,
                        help='address-space cap per run, 0 for none (default %(default)s); a run over it shows failed')
    args = ARGS = parser.parse_args()
    MEMORY_MB = args.memory_mb
    global PIN
    PIN = args.pin
    if PIN is not None and not shutil.which('taskset'):
        sys.exit('compare_solvers: --pin needs taskset (util-linux)')

    solvers = [] if args.no_ours else [Ours(args.ours)]
    if args.ours_before and not args.no_ours:
        solvers.append(OursBefore(args.ours_before))
    if args.ours_no_cdcl and not args.no_ours:
        solvers.append(OursWithoutCdcl(args.ours_no_cdcl))
    if not args.no_ours and not os.access(args.ours, os.X_OK):
        sys.exit('compare_solvers: %s is not an executable; build it or give --ours' % args.ours)
    for cls, option, _, command in PEERS:
        path = getattr(args, option) or (command and shutil.which(command))
        if path and not args.no_peers:
            solvers.append(cls(path))
    if not solvers:
        sys.exit('compare_solvers: no solver to time')
    tasks = [t for t in args.tasks.split(',') if t]
    for t in tasks:
        if t not in TASKS:
            sys.exit('compare_solvers: unknown task %r' % t)
    files = Files(args)
    print('# %d puzzles; solvers: %s; timeout %g s; fastest of %d run(s)' % (
        len(files), ', '.join('%s (%s)' % (s.name, s.path) for s in solvers), args.timeout, args.repeat))

    floor = [Floor(['true'])] + ([Floor([args.ours, '--version'])] if not args.no_ours else [])
    print('# process start: true %.4f s%s (median of 5); times below include it' % (
        floor[0], ', nonolist-cli --version %.4f s' % floor[1] if len(floor) > 1 else ''))
    sys.stdout.flush()
    results = {t: [] for t in tasks}
    csv_file = open(args.csv, 'w', newline='', buffering=1) if args.csv else None
    writer = csv.writer(csv_file) if csv_file else None
    if writer:
        writer.writerow(['group', 'puzzle', 'size', 'task', 'solver', 'seconds', 'answer'])
    with tempfile.TemporaryDirectory() as folder:
        for group, path in files:
            copy = PeerCopy(path, folder)
            name = '%s/%s' % (group, os.path.basename(path)[:-4])
            for task in tasks:
                outcomes = []
                for solver in solvers:
                    best = None
                    for _ in range(max(1, args.repeat)):
                        outcome = solver.Time(task, path, copy, args.timeout)
                        if best is None or (outcome.seconds or 0) < (best.seconds or 0):
                            best = outcome
                        if not outcome.Done():
                            break
                    outcomes.append(best)
                    if writer:
                        writer.writerow([group, name, Size(path), task, solver.name,
                                         '' if best.seconds is None else '%.6f' % best.seconds, best.answer])
                results[task].append((name, Size(path), outcomes, ''))
            print('.', end='', file=sys.stderr, flush=True)
    print(file=sys.stderr)
    for task in tasks:
        Table(task, solvers, not args.no_ours, results[task])
    disagreements = [(t, name) for t in tasks if t != 'list' for name, _, outcomes, _ in results[t]
                     if len({Answer(o) for o in outcomes if Answer(o)}) > 1]
    print('\n%d disagreement(s)%s' % (len(disagreements), ''.join(
        '\n  %s %s' % d for d in disagreements)))
    return 1 if disagreements else 0


if __name__ == '__main__':
    sys.exit(Main())
