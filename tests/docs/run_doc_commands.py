#!/usr/bin/env python3
"""Runs the commands of the docs as a reader would type them.

    run_doc_commands.py SOURCE_DIR WORK_DIR [PAGE...]

Copies the source tree (the files git knows, as they are on disk, or the
whole folder without its build folders) into WORK_DIR/tree, then runs
each page's commands there, docs/getting-started.md first, then README.md,
then the other pages of docs/ (or the PAGEs named, relative to the source
tree). docs/testing.md states the rules the pages follow:

- a command is a line of a block fenced with ```sh (a line ending in a
  backslash goes on to the next); blocks fenced otherwise, or indented,
  are not commands, and an indented block is refused;
- every command runs from the project's root, and the page says so before
  its first one; one shell runs a page's commands in order, so what one
  sets (an exported variable, a file) the next sees; a command that fails
  fails the page;
- the commands run with no display, standard input empty, a few jobs,
  and a package manager that refuses: a command that would install a
  package fails the page, naming it;
- a command that serves until interrupted, or runs for many minutes (the
  whole test suite, which runs this test, the benchmarks, CI, the
  fuzzers), runs in its test form from TEST_FORMS below, and the prefix
  /opt/plotshow is a folder of the work folder.

It ends 0 when every page's commands pass, 1 naming the page, line and
command that failed, and 77 when the machine lacks emscripten, which the
pages' browser commands need (1 then when PLOTSHOW_WEB_REQUIRED is set).
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

# A command that matches is run as its test form, for the reason given.
TEST_FORMS = [
    (r"\./run-web(\s+--port[ =]?\d+)?", "./run-web --build", "it serves until interrupted: built only"),
    (r"\./run-tests(\s.*)?", "./run-tests --help >/dev/null", "the whole suite runs this test: its options only"),
    (r"\./run-benchmarks(\s.*)?", "test -x ./run-benchmarks", "it runs for many minutes: there, runnable"),
    (r"\.ci/run(\s.*)?", "test -x .ci/run", "CI runs for an hour: there, runnable"),
    (r"tests/fuzz/run-fuzzers(\s.*)?", "test -x tests/fuzz/run-fuzzers", "it fuzzes for minutes: there, runnable"),
    (r"python3 web/serve\.py(\s.*)?", "python3 web/serve.py --help >/dev/null",
     "it serves until interrupted: its options only"),
]

FENCE = re.compile(r"^(```+|~~~+)\s*([\w+-]*)")
LIST_ITEM = re.compile(r"^\s*([-*+]|\d+\.)\s")


def pages_of(source, named):
    if named:
        return named
    docs = sorted("docs/" + name for name in os.listdir(os.path.join(source, "docs")) if name.endswith(".md"))
    first = ["docs/getting-started.md", "README.md"]
    return first + [page for page in docs if page not in first]


def read_page(source, page):
    """The page's commands as (line number, command) and its faults."""
    with open(os.path.join(source, page), encoding="utf-8") as f:
        lines = f.read().splitlines()
    commands, faults = [], []
    fence, language, pending, pending_line = None, "", "", 0
    said_where = False
    previous = ""
    for number, line in enumerate(lines, 1):
        match = FENCE.match(line)
        if fence is None:
            if match:
                fence, language = match.group(1), match.group(2)
                if language == "sh" and not said_where and not commands:
                    faults.append("%s:%d: the page does not say, before its first command, that the commands run "
                                  "from the project's root" % (page, number))
                continue
            if "project's root" in line or "fresh clone" in line:
                said_where = True
            indented = line.startswith("    ") or line.startswith("\t")
            if (indented and line.strip() and previous.strip() == ""
                    and not in_list(lines, number - 1)):
                faults.append("%s:%d: an indented block: fence it (```sh for commands, else its language or "
                              "text)" % (page, number))
            previous = line
            continue
        if line.startswith(fence) and line.strip() == fence:
            if pending:
                faults.append("%s:%d: a command ends in a backslash at the end of its block" % (page, pending_line))
            fence, pending = None, ""
            previous = ""
            continue
        if language != "sh":
            continue
        text = line.strip()
        if not pending and (not text or text.startswith("#")):
            continue
        if not pending:
            pending_line = number
        if text.endswith("\\"):
            pending += text[:-1] + " "
            continue
        commands.append((pending_line, pending + text))
        pending = ""
    if fence is not None:
        faults.append("%s: a fenced block is not closed" % page)
    return commands, faults


def in_list(lines, index):
    """Whether the indented line at index continues a list item: the
    nearest line above it that is not blank or indented is an item."""
    for line in reversed(lines[:index]):
        if not line.strip() or line.startswith("    ") or line.startswith("\t"):
            continue
        return bool(LIST_ITEM.match(line)) or line.startswith("  ")
    return False


def test_form(command):
    """The command as the test runs it, and why it differs."""
    bare = re.sub(r"\s+#.*$", "", command).strip()
    for pattern, form, reason in TEST_FORMS:
        if re.fullmatch(pattern, bare):
            return form, reason
    return command, ""


def copy_tree(source, tree):
    if os.path.isdir(tree):
        shutil.rmtree(tree)
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True)
    if listed.returncode != 0:
        shutil.copytree(source, tree, symlinks=True,
                        ignore=lambda folder, names: [n for n in names if n.startswith("build") or n in
                                                      (".git", "node_modules")] if folder == source else [])
        return
    for name in sorted(set(listed.stdout.decode().split("\0"))):
        path = os.path.join(source, name)
        if not name or not os.path.lexists(path) or os.path.isdir(path) and not os.path.islink(path):
            continue
        target = os.path.join(tree, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(path, target, follow_symlinks=False)


def script_of(page, commands):
    out = ["set -eu"]
    for number, command in commands:
        form, reason = test_form(command)
        said = "%s:%d: %s" % (page, number, command)
        if reason:
            said += "    (run as \"%s\": %s)" % (form, reason)
        # The mark goes to the log and, whole, to the file of marks, since
        # a program's output may end without a line feed.
        out.append("printf '\\n%%s\\n' %s | tee -a \"$DOC_MARKS\"" % shlex.quote("+ " + said))
        out.append(form.replace("/opt/plotshow", '"$DOC_PREFIX"'))
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: run_doc_commands.py SOURCE_DIR WORK_DIR [PAGE...]\n")
        return 2
    source, work = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    pages = pages_of(source, argv[3:])
    faults, plans = [], []
    for page in pages:
        commands, page_faults = read_page(source, page)
        faults += page_faults
        plans.append((page, commands))
    if faults:
        print("\n".join(faults))
        return 1
    if not shutil.which("emcc"):
        print("doc commands skipped: this machine lacks emscripten, which the browser commands need "
              "(Debian package emscripten; run-tests installs it)")
        return 1 if os.environ.get("PLOTSHOW_WEB_REQUIRED") else 77
    tree = os.path.join(work, "tree")
    copy_tree(source, tree)
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "GRAPHICS_DEVICE", "GRAPHICS_OUTPUT", "GRAPHICS_TRACE",
                                "PKG_CONFIG_PATH", "CMAKE_PREFIX_PATH")}
    # The package manager is a stand-in that refuses: a test installs
    # nothing, and a page whose commands need a package the machine lacks
    # fails saying which (run-tests installs them all before the tests).
    refusing = os.path.join(work, "refusing-bin")
    os.makedirs(refusing, exist_ok=True)
    for name in ("apt-get", "sudo"):
        with open(os.path.join(refusing, name), "w", encoding="utf-8") as f:
            f.write('#!/bin/sh\necho "the docs\' commands would install packages here ($*):'
                    ' ./run-tests --install-only installs them" >&2\nexit 1\n')
        os.chmod(os.path.join(refusing, name), 0o755)
    environment.update(CMAKE_BUILD_PARALLEL_LEVEL="4", PLOTSHOW_WEB_JOBS="4",
                       DOC_PREFIX=os.path.join(work, "opt", "plotshow"),
                       PATH=refusing + os.pathsep + environment.get("PATH", ""))
    status = 0
    for page, commands in plans:
        if not commands:
            continue
        log = os.path.join(work, page.replace("/", "_") + ".log")
        marks = log[:-len(".log")] + ".marks"
        open(marks, "w").close()
        environment["DOC_MARKS"] = marks
        with open(log, "w", encoding="utf-8") as out:
            run = subprocess.run(["sh", "-c", script_of(page, commands)], cwd=tree, env=environment,
                                 stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        with open(log, encoding="utf-8", errors="replace") as f:
            said = f.read().splitlines()
        with open(marks, encoding="utf-8") as f:
            ran = [line for line in f.read().splitlines() if line]
        if run.returncode == 0:
            print("%s: %d commands passed" % (page, len(ran)))
            continue
        status = 1
        print("%s: failed with status %d at" % (page, run.returncode))
        print("  " + (ran[-1][2:] if ran else "(before its first command)"))
        print("its output's end (all of it in %s):" % log)
        print("\n".join("  " + line for line in said[-40:]))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
