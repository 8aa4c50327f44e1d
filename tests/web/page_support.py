"""What the page tests and the page's figures share: the built page served on 127.0.0.1, Debian's
chromium driven headless through chromium-driver, and nonolist-cli's answer for the same input."""

import os
import pathlib
import subprocess
import sys
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
WEB_BUILD_DIR = pathlib.Path(os.environ.get("NONOLIST_WEB_BUILD_DIR", SOURCE_DIR / "build-web"))
SITE_DIR = WEB_BUILD_DIR / "site"
SCREENSHOT_DIR = WEB_BUILD_DIR / "screenshots"
CLI = pathlib.Path(os.environ.get("NONOLIST_CLI",
                                  SOURCE_DIR / os.environ.get("NONOLIST_BUILD_DIR", "build") /
                                  "nonolist-cli"))
LISTED_LIMIT = 10000  # the page's bound, as the window's


class Site:
    """The built page, served by web/serve.py on a free port for as long as the object lives."""

    def __init__(self):
        self.server = subprocess.Popen(
            [sys.executable, str(SOURCE_DIR / "web" / "serve.py"), str(SITE_DIR), "--port", "0"],
            stdout=subprocess.PIPE, text=True)
        self.address = self.server.stdout.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--window-size=1000,900", "--lang=zh-CN"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class ChinesePage:
    """Within it, pages load with navigator.language 'zh-CN' (headless chromium gives 'en-US'
    whatever --lang says), so that the page speaks Chinese."""

    def __init__(self, driver):
        self.driver = driver
        self.added = None

    def __enter__(self):
        self.added = self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {"source": "Object.defineProperty(navigator, 'language', {get: () => 'zh-CN'})"})

    def __exit__(self, *exception):
        self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", self.added)


class PageTestCase(unittest.TestCase):
    """One served site and one browser for a test class, a fresh page for each test."""

    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        cls.driver = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.close()

    def setUp(self):
        self.page = Page(self.driver, self.site.address)


class Page:
    """The page in the browser, used as a person uses it: typing, clicking, reading, scrolling."""

    def __init__(self, driver, address):
        self.driver = driver
        # A fresh page: nothing kept from the last one (its drawing, in localStorage).
        if driver.current_url.startswith(address):
            driver.execute_script("localStorage.clear()")
        driver.get(address)
        self.wait = WebDriverWait(driver, 60, poll_frequency=0.02)
        self.wait.until(lambda d: d.find_elements(By.ID, "Edit20"))

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def set_size(self, width, height):
        for box_id, value in (("Width", width), ("Height", height)):
            # What was there selected and typed over; leaving the box applies it.
            self.element(box_id).send_keys(Keys.CONTROL, "a", Keys.NULL, str(value), Keys.TAB)

    def type_clues(self, texts):
        """Types each text into its box, Edit1 first, after clearing what the box held."""
        for number, text in enumerate(texts, start=1):
            box = self.element(f"Edit{number}")
            box.clear()
            if text:
                box.send_keys(text)

    def after_run(self, start):
        """Starts a run with start() and waits until its listing is drawn."""
        before = self.driver.execute_script("return window.nonolistTimings?.listingShown ?? 0")
        start()
        self.wait.until(lambda d: d.execute_script(
            "return (window.nonolistTimings?.listingShown ?? 0) !== arguments[0]", before))

    def click_go(self):
        self.after_run(lambda: self.element("Button1").click())

    def paste(self, text):
        if not self.element("PuzzleFile").get_property("open"):
            self.element("PuzzleFile").find_element(By.TAG_NAME, "summary").click()
        area = self.element("PuzzleText")
        area.clear()
        # Pasted rather than typed: send_keys would take each line end for an Enter press.
        self.driver.execute_script("arguments[0].value = arguments[1]", area, text)

    def solve_pasted(self, text):
        self.paste(text)
        self.after_run(lambda: self.element("SolvePuzzle").click())

    def run_info(self):
        """What the page tells of the run in progress or last run: when the first solutions were
        listed (ms after GO), how many solutions at least while counting, the core's memory."""
        return self.driver.execute_script("return window.nonolistRun")

    def status(self):
        return self.element("Status").text

    def choose_view(self, mode):
        self.driver.execute_script(
            "const view = document.getElementById('View'); view.value = arguments[0];"
            "view.dispatchEvent(new Event('change'))", mode)

    def drawn_lines(self):
        """The listing lines the box has drawn now, by their number in the listing."""
        return dict(self.driver.execute_script(
            "return [...document.querySelectorAll('#Memo1 [data-line]')]"
            ".map((line) => [Number(line.dataset.line), line.textContent])"))

    def scroll_to(self, y):
        self.driver.execute_script("document.getElementById('Memo1').scrollTop = arguments[0]", y)
        # Drawing follows the scroll on the next frame.
        self.driver.execute_script("return new Promise((done) => requestAnimationFrame(() => "
                                   "requestAnimationFrame(done)))")

    def read_listing(self):
        """Every line of the listing, read screen by screen as the box draws them."""
        memo = self.element("Memo1")
        height = self.driver.execute_script("return arguments[0].scrollHeight", memo)
        page = self.driver.execute_script("return arguments[0].clientHeight", memo)
        lines = {}
        y = 0
        while True:
            self.scroll_to(y)
            lines.update(self.drawn_lines())
            if y + page >= height:
                break
            y += page
        assert sorted(lines) == list(range(len(lines))), "the box skipped lines while scrolling"
        return [lines[k] for k in range(len(lines))]

    def saved_file(self, button_id):
        """Clicks a button that saves a file and gives the file's name and text."""
        self.driver.execute_script("window.nonolistDownload = null")
        self.element(button_id).click()
        self.wait.until(lambda d: d.execute_script("return window.nonolistDownload"))
        return self.driver.execute_async_script(
            "const done = arguments[0]; const {name, blob} = window.nonolistDownload;"
            "blob.text().then((text) => done([name, text]))")

    def listing_text(self):
        """The whole listing as its text (what Copy listing copies)."""
        return self.driver.execute_script("return document.getElementById('Memo1').value")

    # ---- Drawing mode ----

    def start_drawing(self):
        if not self.element("DrawMode").is_selected():
            self.element("DrawMode").click()

    def cell_offsets(self, *cells):
        """The middles of cells (r, c) of the drawing grid, from the middle of its canvas (where
        the browser's pointer actions count from), as the grid lies now."""
        return self.driver.execute_script("""
            const canvas = document.getElementById('DrawingGrid');
            const [left, top, cell] = ['left', 'top', 'cell'].map((k) => Number(canvas.dataset[k]));
            const rect = canvas.getBoundingClientRect();
            return arguments[0].map(([r, c]) => [Math.round(left + (c + 0.5) * cell - rect.width / 2),
                                                 Math.round(top + (r + 0.5) * cell - rect.height / 2)]);
            """, [list(cell) for cell in cells])

    def drag(self, start, end):
        """Presses the pointer on cell start (r, c) of the drawing grid and lets go on cell end:
        a click when they are the same. The pointer moves in a few steps of its own (50 ms)."""
        canvas = self.element("DrawingGrid")
        (start_x, start_y), (end_x, end_y) = self.cell_offsets(start, end)
        actions = ActionChains(self.driver, duration=50)
        actions.move_to_element_with_offset(canvas, start_x, start_y).click_and_hold()
        actions.move_to_element_with_offset(canvas, end_x, end_y).release()
        actions.perform()

    def draw(self, design):
        """Draws a design (rows of '#' for a cell drawn, '.' for any other) on a blank grid,
        each run of a row in one drag from its first cell to its last."""
        for r, row in enumerate(design):
            c = 0
            while c < len(row):
                if row[c] == "#":
                    end = c
                    while end + 1 < len(row) and row[end + 1] == "#":
                        end += 1
                    self.drag((r, c), (r, end))
                    c = end
                c += 1

    def drawing_state(self):
        """'changed' (a check to come), 'checking', 'checked', 'stopped' or 'failed'."""
        return self.element("Drawing").get_attribute("data-state")

    def wait_for_drawing(self, *states):
        self.wait.until(lambda d: self.drawing_state() in states)

    def drawing_verdict(self):
        return self.element("DrawingVerdict").text

    def read_picture(self, selector, width, height, left=None, top=None, cell=None):
        """The cells of a picture on a canvas, read from its pixels, a row a string: '#' a run
        cell (black), '.' a gap (white), '@' a run cell and '?' a gap that differ between
        solutions (dark and light orange). The grid starts at (left, top) in CSS pixels, cell
        pixels a side (by default where the canvas's data-left, data-top and data-cell say)."""
        return self.driver.execute_script("""
            const [selector, width, height, givenLeft, givenTop, given] = arguments;
            const canvas = document.querySelector(selector);
            const ratio = canvas.width / parseFloat(canvas.style.width);
            const left = givenLeft ?? Number(canvas.dataset.left);
            const top = givenTop ?? Number(canvas.dataset.top);
            const cell = given ?? Number(canvas.dataset.cell);
            const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
            const colours = {'#': [0, 0, 0], '.': [255, 255, 255], '@': [179, 77, 0],
                             '?': [255, 200, 128]};
            const rows = [];
            for (let r = 0; r < height; ++r) {
              let row = '';
              for (let c = 0; c < width; ++c) {
                // Off the '?' mark, drawn in the cell's lower right.
                const x = Math.floor((left + (c + 0.3) * cell) * ratio);
                const y = Math.floor((top + (r + 0.3) * cell) * ratio);
                const at = (y * canvas.width + x) * 4;
                const distance = ([red, green, blue]) => (pixels.data[at] - red) ** 2 +
                    (pixels.data[at + 1] - green) ** 2 + (pixels.data[at + 2] - blue) ** 2;
                row += Object.keys(colours).reduce((best, key) =>
                    distance(colours[key]) < distance(colours[best]) ? key : best);
              }
              rows.push(row);
            }
            return rows;""", selector, width, height, left, top, cell)

    def ruler(self, selector, width, height, before=True):
        """The columns and the rows (from 1) whose number a picture shows beside its grid: the
        cells that ink lies beside, above the grid and left of it (before) or below it and right
        of it, as the canvas's data-left, data-top and data-cell place the grid."""
        return self.driver.execute_script("""
            const [selector, width, height, before] = arguments;
            const canvas = document.querySelector(selector);
            const ratio = canvas.width / parseFloat(canvas.style.width);
            const [left, top, cell] = ['left', 'top', 'cell'].map((k) => Number(canvas.dataset[k]));
            const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
            const inked = (x, y) => {
              const at = (Math.floor(y * ratio) * canvas.width + Math.floor(x * ratio)) * 4;
              return pixels.data[at + 3] > 0 && pixels.data[at] < 200;
            };
            const columns = new Set();
            const rows = new Set();
            const across = before ? [0, top] : [top + height * cell + 2, canvas.height / ratio];
            const down = before ? [0, left] : [left + width * cell + 2, canvas.width / ratio];
            for (let x = left; x < left + width * cell; x += 0.5) {
              for (let y = across[0]; y < across[1]; y += 0.5) {
                if (inked(x, y)) columns.add(Math.floor((x - left) / cell) + 1);
              }
            }
            for (let y = top; y < top + height * cell; y += 0.5) {
              for (let x = down[0]; x < down[1]; x += 0.5) {
                if (inked(x, y)) rows.add(Math.floor((y - top) / cell) + 1);
              }
            }
            return [[...columns].sort((a, b) => a - b), [...rows].sort((a, b) => a - b)];
            """, selector, width, height, before)

    def read_drawing(self):
        """The drawing grid as shown (read_picture's symbols)."""
        canvas = self.element("DrawingGrid")
        width = int(self.element("Width").get_attribute("value"))
        height = int(self.element("Height").get_attribute("value"))
        left, top, cell = (float(canvas.get_attribute(f"data-{key}"))
                           for key in ("left", "top", "cell"))
        return self.read_picture("#DrawingGrid", width, height, left, top, cell)

    def screenshot(self, name):
        SCREENSHOT_DIR.mkdir(parents=True, exist_ok=True)
        path = SCREENSHOT_DIR / name
        self.driver.save_screenshot(str(path))
        return path


def cli_answer(content, listed_lines=None, name=None):
    """What the page must show for a puzzle file's content (text or bytes): nonolist-cli's
    listing (its first listed_lines lines only, when given), or the message it reports without
    the program's name: for a file called name as "name:LINE: message", and for the boxes (no
    name) the message alone, as the window shows it."""
    # The page passes no language to its core, which then words its messages in English: so
    # does nonolist-cli under a locale that is not Chinese.
    english = {**os.environ, "LC_ALL": "C.UTF-8"}
    with subprocess.Popen([str(CLI), "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=english) as process:
        process.stdin.write(content.encode() if isinstance(content, str) else content)
        process.stdin.close()
        lines = []
        for raw in process.stdout:
            lines.append(raw.decode().rstrip("\n"))
            if listed_lines is not None and len(lines) == listed_lines:
                process.kill()  # the rest is not needed
                return lines
        error = process.stderr.read().decode()
        status = process.wait()
    if status == 2:
        message = error.rstrip("\n").removeprefix(f"{CLI.name}: standard input")
        return [message.split(": ", 1)[1] if name is None else name + message]
    assert status == 0, error
    return lines


def cli_count(content):
    """The number of solutions, or None when the input is refused."""
    result = subprocess.run([str(CLI), "--count", "-"], input=content.encode(), capture_output=True)
    return int(result.stdout) if result.returncode == 0 else None


def bounded_listing(content, height=10):
    """The listing the page shows: the first LISTED_LIMIT solutions, then the line that says how
    many were left out and the closing line, when there are more."""
    total = cli_count(content)
    if total is None or total <= LISTED_LIMIT:
        return cli_answer(content)
    lines = cli_answer(content, LISTED_LIMIT * (height + 1))
    return lines + [f"另有{total - LISTED_LIMIT}种方案未列出", f"注意，本次共有{total}种方案"]


def cli_solutions(content):
    """Every solution nonolist-cli lists for a puzzle file's content, each as rows of '#' (a run
    cell) and '.'."""
    lines = subprocess.run([str(CLI), "--format", "grid", "-"], input=content.encode(),
                           capture_output=True, check=True).stdout.decode().splitlines()
    solutions = []
    for line in lines:
        if line.startswith("Solution "):
            solutions.append([])
        elif line and line[0] in "#.":
            solutions[-1].append(line)
    return solutions


def differing_picture(solutions):
    """The picture of the cells the solutions agree on ('#' or '.') and, as '?', those where
    some solution has a run and another a gap."""
    return ["".join(cells[0] if len(set(cells)) == 1 else "?" for cells in zip(*rows))
            for rows in zip(*solutions)]
