#!/usr/bin/env python3
"""Runs every example of the manual and checks the generated function reference.

Usage: check_docs.py QVRUN QVPACK SOURCE_DIR [--docs DIR]

Examples are fenced blocks of README.md and docs/*.md (or of DIR/*.md). The first word of
a block's info string is its language; the words after it are attributes (key=value or key):

  ```qvs                  code run with `qvrun --script`; the blocks that follow it at once
  ```output               are what it must print: `output` the standard output, `error`
  ```error                the standard error (and then the exit code must not be 0, or
                          must be exit=N when given)
  ```qvs script=NAME      script NAME, callable from the later code examples of the file
  ```LANG project=P file=PATH
                          the file PATH of project P, for the commands of the file
  ```sh run               commands run by bash with qvrun and qvpack on the PATH, in the
                          folder of the file's projects (so `qvpack P` packs project P);
                          checked as qvs examples, by the exit code of the last command

Readers do not see the attributes, so the first line of a script or project file is a
comment naming its file (`// scripts/NAME.qvs`, `# P/PATH`). Every qvs and sh run example
must be followed by what it prints, so none goes unchecked. Without --docs,
docs/functions.md must also equal what scripts/function-reference makes now.
Links to files and headings must lead somewhere.
Prints FAIL lines and "N passed, N failed"; exits 1 when anything failed.
"""
import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(.*)$")


class Block:
    def __init__(self, info, text, line):
        words = info.split()
        self.lang = words[0] if words else ""
        self.attrs = {}
        for w in words[1:]:
            key, _, value = w.partition("=")
            self.attrs[key] = value
        self.text = text
        self.line = line  # of the opening fence, 1-based

    def is_expectation(self):
        return self.lang in ("output", "error")


def read_blocks(path):
    """The fenced blocks of a markdown file, each with the blank-only gap before it."""
    blocks, gaps = [], []
    lines = open(path, encoding="utf-8").read().split("\n")
    i, gap_only_blank = 0, True
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            if lines[i].strip():
                gap_only_blank = False
            i += 1
            continue
        start, body = i, []
        i += 1
        while i < len(lines) and not lines[i].startswith("```"):
            body.append(lines[i])
            i += 1
        i += 1
        blocks.append(Block(m.group(1), "".join(line + "\n" for line in body), start + 1))
        gaps.append(gap_only_blank)
        gap_only_blank = True
    return blocks, gaps


LINK = re.compile(r"\]\(([^)\s]+)\)")


def anchors(path):
    """The anchors of a markdown file's headings, made as the usual renderers make them."""
    result = set()
    in_block = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            in_block = not in_block
        elif not in_block and line.startswith("#"):
            title = line.lstrip("#").strip().lower()
            result.add(re.sub(r"[^a-z0-9 _-]", "", title).replace(" ", "-"))
    return result


def broken_links(path):
    """Links to files or headings that do not exist, outside code blocks; None without links."""
    problems = []
    text = re.sub(r"```.*?```", "", open(path, encoding="utf-8").read(), flags=re.S)
    targets = LINK.findall(text)
    if not targets:
        return None
    for target in targets:
        if re.match(r"[a-z]+:", target):
            continue
        file, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
        if not os.path.exists(linked):
            problems.append(target + ": no such file")
        elif anchor and (not linked.endswith(".md") or anchor not in anchors(linked)):
            problems.append(target + ": no such heading")
    return problems


def run(args, cwd, timeout=60, env=None):
    try:
        p = subprocess.run(args, cwd=cwd, capture_output=True, timeout=timeout, env=env)
        return p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")
    except subprocess.TimeoutExpired:
        return None, "", "timed out after %d s" % timeout


class Checker:
    def __init__(self, qvrun, qvpack, work):
        self.qvrun, self.qvpack, self.work = qvrun, qvpack, work
        self.passed = self.failed = 0
        # The programs by their plain names, for the command examples.
        self.bin = os.path.join(work, "bin")
        os.makedirs(self.bin)
        os.symlink(qvrun, os.path.join(self.bin, "qvrun"))
        os.symlink(qvpack, os.path.join(self.bin, "qvpack"))

    def fail(self, name, *details):
        self.failed += 1
        print("FAIL: " + name)
        for d in details:
            for line in str(d).rstrip("\n").split("\n"):
                print("  | " + line)

    def check_file(self, path, label):
        problems = broken_links(path)
        if problems is not None:
            self.report(label + " (links)", problems)
        blocks, gaps = read_blocks(path)
        base = os.path.join(self.work, re.sub(r"[^A-Za-z0-9]", "_", label))
        scripts = os.path.join(base, "scripts")
        os.makedirs(scripts)
        i = 0
        while i < len(blocks):
            b = blocks[i]
            where = "%s:%d" % (label, b.line)
            # The expectations directly after block i.
            j = i + 1
            expected = []
            while j < len(blocks) and gaps[j] and blocks[j].is_expectation():
                expected.append(blocks[j])
                j += 1
            if "project" in b.attrs:
                self.add_project_file(base, b, where)
                i += 1
            elif b.is_expectation():
                self.fail(where + " (an expected %s that follows no example)" % b.lang)
                i += 1
            elif b.lang == "qvs" and "script" in b.attrs:
                self.check_file_comment(b, "scripts/%s.qvs" % b.attrs["script"], where)
                with open(os.path.join(scripts, b.attrs["script"] + ".qvs"), "w", encoding="latin-1") as f:
                    f.write(b.text)
                i += 1
            elif b.lang == "qvs" or (b.lang == "sh" and "run" in b.attrs):
                self.check_code(base, scripts, b, expected, where)
                i = j
            else:
                i += 1

    def add_project_file(self, base, b, where):
        if not b.attrs.get("file"):
            self.fail(where + " (a project block needs file=PATH)")
            return
        self.check_file_comment(b, b.attrs["project"] + "/" + b.attrs["file"], where)
        target = os.path.join(base, "projects", b.attrs["project"], b.attrs["file"])
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="latin-1") as f:
            f.write(b.text)

    def check_code(self, base, scripts, b, expected, where):
        name = "%s (%s example)" % (where, b.lang)
        if not expected:
            self.fail(name, "no output or error block follows it")
            return
        if b.lang == "sh":
            projects = os.path.join(base, "projects")
            os.makedirs(projects, exist_ok=True)
            env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ.get("PATH", ""))
            code, out, err = run(["bash", "-c", b.text], projects, env=env)
        else:
            code_file = os.path.join(base, "example.qvs")
            with open(code_file, "w", encoding="latin-1") as f:
                f.write(b.text)
            args = [self.qvrun, "--script", code_file]
            if os.listdir(scripts):
                args += ["--scripts", scripts]
            code, out, err = run(args, base)
        want = {e.lang: e.text for e in expected}
        want_exit = next((int(e.attrs["exit"]) for e in expected if e.attrs.get("exit")), None)
        problems = []
        if out != want.get("output", ""):
            problems += ["standard output:", want.get("output", ""), "but got:", out]
        if "error" in want and err != want["error"]:
            problems += ["standard error:", want["error"], "but got:", err]
        if want_exit is not None:
            if code != want_exit:
                problems += ["exit code %s, expected %d" % (code, want_exit), err]
        elif "error" in want:
            if code == 0:
                problems.append("exit code 0, expected an error")
        elif code != 0:
            problems += ["exit code %s" % code, err]
        self.report(name, problems)

    def check_file_comment(self, b, path, where):
        first = b.text.split("\n", 1)[0]
        if not re.match(r"(#|//) %s(\s|:|$)" % re.escape(path), first):
            self.fail(where + " (the first line must be a comment naming %s)" % path, first)

    def report(self, name, problems):
        if problems:
            self.fail(name, *problems)
        else:
            self.passed += 1


def check_function_reference(checker, qvrun, src):
    made = os.path.join(checker.work, "functions.md")
    code, _, err = run(["bash", os.path.join(src, "scripts", "function-reference"), qvrun, "-o", made], src)
    committed = os.path.join(src, "docs", "functions.md")
    if code != 0:
        checker.fail("scripts/function-reference", err)
    elif open(made, "rb").read() != open(committed, "rb").read():
        diff = run(["diff", "-u", committed, made], src)[1]
        checker.fail("docs/functions.md differs from `qvrun --list-functions`; run scripts/function-reference",
                     "\n".join(diff.split("\n")[:40]))
    else:
        checker.passed += 1


def main(argv):
    if len(argv) not in (4, 6) or (len(argv) == 6 and argv[4] != "--docs"):
        print("usage: check_docs.py QVRUN QVPACK SOURCE_DIR [--docs DIR]", file=sys.stderr)
        return 2
    qvrun, qvpack, src = (os.path.abspath(a) for a in argv[1:4])
    docs = os.path.abspath(argv[5]) if len(argv) == 6 else None
    with tempfile.TemporaryDirectory() as work:
        checker = Checker(qvrun, qvpack, work)
        if docs:
            files = [(os.path.join(docs, f), f) for f in sorted(os.listdir(docs)) if f.endswith(".md")]
        else:
            check_function_reference(checker, qvrun, src)
            files = [(os.path.join(src, "README.md"), "README.md")]
            doc_dir = os.path.join(src, "docs")
            files += [(os.path.join(doc_dir, f), "docs/" + f) for f in sorted(os.listdir(doc_dir)) if f.endswith(".md")]
        for path, label in files:
            checker.check_file(path, label)
        if checker.passed + checker.failed == 0:
            checker.fail("no example found")
        print("%d passed, %d failed" % (checker.passed, checker.failed))
        return 0 if checker.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
