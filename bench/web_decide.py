"""The web page's core deciding puzzles (as `nonolist-cli --max 2 --count`), compiled to
WebAssembly as the page's core is (one thread) and run under node: with the page's tuning (the
CDCL engine taking turns with the probing search), without the CDCL engine, and with the CDCL
engine alone from the first question. Each run is a node process of its own, stopped at the
timeout; the seconds are the search's own (bench/web_decide.cpp), the better of two runs, with
the ratio to the run without the CDCL engine. Prints figures, never fails on them. Needs the page
built (scripts/web --build-only); builds the benchmark's own target there.
Run:
    /usr/bin/python3 bench/web_decide.py [--timeout SECONDS] FILE..."""

import argparse
import os
import pathlib
import subprocess

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[1]
TUNINGS = ["no-cdcl", "page", "cdcl-at-once"]
RUNS = 2


def run_once(program, tuning, path, timeout):
    """(answer, seconds), or None past the timeout."""
    try:
        done = subprocess.run(["node", "--no-experimental-fetch", str(program), "--tuning", tuning,
                               str(path)], capture_output=True, text=True, timeout=timeout,
                              check=True)
    except subprocess.TimeoutExpired:
        return None
    answer, seconds = done.stdout.split()
    return answer, float(seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--timeout", type=float, default=20, help="seconds a run may take")
    parser.add_argument("files", nargs="+", type=pathlib.Path)
    args = parser.parse_args()
    build_dir = SOURCE_DIR / os.environ.get("NONOLIST_WEB_BUILD_DIR", "build-web")
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "web_decide", "-j",
                    str(os.cpu_count())], check=True, env=env, stdout=subprocess.DEVNULL)
    program = build_dir / "web" / "web_decide.js"

    print(f"# decide (--max 2 --count) in WebAssembly under node, seconds (timeout "
          f"{args.timeout:g} s, better of {RUNS}); ratio = time / {TUNINGS[0]}")
    print(f"{'puzzle':34} {'answer':8}" + "".join(f" {name:>16}" for name in TUNINGS))
    for path in args.files:
        answer = "-"
        cells = []
        base = None
        for tuning in TUNINGS:
            best = None
            for _ in range(RUNS):
                result = run_once(program, tuning, path, args.timeout)
                if result is None:
                    break
                answer = result[0]
                best = result[1] if best is None else min(best, result[1])
            if tuning == TUNINGS[0]:
                base = best
            if best is None:
                cells.append(f">{args.timeout:g}")
            elif base and tuning != TUNINGS[0]:
                cells.append(f"{best:.3f} ({best / base:.2f}x)")
            else:
                cells.append(f"{best:.3f}")
        print(f"{path.name:34} {answer:8}" + "".join(f" {cell:>16}" for cell in cells),
              flush=True)


if __name__ == "__main__":
    main()
