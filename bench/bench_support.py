"""What several benchmarks share: a picture's clues as a .non file, and one run of a command
with the processor time and peak memory it took. Standard library only."""
import os
import signal
import subprocess
import time


def Runs(cells):
    """The lengths of the runs of truthy cells in a line."""
    runs, length = [], 0
    for cell in list(cells) + [0]:
        if cell:
            length += 1
        elif length:
            runs.append(length)
            length = 0
    return runs


def NonText(picture):
    """The .non file whose solution is `picture` (rows of truthy cells for runs)."""
    width, height = len(picture[0]), len(picture)
    clue = lambda cells: ','.join(map(str, Runs(cells))) or '0'
    lines = ['width %d' % width, 'height %d' % height, 'rows']
    lines += [clue(row) for row in picture]
    lines += ['columns'] + [clue([row[c] for row in picture]) for c in range(width)]
    return '\n'.join(lines) + '\n'


def TimedRun(command, timeout, stdout=subprocess.DEVNULL):
    """Runs command until it ends or `timeout` seconds pass (then it is killed): its processor
    seconds, peak memory in KiB, and whether it was killed."""
    process = subprocess.Popen(command, stdout=stdout, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + timeout
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid != 0:
            break
        if time.monotonic() > deadline:
            process.kill()
        time.sleep(0.002)
    process.returncode = status
    killed = os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGKILL
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss, killed
