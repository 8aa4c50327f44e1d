"""Large grids on the command line: how the time of `--count` grows with the side of a
checkerboard (line logic alone settles it; its lines are as full of runs as lines can be), how
soon one Ctrl-C ends a run on 999 x 999 grids, and `--max N --count` with N past the total.
It prints figures, it never fails. With --before, an older nonolist-cli runs beside the new one,
interleaved, and the table gives the ratio. Needs nonolist-cli built. Run:
    /usr/bin/python3 bench/large_grids.py [--cli build/nonolist-cli] [--before OLD-CLI]
        [--sizes 125 251 501 999] [--interrupt-after 0.5 2]"""

import argparse
import math
import pathlib
import random
import signal
import subprocess
import tempfile
import time

from bench_support import NonText, TimedRun

ROOT = pathlib.Path(__file__).resolve().parents[1]


def checkerboard(n):
    return NonText([[(r + c) % 2 == 0 for c in range(n)] for r in range(n)])


def random_picture(n, density, seed):
    rng = random.Random(seed)
    return NonText([[rng.random() < density for _ in range(n)] for _ in range(n)])


def run_once(command, timeout):
    """Processor seconds, peak KiB and the output's last line of one run."""
    with tempfile.TemporaryFile("w+") as out:
        seconds, kib, killed = TimedRun(command, timeout, stdout=out)
        out.seek(0)
        lines = out.read().strip().splitlines()
    last = f"(past {timeout:g} s)" if killed else (lines or [""])[-1]
    return seconds, kib, last


def interrupt_latency(command, after):
    """Seconds from one SIGINT, `after` seconds into the run, to the program's exit."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(after)
    if process.poll() is not None:
        return None
    sent = time.monotonic()
    process.send_signal(signal.SIGINT)
    try:
        process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return math.inf
    return time.monotonic() - sent


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=str(ROOT / "build" / "nonolist-cli"))
    parser.add_argument("--before", help="an older nonolist-cli, run beside the new one")
    parser.add_argument("--sizes", type=int, nargs="+", default=[125, 251, 501, 999])
    parser.add_argument("--interrupt-after", type=float, nargs="+", default=[0.5, 2.0])
    parser.add_argument("--timeout", type=float, default=120)
    args = parser.parse_args()
    clis = [("new", args.cli)] + ([("before", args.before)] if args.before else [])

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        print("--count of the n x n checkerboard: processor seconds, peak KiB, growth "
              "(exponent of n since the size before)")
        print(f"{'n':>5} " + " ".join(f"{name + ' s':>10} {'KiB':>8} {'growth':>6}"
                                      for name, _ in clis) + ("  before/new" if args.before else ""))
        last = {}
        for n in args.sizes:
            puzzle = folder / f"checkerboard-{n}.non"
            puzzle.write_text(checkerboard(n))
            cells = []
            times = {}
            for name, cli in clis:
                seconds, kib, _ = run_once([cli, "--count", str(puzzle)], args.timeout)
                growth = ""
                if name in last and last[name][1] > 0.005 and seconds > 0.005:
                    growth = f"{math.log(seconds / last[name][1]) / math.log(n / last[name][0]):.1f}"
                last[name] = (n, seconds)
                times[name] = seconds
                cells.append(f"{seconds:>10.3f} {kib:>8} {growth:>6}")
            ratio = f"  {times['before'] / max(times['new'], 1e-3):>10.1f}" if args.before else ""
            print(f"{n:>5} " + " ".join(cells) + ratio)

        print("\nOne Ctrl-C (SIGINT) into `--count` of a 999 x 999 grid: seconds to the exit "
              "(- : it had ended before)")
        grids = [("checkerboard", checkerboard(999))] + [
            (f"random {int(d * 100)} %", random_picture(999, d, 1)) for d in (0.6, 0.7, 0.8)]
        for label, text in grids:
            puzzle = folder / "interrupted.non"
            puzzle.write_text(text)
            for name, cli in clis:
                figures = []
                for after in args.interrupt_after:
                    latency = interrupt_latency([cli, "--count", str(puzzle)], after)
                    figures.append(f"at {after} s: " + ("-" if latency is None else
                                                         f"{latency:.3f}"))
                print(f"{label:>14} {name:>6}: " + ", ".join(figures))

        print("\n--max N --count of every clue \"1\" at 20 x 20 (20! solutions): processor seconds")
        puzzle = folder / "ones-20.non"
        puzzle.write_text("width 20\nheight 20\nrows\n" + "1\n" * 20 + "columns\n" + "1\n" * 20)
        factorial = math.factorial(20)
        for most in (2, 10_001, factorial, factorial + 1):
            for name, cli in clis:
                seconds, _, last_line = run_once(
                    [cli, "--max", str(most), "--count", str(puzzle)], min(args.timeout, 60))
                print(f"  --max {most:<22} {name:>6}: {seconds:8.3f} s  {last_line}")


if __name__ == "__main__":
    main()
