#!/usr/bin/env python3
"""Times nonolist-cli on a collection of puzzle files with --jobs 1 and with more jobs.

The collection is made here from seeded random pictures (the clues of each picture, written as
.non files in a temporary folder), so it is the same on every run: by default 400 puzzles of
20 x 20 to 30 x 30 cells, half of the cells filled, which people's puzzles resemble in size and
which have one or a few solutions. Each command runs several times, the job counts taking turns,
and the table gives the median wall-clock seconds, the ratio to --jobs 1 from the same run,
the CPU seconds (user and system) and the largest resident memory of one run. On a machine that
other work keeps busy the speed-up shrinks; the load average is printed beside it. The outputs of every job count must be identical.

  bench/jobs_benchmark.py                       # --max 2 --count, jobs 1 and 2
  bench/jobs_benchmark.py --task list --puzzles 200 --jobs 1 2 4
Standard library only.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

from bench_support import NonText

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TASKS = {'decide': ['--max', '2', '--count'], 'count': ['--count'], 'list': []}


def MakeCollection(folder, count, seed):
    rng = random.Random(seed)
    files = []
    for k in range(count):
        width, height = rng.randint(20, 30), rng.randint(20, 30)
        picture = [[1 if rng.random() < 0.5 else 0 for _ in range(width)] for _ in range(height)]
        path = os.path.join(folder, 'puzzle-%04d.non' % k)
        with open(path, 'w') as out:
            out.write(NonText(picture))
        files.append(path)
    return files


def RunOnce(command):
    """Seconds, the output, the largest resident memory in MiB and the CPU seconds of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit('failed (status %d): %s' % (status, ' '.join(command[:4])))
    return seconds, output, usage.ru_maxrss / 1024, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--cli', default=os.path.join(ROOT, 'build', 'nonolist-cli'))
    parser.add_argument('--task', choices=TASKS, default='decide')
    parser.add_argument('--puzzles', type=int, default=400)
    parser.add_argument('--jobs', type=int, nargs='+', default=[1, 2])
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--seed', type=int, default=20)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        files = MakeCollection(folder, args.puzzles, args.seed)
        times = {jobs: [] for jobs in args.jobs}
        memory = {jobs: 0.0 for jobs in args.jobs}
        cpu = {jobs: [] for jobs in args.jobs}
        outputs = {}
        for _ in range(args.runs):
            for jobs in args.jobs:
                command = [args.cli, *TASKS[args.task], '--jobs', str(jobs), *files]
                seconds, output, mib, cpu_seconds = RunOnce(command)
                times[jobs].append(seconds)
                cpu[jobs].append(cpu_seconds)
                memory[jobs] = max(memory[jobs], mib)
                if outputs.setdefault(jobs, output) != output or output != outputs[args.jobs[0]]:
                    sys.exit('the output of --jobs %d differs' % jobs)
    print('%d puzzles (20-30 x 20-30, half filled, seed %d), task %s: nonolist-cli %s FILE...'
          % (args.puzzles, args.seed, args.task, ' '.join(TASKS[args.task])))
    print('processors here: %d, load average %.1f; median of %d runs'
          % (len(os.sched_getaffinity(0)), os.getloadavg()[0], args.runs))
    print('%-8s %10s %10s %12s %12s' % ('--jobs', 'seconds', 'speed-up', 'CPU seconds', 'memory MiB'))
    base = statistics.median(times[args.jobs[0]])
    for jobs in args.jobs:
        median = statistics.median(times[jobs])
        print('%-8d %10.3f %9.2fx %12.3f %12.1f'
              % (jobs, median, base / median, statistics.median(cpu[jobs]), memory[jobs]))


if __name__ == '__main__':
    main()
