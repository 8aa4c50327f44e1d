"""Figures for the web page, measured in headless chromium (they print, they never fail):
page load to the first listing of the worked puzzle, GO to a drawn listing for a few hundred
solutions and for every clue "1", the longest pause of the page's thread meanwhile, what the
page transfers (gzipped), and for 99 x 99 with every clue "1" (a count that does not end) how
soon the solutions show and the memory taken. Needs the page built (scripts/web --build-only).
Run:
    /usr/bin/python3 bench/web_figures.py"""

import gzip
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
import page_support  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

WORKED = (page_support.SOURCE_DIR / "examples" / "worked.txt").read_text().splitlines()
PUZZLES = {
    "worked puzzle (1 solution)": WORKED,
    "563 solutions": [*["3"] * 5, *["1 1"] * 5, *["3"] * 5, *["1 1"] * 5],
    'every clue "1" (3,628,800; 10,000 listed)': ["1"] * 20,
}
RUNS = 7

# Fills the boxes and presses GO as soon as the page is ready (its scripts run before this event).
FILL_AND_GO = """
document.addEventListener('DOMContentLoaded', () => {
  %s.forEach((text, i) => { document.getElementById('Edit' + (i + 1)).value = text; });
  document.getElementById('Button1').click();
});"""

# The longest gap between ticks of a 5 ms timer on the page's thread: how long the page could
# not have answered a click or a key.
WATCH_PAUSES = """
window.longestPause = 0;
let last = performance.now();
clearInterval(window.pauseWatch);
window.pauseWatch = setInterval(() => {
  const now = performance.now();
  window.longestPause = Math.max(window.longestPause, now - last);
  last = now;
}, 5);"""


def page_load_to_listing(site, driver):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                           {"source": FILL_AND_GO % repr(WORKED)})
    times = []
    for _ in range(RUNS):
        driver.get(site.address)
        times.append(wait_for_listing(driver))
    return times


def wait_for_listing(driver):
    """When the listing was drawn, in ms since the page began to load."""
    WebDriverWait(driver, 60).until(
        lambda d: d.execute_script("return window.nonolistTimings !== undefined"))
    return driver.execute_script("return window.nonolistTimings.listingShown")


def go_to_listing(driver, texts):
    times, pauses = [], []
    for _ in range(RUNS):
        driver.execute_script(
            "arguments[0].forEach((text, i) => {"
            "  document.getElementById('Edit' + (i + 1)).value = text; });"
            "window.nonolistTimings = undefined;" + WATCH_PAUSES, texts)
        driver.execute_script("document.getElementById('Button1').click()")
        wait_for_listing(driver)
        times.append(driver.execute_script("return window.nonolistTimings.goToListing"))
        pauses.append(driver.execute_script("return window.longestPause"))
    return times, pauses


def counting_on(site, driver):
    """99 x 99, every clue "1": the first solutions drawn and the 10,000 listed while the count
    goes on (ms after solving starts), the page thread's longest pause meanwhile, and once they
    are listed the core's memory, the listing's (its solutions a bit a cell) and the rest of the
    page's JavaScript heap."""
    side = 99
    content = "\n".join([f"width {side}", f"height {side}", "rows", *["1"] * side, "columns",
                          *["1"] * side]) + "\n"
    rows = []
    for _ in range(3):
        page = page_support.Page(driver, site.address)
        page.paste(content)
        driver.execute_script(WATCH_PAUSES)
        page.element("SolvePuzzle").click()
        WebDriverWait(driver, 300).until(lambda d: (page.run_info() or {}).get("counting"))
        info = page.run_info()
        rows.append((info["firstListed"], info["counting"],
                     driver.execute_script("return window.longestPause"), info["coreMemory"],
                     driver.execute_script("return listing.bits.byteLength"),
                     driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"]))
        page.element("Stop").click()
    return rows


def describe(times):
    return (f"median {statistics.median(times):6.1f} ms, best {min(times):6.1f}, "
            f"worst {max(times):6.1f}")


def main():
    print("Transfer (gzip -9):")
    total = 0
    for path in sorted(page_support.SITE_DIR.iterdir()):
        size = len(gzip.compress(path.read_bytes(), 9))
        total += size
        print(f"  {path.name:22} {path.stat().st_size:8,} bytes, {size:7,} gzipped")
    print(f"  {'total':22} {'':8}        {total:7,} gzipped ({total / 1024:.1f} KiB)")

    site = page_support.Site()
    driver = page_support.start_browser()
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        print(f"\nPage load to the worked puzzle's listing, cache off ({RUNS} loads):")
        print("  " + describe(page_load_to_listing(site, driver)))

        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ""})
        print(f"\nGO to the listing drawn, and the page thread's longest pause ({RUNS} runs):")
        for name, texts in PUZZLES.items():
            page_support.Page(driver, site.address)
            times, pauses = go_to_listing(driver, texts)
            print(f"  {name}\n    GO to listing: {describe(times)}\n"
                  f"    longest pause: {describe(pauses)}")

        print('\n99 x 99, every clue "1" (99! solutions; 10,000 listed while the count goes on):')
        for first, listed, pause, core, kept, heap in counting_on(site, driver):
            print(f"  first drawn {first:5.0f} ms, 10,000 listed {listed:5.0f} ms, longest pause "
                  f"{pause:4.0f} ms; memory: core {core / 2 ** 20:3.0f} MiB, listing "
                  f"{kept / 2 ** 20:4.1f} MiB, rest of the page {heap / 2 ** 20:4.1f} MiB")
    finally:
        driver.quit()
        site.close()


if __name__ == "__main__":
    main()
