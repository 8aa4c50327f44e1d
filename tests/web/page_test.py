"""The web page in a real browser (Debian's chromium, headless): clues typed into the boxes, GO
clicked, the listing read from the box as it scrolls, and each compared with what nonolist-cli
gives for the same input. Needs the page built (scripts/web --build-only) and the command line
built (scripts/build). Writes screenshots to build-web/screenshots/."""

import os
import pathlib
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_support
from page_support import Page, bounded_listing, cli_answer

EXAMPLES = page_support.SOURCE_DIR / "examples"


def read_lines(path):
    return pathlib.Path(path).read_text().splitlines()


def clues_of(picture):
    """The clues of a picture drawn as rows of '#' (run cell) and '.' (any other cell): the rows
    top to bottom, then the columns left to right, each as its runs separated by spaces."""
    def runs(cells):
        return " ".join(str(len(run)) for run in "".join(cells).split(".") if run) or "0"
    return [runs(row) for row in picture] + [runs(column) for column in zip(*picture)]


# A full-width digit (as an input method's full-width mode types it) is the digit it shows.
FULL_WIDTH_DIGITS = str.maketrans("０１２３４５６７８９", "0123456789")
TO_FULL_WIDTH = str.maketrans("0123456789", "０１２３４５６７８９")


def full_width(text, separator):
    """A clue typed in full-width mode: full-width digits, numbers apart by a full-width
    separator (the comma, the ideographic space or comma)."""
    return separator.join(text.split()).translate(TO_FULL_WIDTH)


def twenty_lines(texts):
    return "\n".join(texts) + "\n"


def non_text(width, height, texts):
    """The .non text the page sends for boxes of another size than 10 x 10 (digit groups joined
    by commas, "0" for a box without any)."""
    def clue(text):
        text = text.translate(FULL_WIDTH_DIGITS)
        return ",".join("".join(c if c in "0123456789" else " " for c in text).split()) or "0"
    return "\n".join([f"width {width}", f"height {height}", "rows",
                      *[clue(t) for t in texts[:height]], "columns",
                      *[clue(t) for t in texts[height:]]]) + "\n"


# Ten-by-ten puzzles typed into the twenty boxes, rows 1..10 then columns 1..10.
TEN_BY_TEN = {
    "worked": read_lines(EXAMPLES / "worked.txt"),
    "empty": [""] * 20,
    "refused_row3_too_long": ["1", "2", "5 5", *["0"] * 17],
    "refused_column4_six_numbers": [*["0"] * 13, "1 1 1 1 1 1", *["0"] * 6],
    "two_solutions_with_closing_line": ["1", "1", *["0"] * 8, "1", "1", *["0"] * 8],
    "free_text_clues": ["3,1-2", "第 2", *["0"] * 18],
    "563_solutions": [*["3"] * 5, *["1 1"] * 5, *["3"] * 5, *["1 1"] * 5],
    "every_clue_1_bounded": ["1"] * 20,
}

# Another size: a 12 x 4 picture, its clues typed into the grown form.
OTHER_SIZE = [
    "##..#.###..#",
    "#...#...#.##",
    "##.###.##..#",
    ".#...#..#.##",
]


class PageTest(page_support.PageTestCase):

    def check_ten_by_ten(self, texts):
        expected = bounded_listing(twenty_lines(texts))
        self.page.type_clues(texts)
        self.page.click_go()
        if len(expected) > 2000:  # too long to scroll through: the first and last screens
            self.assertEqual(self.page.listing_text(), "\n".join(expected))
            self.assertEqual(self.page.drawn_lines()[0], expected[0])
            self.page.scroll_to(10 ** 9)
            drawn = self.page.drawn_lines()
            self.assertEqual(drawn[len(expected) - 1], expected[-1])
            self.assertEqual(drawn[len(expected) - 2], expected[-2])
        else:
            self.assertEqual(self.page.read_listing(), expected)
            self.assertEqual(self.page.listing_text(), "\n".join(expected))

    def test_a_box_holding_a_size_line_is_a_clue(self):
        # Twenty clue lines would be taken for a .non file; the boxes are read as the window does.
        texts = ["rows 10", *["0"] * 9, *["1"] * 10]
        self.page.type_clues(texts)
        self.page.click_go()
        listing = self.page.read_listing()
        self.assertEqual(listing, cli_answer(non_text(10, 10, texts)))
        self.assertEqual(listing[:2], ["找到方案1", "空" * 10])

    def test_boxes_are_placed_as_in_the_window(self):
        cases = {"Edit1": (8, 179, 73, 21), "Edit10": (8, 512, 73, 21),
                 "Edit11": (104, 8, 65, 25), "Edit20": (383, 136, 65, 25),
                 "Button1": (8, 72, 89, 49), "Memo1": (96, 168, 321, 377)}
        origin = self.page.element("Form1").rect
        for element_id, (x, y, width, height) in cases.items():
            with self.subTest(element_id):
                rect = self.page.element(element_id).rect
                self.assertEqual((rect["x"] - origin["x"], rect["y"] - origin["y"],
                                  rect["width"], rect["height"]), (x, y, width, height))
        self.assertEqual(self.page.element("Button1").text, "GO")
        self.assertEqual(self.page.element("Edit7").get_attribute("value"), "0")

    def test_worked_puzzle_screenshot_and_pictures(self):
        self.page.type_clues(TEN_BY_TEN["worked"])
        self.page.click_go()
        self.page.screenshot("worked.png")
        expected = cli_answer(twenty_lines(TEN_BY_TEN["worked"]))
        self.page.choose_view("both")
        self.page.screenshot("worked-pictures.png")
        # Each cell of the picture: black for a run cell (空), white for any other (雷).
        cells = self.page.read_picture("#Memo1 canvas", 10, 10)
        # Numbered every five rows and columns, above the picture and left of it.
        self.assertEqual(self.page.ruler("#Memo1 canvas", 10, 10), [[5, 10], [5, 10]])
        self.assertEqual([row.replace("#", "空").replace(".", "雷") for row in cells],
                         expected[1:11])
        self.assertEqual(self.page.listing_text(), "\n".join(expected))
        # Save listing writes the same text to a file; a clipboard that refuses is said.
        self.assertEqual(self.page.saved_file("SaveListing"), ["listing.txt", "\n".join(expected)])
        self.driver.execute_script(
            "navigator.clipboard.writeText = () => Promise.reject(new Error('Write permission denied.'))")
        self.page.element("Copy").click()
        self.page.wait.until(lambda d: "did not copy" in self.page.status())
        self.assertEqual(self.page.status(), "The browser did not copy the listing (Write permission "
                                             "denied.): Save listing writes it to a file.")

    def test_other_size_as_the_command_line_reads_it(self):
        width, height = len(OTHER_SIZE[0]), len(OTHER_SIZE)
        texts = clues_of(OTHER_SIZE)
        self.page.set_size(width, height)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#Form1 input")),
                         width + height)
        self.page.type_clues(texts)
        self.page.click_go()
        self.page.screenshot("other-size.png")
        self.assertEqual(self.page.read_listing(), cli_answer(non_text(width, height, texts)))

        # The same clues typed in full-width mode give the same listing.
        self.page.type_clues([full_width(t, "，　、"[i % 3]) for i, t in enumerate(texts)])
        self.page.click_go()
        self.assertEqual(self.page.read_listing(), cli_answer(non_text(width, height, texts)))

    def test_pasted_non_file(self):
        content = (EXAMPLES / "worked.non").read_text()
        self.page.solve_pasted(content)
        self.assertEqual(self.page.read_listing(), cli_answer(content))
        self.assertEqual(self.page.element("Edit1").get_attribute("value"), "1,2,1")

    def test_opened_files(self):
        # Read as nonolist-cli reads them, byte for byte: the same listing, or the same message
        # with the file's name and line; the boxes then hold the puzzle read.
        worked = (EXAMPLES / "worked.non").read_bytes()
        cases = {"worked.non": worked,
                 "refused_row3.non":
                     (page_support.SOURCE_DIR / "tests/data/refused_row3.non").read_bytes(),
                 "twos_120_solutions.txt": (page_support.SOURCE_DIR /
                                            "fuzz/corpus/clue_boxes/twos_120_solutions.txt")
                                           .read_bytes(),
                 "picture.txt": (EXAMPLES / "worked-picture.txt").read_bytes(),
                 "nul_byte.non": worked[:40] + b"\0" + worked[40:],
                 "utf16.txt": (EXAMPLES / "worked.txt").read_text().encode("utf-16"),
                 "over_the_limit.non":
                     worked + (b"comment " + b"." * 70 + b"\n") * (8 * 2 ** 20 // 79 + 1),
                 # A million blank lines once took the tab 21 s and 4.3 GB in the paste box.
                 "many_lines.non": worked + b"\n" * 2 ** 20,
                 "worked-raw.pbm": (EXAMPLES / "worked-raw.pbm").read_bytes()}
        # Files the paste box does not show: too long, or not text.
        not_shown = {"over_the_limit.non", "many_lines.non", "worked-raw.pbm", "nul_byte.non",
                     "utf16.txt"}
        self.page.paste("")  # opens the panel
        with tempfile.TemporaryDirectory() as folder:
            for name, content in cases.items():
                with self.subTest(name):
                    path = pathlib.Path(folder) / name
                    path.write_bytes(content)
                    started = time.monotonic()
                    self.page.after_run(lambda: self.page.element("OpenFile").send_keys(str(path)))
                    self.assertLess(time.monotonic() - started, 10)
                    expected = cli_answer(content, name=name)
                    self.assertEqual(self.page.read_listing(), expected)
                    pasted = self.page.element("PuzzleText").get_property("value")
                    self.assertEqual(pasted, "" if name in not_shown else content.decode())
                    self.assertEqual(self.page.element("OpenedNote").text != "", name in not_shown)
                    # Solve this puzzle solves the file's own bytes again, not a text copy.
                    if name in ("worked-raw.pbm", "many_lines.non", "picture.txt"):
                        self.page.after_run(lambda: self.page.element("SolvePuzzle").click())
                        self.assertEqual(self.page.read_listing(), expected)
                    if name in ("worked.non", "picture.txt"):
                        self.assertEqual(self.page.element("Width").get_attribute("value"), "10")
                        self.assertEqual(self.page.element("Edit1").get_attribute("value"),
                                         "1,2,1")

    def test_pasted_puzzles_are_named_in_messages(self):
        cases = {"refused_clue": (page_support.SOURCE_DIR / "tests/data/refused_row3.non")
                                 .read_text(),
                 "too_few_lines": "1\n2\n"}
        for name, content in cases.items():
            with self.subTest(name):
                self.page.solve_pasted(content)
                self.assertEqual(self.page.read_listing(),
                                 cli_answer(content, name="pasted text"))
                self.assertEqual(self.page.status(), "Not solved: the listing box says why.")

    def test_a_puzzle_larger_than_the_boxes_is_refused_with_a_word(self):
        # The boxes go to 99 x 99: a larger puzzle is refused, and the boxes keep what they held.
        cases = {"wide": (100, 1), "tall": (2, 120)}
        for name, (width, height) in cases.items():
            with self.subTest(name):
                self.page.solve_pasted(non_text(width, height, ["1"] + ["0"] * (width + height - 1)))
                self.assertEqual(self.page.read_listing(), [
                    f"pasted text: the page takes puzzles up to 99 x 99, and this one is "
                    f"{width} x {height}; nonolist-cli solves it"])
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#Form1 input")),
                                 20)

    def test_size_boxes_say_when_they_keep_within_bounds(self):
        cases = {"too_wide": ("Width", "150", "99", "The page takes 1 to 99 columns: 150 is 99."),
                 "no_rows": ("Height", "0", "1", "The page takes 1 to 99 rows: 0 is 1."),
                 "a_fraction": ("Width", "12.5", "13",
                                "The page takes 1 to 99 columns: 12.5 is 13."),
                 "within_bounds": ("Height", "12", "12", "")}
        for name, (box_id, typed, side, word) in cases.items():
            with self.subTest(name):
                self.driver.execute_script("document.getElementById('Status').textContent = ''")
                self.page.element(box_id).send_keys(Keys.CONTROL, "a", Keys.NULL, typed, Keys.TAB)
                self.assertEqual(self.page.element(box_id).get_attribute("value"), side)
                self.assertEqual(self.page.status(), word)
        # Both boxes out of range: the word names both.
        self.page.set_size(150, 0)
        self.assertEqual(self.page.status(), "The page takes 1 to 99 columns: 150 is 99. "
                                             "The page takes 1 to 99 rows: 0 is 1.")

    def test_listing_lines_fit_the_box_at_ten_by_ten(self):
        # Grid lines whole, and the lines after them wrapped within the box: nothing is cut and
        # nothing needs sideways scrolling, at the top of the listing or at its end.
        cases = {"worked": TEN_BY_TEN["worked"],
                 "closing_and_left_out_lines": TEN_BY_TEN["every_clue_1_bounded"],
                 "refused_clue_message": TEN_BY_TEN["refused_column4_six_numbers"]}
        for name, texts in cases.items():
            with self.subTest(name):
                self.page.type_clues(texts)
                self.page.click_go()
                for y in (0, 10 ** 9):
                    self.page.scroll_to(y)
                    self.assertEqual(self.driver.execute_script(
                        "const memo = document.getElementById('Memo1');"
                        "return memo.scrollWidth - memo.clientWidth"), 0)

    def test_column_boxes_carry_their_numbers(self):
        # Past the window's ten columns the diagonal groups interleave: each box shows its
        # column's number beside it, nearer to it than to any other box.
        cases = {"ten_by_ten_as_the_window": (10, 10), "eleven_columns": (11, 4),
                 "25_by_25": (25, 25), "99_columns": (99, 2)}
        for name, (width, height) in cases.items():
            with self.subTest(name):
                self.page.set_size(width, height)
                boxes, labels = self.driver.execute_script("""
                    const centre = (rect) => [rect.left, rect.right, (rect.top + rect.bottom) / 2];
                    const boxes = [...document.querySelectorAll('#Form1 input')].slice(arguments[0])
                        .map((box) => centre(box.getBoundingClientRect()));
                    const labels = [...document.querySelectorAll('#Form1 .column-number')]
                        .map((label) => [label.textContent,
                                         ...centre(label.getBoundingClientRect())]);
                    return [boxes, labels];""", height)
                if width <= 10:
                    self.assertEqual(labels, [])
                    continue
                self.assertEqual(sorted(int(text) for text, *_ in labels),
                                 list(range(1, width + 1)))
                for text, left, _, middle in labels:
                    nearest = min(range(width), key=lambda c: (boxes[c][1] - left) ** 2 +
                                  (boxes[c][2] - middle) ** 2)
                    self.assertEqual(nearest + 1, int(text))
                    self.assertLess(abs(boxes[nearest][1] - left), 8)

    def test_a_count_that_goes_on_shows_the_listing_first(self):
        # 99 x 99, every clue "1": 99! solutions, whose count does not end. The first 10,000
        # are listed while it goes on, the status says how many there are at least, and the
        # memory stays small: the page keeps the solutions a bit a cell, not as 300 MB of text.
        side = 99
        content = "\n".join([f"width {side}", f"height {side}", "rows", *["1"] * side,
                              "columns", *["1"] * side]) + "\n"
        self.page.paste(content)
        self.page.element("SolvePuzzle").click()
        self.page.wait.until(lambda d: (self.page.run_info() or {}).get("atLeast"))
        self.assertRegex(self.page.status(),
                         r"^10000 solutions listed; counting: at least \d+ solutions so far")
        self.assertGreater(int(self.page.run_info()["atLeast"]), page_support.LISTED_LIMIT)
        drawn = self.page.drawn_lines()
        first = cli_answer(content, 2 * (side + 1))
        self.assertEqual([drawn.get(k) for k in range(len(first))], first)
        self.page.scroll_to(10 ** 9)
        drawn = self.page.drawn_lines()
        self.assertEqual(max(drawn), page_support.LISTED_LIMIT * (side + 1) - 1)
        self.assertEqual(drawn[(page_support.LISTED_LIMIT - 1) * (side + 1)], "找到方案10000")
        self.assertLess(self.page.run_info()["coreMemory"], 128 << 20)
        self.assertLess(self.driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"],
                        64 << 20)
        # Stop ends the count and keeps the listing, without a closing line.
        self.page.element("Stop").click()
        self.assertRegex(self.page.status(),
                         r"^Stopped: 10000 solutions listed, at least \d+ in all\.$")
        self.assertEqual(max(self.page.drawn_lines()),
                         page_support.LISTED_LIMIT * (side + 1) - 1)
        # Copy listing would build 300 million characters: it says so and points to Save.
        started = time.monotonic()
        self.page.element("Copy").click()
        self.assertRegex(self.page.status(), r"^The listing is too long to copy \(.* characters\): "
                                             r"Save listing writes it to a file\.$")
        self.assertLess(time.monotonic() - started, 2)

    def test_a_go_while_the_solver_loads_is_answered(self):
        # A GO as the page loads, and another soon after: the second ends the worker that was
        # still loading the core and starts a fresh one, whose load Chromium may then fail; the
        # run must still be answered. Each delay is tried a few times (the fault came and went).
        script = """document.addEventListener('DOMContentLoaded', () => {
            const go = document.getElementById('Button1');
            go.click();
            setTimeout(() => {
              go.click();
              window.secondGo = performance.now();
            }, %d);
          });"""
        expected = cli_answer(twenty_lines(["0"] * 20))
        for delay in (60, 100, 150):
            added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                {"source": script % delay})
            try:
                for attempt in range(4):
                    with self.subTest(delay=delay, attempt=attempt):
                        self.driver.get(self.site.address)
                        # The first GO may be answered before the second: wait for the second.
                        self.page.wait.until(lambda d: d.execute_script(
                            "return (window.nonolistTimings?.listingShown ?? 0) > "
                            "(window.secondGo ?? Infinity) || "
                            "document.getElementById('Status').textContent.includes('failed')"))
                        self.assertEqual(self.page.listing_text(), "\n".join(expected))
                        self.assertNotIn("failed", self.page.status())
            finally:
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", added)

    def test_a_new_go_replaces_a_running_search(self):
        self.page.type_clues(TEN_BY_TEN["every_clue_1_bounded"])
        self.page.element("Button1").click()
        self.page.type_clues(TEN_BY_TEN["two_solutions_with_closing_line"])
        self.page.click_go()
        self.assertEqual(self.page.read_listing(),
                         cli_answer(twenty_lines(TEN_BY_TEN["two_solutions_with_closing_line"])))

    def test_the_page_speaks_the_browsers_language(self):
        # navigator.language zh*: the page's own texts in Chinese, the listing's words as ever.
        with page_support.ChinesePage(self.driver):
            self.page = Page(self.driver, self.site.address)
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"),
                         "zh-CN")
        self.assertEqual(self.page.element("Copy").text, "复制列表")
        self.page.type_clues(TEN_BY_TEN["worked"])
        self.page.click_go()
        self.assertRegex(self.page.status(), r"^列出 1 种方案，用时 \d+ 毫秒$")
        self.assertEqual(self.page.listing_text(),
                         "\n".join(cli_answer(twenty_lines(TEN_BY_TEN["worked"]))))
        self.page.element("DrawMode").click()
        self.page.wait_for_drawing("checked")
        self.assertRegex(self.page.drawing_verdict(), r"^唯一：这些提示只允许这幅图；难度：(行逻辑|试探|搜索)$")
        # The core's messages too, as nonolist-cli words them under a Chinese locale.
        content = "1\n2\n"
        self.page.solve_pasted(content)
        expected = subprocess.run([str(page_support.CLI), "-"], input=content, text=True,
                                  capture_output=True, env={**os.environ, "LANG": "zh_CN.UTF-8",
                                                            "LC_ALL": "", "LC_MESSAGES": ""})
        message = expected.stderr.strip().split(": ", 1)[1].replace("standard input", "粘贴的文本", 1)
        self.assertEqual(self.page.read_listing(), [message])
        self.assertNotEqual(message, cli_answer(content, name="pasted text")[0])

    def test_worked_puzzle_typed_in_full_width(self):
        texts = read_lines(page_support.SOURCE_DIR / "tests" / "data" / "worked_full_width.txt")
        self.page.type_clues(texts)
        self.page.click_go()
        self.assertEqual(self.page.read_listing(), cli_answer(twenty_lines(TEN_BY_TEN["worked"])))


def add_ten_by_ten_cases():
    for name, texts in TEN_BY_TEN.items():
        def test(self, texts=texts):
            self.check_ten_by_ten(texts)
        setattr(PageTest, f"test_{name}", test)


add_ten_by_ten_cases()

if __name__ == "__main__":
    unittest.main(verbosity=2)
