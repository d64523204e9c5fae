#!/usr/bin/env python3
"""Holds the code to the floors of src/README.md.

Fails on an #include "..." between folders that the table does not allow, on a folder
without a row, on a row that reaches its own floor or above, and on code outside
src/platform/ that asks the operating system for the time, the environment, its own path
or randomness. Usage: check_layers.py SOURCE_DIR
"""
import os
import re
import sys

SCANNED_ROOTS = ("src", "apps", "tools")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
PLATFORM_PREFIX = "src/platform/"

# (pattern, what it reaches). Matched on code with comments and literals blanked.
SYSTEM_CALLS = [
    (r"\bstd::time\b", "std::time"),
    (r"(?<![\w.>:])(::\s*)?time\s*\(\s*(nullptr|NULL|0|&)", "time("),
    (r"\blocaltime(_r|_s)?\b", "localtime"),
    (r"\bgmtime(_r|_s)?\b", "gmtime"),
    (r"\bgettimeofday\b", "gettimeofday"),
    (r"\bclock_gettime\b", "clock_gettime"),
    (r"\b(secure_)?getenv\b", "getenv"),
    (r"\w*clock\s*::\s*now\b", "a clock's now()"),
    (r"\bstd::rand\b", "std::rand"),
    (r"(?<![\w.>:])(::\s*)?rand\s*\(\s*\)", "rand()"),
    (r"\bsrand\b", "srand"),
    (r"\brandom_device\b", "std::random_device"),
    (r"\bcurrent_path\s*\(", "the working directory"),
]
# Matched on code with comments blanked but string literals kept.
SYSTEM_PATHS = [(r"/proc\b", "/proc")]
SYSTEM_HEADERS = re.compile(r'^\s*#\s*include\s*<\s*(SDL|GL/|EGL/|epoxy/|imgui|backends/imgui|dlfcn\.h|ffi\.h)')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_table(readme_path):
    with open(readme_path, encoding="utf-8") as f:
        return read_table_text(f.read(), readme_path)


def read_table_text(text, name="README"):
    """Rows of the table headed folder | floor | may include: {folder: (floor, allowed, planned)}."""
    rows = {}
    header_seen = False
    for line in text.splitlines():
        if not line.lstrip().startswith("|"):
            if rows:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if [c.lower() for c in cells] == ["folder", "floor", "may include"]:
            header_seen = True
            continue
        if not header_seen or set(cells[0]) <= set("-: "):
            continue
        names = re.findall(r"`([^`]+)`", cells[0])
        if len(names) != 1 or len(cells) != 3 or not cells[1].isdigit():
            raise ValueError(f"{name}: bad table row: {line.strip()}")
        rows[names[0]] = (int(cells[1]), set(re.findall(r"`([^`]+)`", cells[2])), "(planned)" in cells[0])
    if not rows:
        raise ValueError(f"{name}: no table headed 'folder | floor | may include'")
    return rows


def family(folder):
    return folder.split("/")[0] if not folder.startswith(("apps/", "tools/")) else folder


def check_table(rows, readme):
    problems = []
    for folder, (floor, allowed, _) in rows.items():
        for other in sorted(allowed):
            if other not in rows:
                problems.append(f"{readme}: {folder} may include {other}, which has no row")
            elif other == folder:
                problems.append(f"{readme}: {folder} lists itself")
            elif rows[other][0] >= floor and family(other) != family(folder):
                problems.append(f"{readme}: {folder} (floor {floor}) may not include {other} (floor {rows[other][0]})")
    return problems


def blank(text, keep_strings):
    """The text with comments (and, unless kept, string and character literals) turned
    into spaces; line breaks stay, so line numbers hold."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_"))):
            raw = c == '"' and i > 0 and text[i - 1] == "R"
            if raw:
                m = re.match(r'"([^(\s]*)\(', text[i:])
                end = text.find(")" + m.group(1) + '"', i) if m else -1
                j = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(j + 1, n)
            literal = text[i:j]
            out.append(literal if keep_strings else c + re.sub(r"[^\n]", " ", literal[1:-1]) + literal[-1:])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def folder_of(path):
    """The table's name of the folder holding `path` (relative to the source root)."""
    parts = path.split("/")[:-1]
    return "/".join(parts[1:]) if parts[0] == "src" else "/".join(parts)


def resolve(root, including, name):
    """The folder an include reaches: next to the including file first, then under src/."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.isfile(os.path.join(root, beside)):
        return folder_of(beside.replace(os.sep, "/"))
    if os.path.isfile(os.path.join(root, "src", name)):
        return folder_of("src/" + os.path.normpath(name).replace(os.sep, "/"))
    return None


def source_files(root):
    for top in SCANNED_ROOTS:
        for directory, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check_file(root, path, rows):
    problems = []
    folder = folder_of(path)
    if folder not in rows:
        return [f"{path}: folder {folder} has no row in src/README.md"]
    allowed = rows[folder][1]
    in_platform = path.startswith(PLATFORM_PREFIX)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    with_strings = blank(text, keep_strings=True).split("\n")
    code = blank(text, keep_strings=False).split("\n")
    for number, (line, bare) in enumerate(zip(with_strings, code), start=1):
        where = f"{path}:{number}"
        m = INCLUDE.match(line)
        if m:
            target = resolve(root, path, m.group(1))
            if target is None:
                if not in_platform:
                    problems.append(f'{where}: includes "{m.group(1)}", which is no file of the project')
            elif target != folder and target not in allowed:
                problems.append(f'{where}: includes "{m.group(1)}": {folder} may not include {target}')
            continue
        if in_platform:
            continue
        if SYSTEM_HEADERS.match(line):
            problems.append(f"{where}: includes a system library header outside src/platform/")
        for pattern, what in SYSTEM_CALLS:
            if re.search(pattern, bare):
                problems.append(f"{where}: {what} reaches the operating system outside src/platform/")
        for pattern, what in SYSTEM_PATHS:
            if re.search(pattern, line):
                problems.append(f"{where}: {what} reaches the operating system outside src/platform/")
    return problems


def check(root):
    readme = os.path.join(root, "src", "README.md")
    rows = read_table(readme)
    problems = check_table(rows, "src/README.md")
    for path in source_files(root):
        problems += check_file(root, path, rows)
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        problems = check(argv[1])
    except (OSError, ValueError) as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 1
    for p in problems:
        print(p)
    print(f"layering: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
