#!/usr/bin/env python3
"""Times how soon `nonolist-cli --check` says its verdict, beside the whole report and the answer
of `--max 2 --count`, and the check's peak memory: before and after, in one run.

The check writes each part of its report as it is known; this reads the report as it streams and
notes the seconds to the line "verdict: ..." and to the end of the report. With --baseline, a
second nonolist-cli (e.g. one built from an earlier commit, which writes nothing before its whole
report) is timed on the same puzzles, the two taking turns, and the table gives both and their
ratio. Puzzles: seeded random pictures of 25 x 25 to 30 x 30 cells, about half of them filled,
kept only when line logic leaves cells open (made in a temporary folder, the same on every run),
and any puzzle files given (e.g. bench/puzzles/sizes/rings-*.non bench/puzzles/many/*.non).
Each report is allowed --limit seconds (the check runs with --timeout 0, so that both do the whole
work; --budget keeps the check's own budget instead); one past it shows as ">LIMIT". Seconds are
the median of --runs runs; memory is the largest resident set of any run, in MiB.

  bench/check_stream_benchmark.py --baseline /path/to/old/nonolist-cli bench/puzzles/many/*.non
  taskset -c 3,4 bench/check_stream_benchmark.py --random 8 --runs 3
Standard library only.
"""
import argparse
import json
import os
import random
import select
import statistics
import subprocess
import sys
import tempfile
import time

from bench_support import NonText

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def LineLogicLeavesOpen(cli, path):
    out = subprocess.run([cli, '--check', '--format', 'json', '--timeout', '5', path],
                         capture_output=True, text=True).stdout
    return bool(out) and not json.loads(out)['line_logic']['solves']


def RandomPuzzles(cli, folder, count, seed):
    rng = random.Random(seed)
    files = []
    tried = 0
    while len(files) < count and tried < 50 * count:
        tried += 1
        width, height = rng.randint(25, 30), rng.randint(25, 30)
        picture = [[1 if rng.random() < 0.5 else 0 for _ in range(width)] for _ in range(height)]
        path = os.path.join(folder, 'random-%dx%d-%03d.non' % (width, height, tried))
        with open(path, 'w') as out:
            out.write(NonText(picture))
        if LineLogicLeavesOpen(cli, path):
            files.append(path)
        else:
            os.remove(path)
    return files


def Streamed(args, limit):
    """Runs args; seconds to the verdict line and to the end (None past limit), peak MiB."""
    start = time.monotonic()
    process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    verdict = None
    text = b''
    deadline = start + limit
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            process.kill()
            break
        ready, _, _ = select.select([process.stdout], [], [], left)
        if not ready:
            continue
        piece = os.read(process.stdout.fileno(), 65536)
        if not piece:
            break
        text += piece
        if verdict is None and b'\nverdict: ' in b'\n' + text:
            verdict = time.monotonic() - start
    _, status, usage = os.wait4(process.pid, 0)
    end = time.monotonic() - start
    finished = os.WIFEXITED(status) and end <= limit
    process.stdout.close()
    return verdict, end if finished else None, usage.ru_maxrss / 1024


def Decided(cli, path, limit):
    start = time.monotonic()
    try:
        subprocess.run([cli, '--max', '2', '--count', path], capture_output=True, timeout=limit)
    except subprocess.TimeoutExpired:
        return None
    return time.monotonic() - start


def Median(values):
    known = [v for v in values if v is not None]
    if len(known) < len(values):
        return None
    return statistics.median(known)


def Shown(seconds, limit):
    return '>%g' % limit if seconds is None else '%.3f' % seconds


def Ratio(a, b):
    if a is None or b is None:
        return '-'
    return '%.2f' % (a / max(b, 1e-6))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--cli', default=os.path.join(ROOT, 'build', 'nonolist-cli'))
    parser.add_argument('--baseline', help='another nonolist-cli to time beside it')
    parser.add_argument('--random', type=int, default=6, help='random puzzles (default 6)')
    parser.add_argument('--seed', type=int, default=28)
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--limit', type=float, default=60)
    parser.add_argument('--budget', action='store_true',
                        help="keep --check's own budget (no --timeout 0)")
    parser.add_argument('files', nargs='*')
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        files = RandomPuzzles(options.cli, folder, options.random, options.seed) + options.files
        check = ['--check'] + ([] if options.budget else ['--timeout', '0'])
        print('# seconds (median of %d runs), peak MiB; load average %.1f' %
              (options.runs, os.getloadavg()[0]))
        print('# decide: --max 2 --count; verdict, report: --check, to its verdict line and to '
              'its end')
        header = '%-26s %8s %8s %8s %6s' % ('puzzle', 'decide', 'verdict', 'report', 'MiB')
        if options.baseline:
            header += ' | %8s %8s %6s | %8s %8s' % ('before', 'report', 'MiB', 'verdict×',
                                                   'report×')
        print(header)
        for path in files:
            decide, after, before = [], [], []
            for _ in range(options.runs):  # taking turns, so that load hits both alike
                decide.append(Decided(options.cli, path, options.limit))
                after.append(Streamed([options.cli] + check + [path], options.limit))
                if options.baseline:
                    before.append(Streamed([options.baseline, '--check', path], options.limit))
            line = '%-26s %8s %8s %8s %6.0f' % (
                os.path.basename(path)[:26], Shown(Median(decide), options.limit),
                Shown(Median([a[0] for a in after]), options.limit),
                Shown(Median([a[1] for a in after]), options.limit), max(a[2] for a in after))
            if options.baseline:
                old_verdict = Median([b[0] for b in before])
                line += ' | %8s %8s %6.0f | %8s %8s' % (
                    Shown(old_verdict, options.limit),
                    Shown(Median([b[1] for b in before]), options.limit),
                    max(b[2] for b in before),
                    Ratio(Median([a[0] for a in after]), old_verdict),
                    Ratio(Median([a[1] for a in after]), Median([b[1] for b in before])))
            print(line, flush=True)
        print('# verdict× and report×: after / before, from this run (below 1: sooner now)'
              if options.baseline else '')


if __name__ == '__main__':
    sys.exit(main())
