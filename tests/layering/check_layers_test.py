#!/usr/bin/env python3
"""The layering check on small trees: what it must catch and what it must let pass."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

README = """# src

| folder | floor | may include |
|---|---|---|
| `base` | 0 | — |
| `platform` | 1 | `base` |
| `platform/sdl` | 1 | `base`, `platform` |
| `script` | 1 | `base` |
| `runtime` | 2 | `base`, `platform`, `script` |
| `graphics` | 3 | `base`, `runtime` |
| `functions` | 3 | `base`, `runtime` |
| `audio` (planned) | 3 | `base`, `runtime` |
| `apps/qvrun` | 5 | `base`, `runtime` |
| `tools/qvpack` | 5 | `base`, `runtime` |
"""

# Headers every case may include; the checked file is written beside them.
HEADERS = ["base/a.h", "platform/p.h", "platform/sdl/s.h", "script/s.h", "runtime/r.h", "graphics/g.h",
           "functions/f.h"]

# (name, file, its text, expected problem or None). A problem is the part after "file:line: ".
CASES = [
    ("a floor below", "src/runtime/x.cpp", '#include "base/a.h"\n#include "script/s.h"\n', None),
    ("its own folder", "src/graphics/x.cpp", '#include "graphics/g.h"\n', None),
    ("an upward include", "src/runtime/x.cpp", '\n#include "graphics/g.h"\n',
     '2: includes "graphics/g.h": runtime may not include graphics'),
    ("a folder beside it", "src/graphics/x.cpp", '#include "functions/f.h"\n',
     '1: includes "functions/f.h": graphics may not include functions'),
    ("a backend from above", "src/runtime/x.cpp", '#include "platform/sdl/s.h"\n',
     '1: includes "platform/sdl/s.h": runtime may not include platform/sdl'),
    ("the platform above itself", "src/platform/x.cpp", '#include "script/s.h"\n',
     '1: includes "script/s.h": platform may not include script'),
    ("an include in a comment", "src/runtime/x.cpp", '// #include "graphics/g.h"\n/* #include "graphics/g.h" */\n', None),
    ("a tool's own header", "tools/qvpack/x.cpp", '#include "own.h"\n#include "runtime/r.h"\n', None),
    ("a file that does not exist", "src/runtime/x.cpp", '#include "runtime/nothing.h"\n',
     '1: includes "runtime/nothing.h", which is no file of the project'),
    ("a folder without a row", "src/extra/x.cpp", "int x;\n", "folder extra has no row in src/README.md"),
    ("std::time", "src/runtime/x.cpp", "auto t = std::time(nullptr);\n",
     "1: std::time reaches the operating system outside src/platform/"),
    ("C time", "src/functions/x.cpp", "int a;\nlong t = time(&a);\n",
     "2: time( reaches the operating system outside src/platform/"),
    ("localtime_r", "apps/qvrun/x.cpp", "void f() { localtime_r(&t, &tm); }\n",
     "1: localtime reaches the operating system outside src/platform/"),
    ("a clock's now", "src/runtime/x.cpp", "auto n = std::chrono::steady_clock::now();\n",
     "1: a clock's now() reaches the operating system outside src/platform/"),
    ("getenv", "src/runtime/x.cpp", 'const char* h = std::getenv("HOME");\n',
     "1: getenv reaches the operating system outside src/platform/"),
    ("/proc in a string", "tools/qvpack/x.cpp", 'auto p = read_symlink("/proc/self/exe");\n',
     "1: /proc reaches the operating system outside src/platform/"),
    ("rand", "src/functions/x.cpp", "int r = rand();\n", "1: rand() reaches the operating system outside src/platform/"),
    ("random_device", "src/functions/x.cpp", "std::random_device d;\n",
     "1: std::random_device reaches the operating system outside src/platform/"),
    ("SDL outside the platform", "src/graphics/x.cpp", "#include <SDL.h>\n",
     "1: includes a system library header outside src/platform/"),
    ("the platform may", "src/platform/sdl/x.cpp",
     '#include <SDL.h>\nauto t = std::time(nullptr);\nauto p = "/proc/self/exe";\n', None),
    ("look-alikes", "src/runtime/x.cpp",
     "std::time_t t = 0;\ndouble x = irandom(3) + obj.time(0) + current_time(0);\n"
     "int64_t MicroTime();\nconst char* s = \"std::time(nullptr) rand()\";\nchar q = '\"';\n"
     "auto n = 1'000'000;\nauto r = R\"(getenv)\";\n", None),
    ("calls in comments", "src/runtime/x.cpp",
     "// std::time(nullptr), /proc/self/exe\n/* getenv\n   rand() */ int a;\n", None),
]


class CheckLayersTest(unittest.TestCase):
    def check_case(self, path, text):
        with tempfile.TemporaryDirectory() as root:
            def write(name, content):
                full = os.path.join(root, name)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(content)
            write("src/README.md", README)
            for header in HEADERS:
                write("src/" + header, "#pragma once\n")
            write("tools/qvpack/own.h", "#pragma once\n")
            write(path, text)
            return check_layers.check(root)

    def test_cases(self):
        for name, path, text, expected in CASES:
            with self.subTest(name):
                problems = self.check_case(path, text)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(problems, [f"{path}:{expected}" if expected[0].isdigit() else f"{path}: {expected}"])

    def test_a_row_reaching_its_own_floor(self):
        rows = check_layers.read_table_text(README.replace("| `graphics` | 3 | `base`, `runtime` |",
                                                           "| `graphics` | 3 | `base`, `functions` |"))
        self.assertEqual(check_layers.check_table(rows, "README"),
                         ["README: graphics (floor 3) may not include functions (floor 3)"])

    def test_the_real_table_holds_its_floors(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        rows = check_layers.read_table(os.path.join(root, "src", "README.md"))
        self.assertEqual(check_layers.check_table(rows, "README"), [])
        self.assertIn("runtime", rows["graphics"][1])
        self.assertNotIn("graphics", rows["runtime"][1])


if __name__ == "__main__":
    unittest.main()
