#!/usr/bin/env python3
"""The rules of the docs' command test, on small pages of its own: which
blocks are commands, the faults a page is refused for, the test forms,
and a failing command reported by page and line."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_doc_commands as runner  # noqa: E402


class Pages(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.source = self.folder.name
        os.makedirs(os.path.join(self.source, "docs"))

    def tearDown(self):
        self.folder.cleanup()

    def page(self, text, name="docs/page.md"):
        with open(os.path.join(self.source, name), "w", encoding="utf-8") as f:
            f.write(text)
        return runner.read_page(self.source, name)

    def test_only_sh_blocks_are_commands_and_backslashes_join_lines(self):
        commands, faults = self.page(
            "From the project's root:\n\n```sh\n# a comment\n./run-demo 18\ncmake -S . \\\n  -B out\n```\n\n"
            "```c\nint main(void) { return 0; }\n```\n\n```text\n./not-a-command\n```\n\n"
            "- an item\n\n    its indented paragraph\n")
        self.assertEqual(faults, [])
        self.assertEqual(commands, [(5, "./run-demo 18"), (6, "cmake -S .  -B out")])

    def test_refused_pages(self):
        cases = [
            ("an indented block", "From the project's root:\n\n    ./run-demo 18\n", "an indented block"),
            ("no word of where", "Run this:\n\n```sh\n./run-demo 18\n```\n", "run from the project's root"),
            ("a block left open", "From a fresh clone:\n\n```sh\n./run-demo 18\n", "not closed"),
            ("a dangling backslash", "From a fresh clone:\n\n```sh\n./run-demo \\\n```\n", "backslash"),
        ]
        for name, text, fault in cases:
            with self.subTest(name):
                _, faults = self.page(text)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])

    def test_forms_of_commands_that_serve_or_run_for_long(self):
        cases = [
            ("./run-web", "./run-web --build"),
            ("./run-web --port 8080", "./run-web --build"),
            ("./run-web            # build and serve", "./run-web --build"),
            ("./run-web --build", "./run-web --build"),
            ("./run-tests --sanitize", "./run-tests --help >/dev/null"),
            ("./run-benchmarks --benchmark_filter=limit/", "test -x ./run-benchmarks"),
            ("python3 web/serve.py site --port 8080", "python3 web/serve.py --help >/dev/null"),
            ("./run-demo 18", "./run-demo 18"),
            ("./run-webby", "./run-webby"),
        ]
        for command, form in cases:
            with self.subTest(command):
                self.assertEqual(runner.test_form(command)[0], form)

    def test_a_failing_command_fails_its_page_by_line(self):
        self.page("From the project's root:\n\n```sh\nexport WORD=shared\ntest \"$WORD\" = shared\nfalse\n"
                  "echo never\n```\n")
        with tempfile.TemporaryDirectory() as work:
            run = subprocess.run([sys.executable, runner.__file__, self.source, work, "docs/page.md"],
                                 capture_output=True, text=True)
        if run.returncode == 77:
            self.skipTest(run.stdout.strip())
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("docs/page.md:6: false", run.stdout)
        self.assertNotIn("never", run.stdout)


if __name__ == "__main__":
    unittest.main()
