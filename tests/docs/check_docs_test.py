#!/usr/bin/env python3
"""The manual's example checker on small pages: what it must catch and what it must let pass.

Usage: check_docs_test.py QVRUN QVPACK
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_docs.py")
QVRUN = QVPACK = ""

F = "```"  # a fence, so the pages below read as they would in a file

PROJECT = f"""
{F}toml project=p file=objects/obj.toml
# p/objects/obj.toml
[events.create]
code = "show_debug_message('made ' + string(id));"
{F}

{F}toml project=p file=rooms/room_main.toml
# p/rooms/room_main.toml
[[instances]]
object = "obj"
{F}
"""
RUN_P = f"{F}sh run\nqvpack p -o p.qvg && qvrun p.qvg --headless --trace --steps 1 2>/dev/null\n{F}\n\n"

# (name, page, passed, failed)
CASES = [
    ("a right output", f"{F}qvs\nshow_debug_message(1 + 1);\n{F}\n\n{F}output\n2\n{F}\n", 1, 0),
    ("a wrong output", f"{F}qvs\nshow_debug_message(1 + 1);\n{F}\n\n{F}output\n3\n{F}\n", 0, 1),
    ("an example that states nothing", f"{F}qvs\nshow_debug_message(1);\n{F}\n", 0, 1),
    ("an expectation after prose is not attached",
     f"{F}qvs\nshow_debug_message(1);\n{F}\n\nprose\n\n{F}output\n1\n{F}\n", 0, 2),
    ("an error that happens", f"{F}qvs\nx = 1 +;\n{F}\n\n{F}error\n" +
     "Error in code at line 1:\n   x = 1 +;\n         ^\nat position 8: Unexpected symbol in expression.\n" + f"{F}\n", 1, 0),
    ("an error that does not happen", f"{F}qvs\nx = 1;\n{F}\n\n{F}error\nanything\n{F}\n", 0, 1),
    ("a script defined earlier", f"{F}qvs script=twice\n// scripts/twice.qvs\nreturn argument0 * 2;\n{F}\n\n"
     f"{F}qvs\nshow_debug_message(twice(4));\n{F}\n\n{F}output\n8\n{F}\n", 1, 0),
    ("a script that does not name its file", f"{F}qvs script=twice\nreturn argument0 * 2;\n{F}\n\n"
     f"{F}qvs\nshow_debug_message(twice(4));\n{F}\n\n{F}output\n8\n{F}\n", 1, 1),
    ("a project packed and run", PROJECT + RUN_P + f"{F}output\nmade 100001\n{F}\n", 1, 0),
    ("a project that prints otherwise", PROJECT + RUN_P + f"{F}output\nmade 7\n{F}\n", 0, 1),
    ("a project file that names another file", PROJECT.replace("# p/rooms/room_main.toml", "# rooms/room_main.toml")
     + RUN_P + f"{F}output\nmade 100001\n{F}\n", 1, 1),
    ("commands with their exit code", f"{F}sh run\nqvrun --bogus 2>/dev/null\n{F}\n\n{F}output exit=2\n{F}\n", 1, 0),
    ("commands that fail", f"{F}sh run\nqvrun --eval 'x = ' 2>/dev/null\n{F}\n\n{F}output\n{F}\n", 0, 1),
    ("links that lead somewhere", "[me](page.md) [here](#a-title) [web](https://example.org)\n\n## A title\n", 1, 0),
    ("a link to a missing heading", "[there](#nowhere)\n\n## A title\n", 0, 1),
    ("a link to a missing file", "[there](missing.md)\n", 0, 1),
    ("a shell block that is not run", f"{F}sh\nanything at all\n{F}\n\n{F}qvs\nshow_debug_message(0);\n{F}\n\n"
     f"{F}output\n0\n{F}\n", 1, 0),
]


class CheckDocsTest(unittest.TestCase):
    def test_cases(self):
        for name, page, passed, failed in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as docs:
                with open(os.path.join(docs, "page.md"), "w") as f:
                    f.write(page)
                p = subprocess.run([sys.executable, CHECKER, QVRUN, QVPACK, docs, "--docs", docs],
                                   capture_output=True, text=True, timeout=120)
                self.assertIn("%d passed, %d failed" % (passed, failed), p.stdout, p.stdout + p.stderr)
                self.assertEqual(p.returncode, 1 if failed else 0, p.stdout)

    def test_a_page_without_examples_fails(self):
        with tempfile.TemporaryDirectory() as docs:
            with open(os.path.join(docs, "page.md"), "w") as f:
                f.write("# nothing to run\n")
            p = subprocess.run([sys.executable, CHECKER, QVRUN, QVPACK, docs, "--docs", docs],
                               capture_output=True, text=True, timeout=60)
            self.assertIn("FAIL: no example found", p.stdout)
            self.assertEqual(p.returncode, 1)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: check_docs_test.py QVRUN QVPACK", file=sys.stderr)
        sys.exit(2)
    QVRUN, QVPACK = (os.path.abspath(a) for a in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1])
