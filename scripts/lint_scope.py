#!/usr/bin/env python3
"""Prints the sources scripts/lint.sh must look at after the changes since a commit.

    lint_scope.py BUILD_DIR BASE_COMMIT

A source is in scope when it, or any file it includes (as the build's dependency records say), has
changed since BASE_COMMIT, committed or not. Every source is in scope when the base is unknown to
this clone, when the build has no dependency records yet, or when a change can alter what the linter
reports everywhere (its configuration, the scripts, the build's flags, which live in cmake/ and the
presets; a folder's CMakeLists.txt only names its sources and what they link).
"""
import json
import os
import re
import subprocess
import sys

LINTED = re.compile(r"^(src|tools|tests|bench|server)/.*\.cpp$")
# A change here can change the findings of any source.
EVERYTHING = re.compile(r"^(\.clang-tidy|scripts/lint(\.sh|_scope\.py)|CMakePresets\.json|cmake/.*)$")


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True, text=True).stdout


def tracked_sources():
    return [f for f in git("ls-files", "src", "tools", "tests", "bench", "server").split("\n") if LINTED.match(f)]


def dependency_records(build_dir):
    """Object file (relative to the build folder) -> the files it was compiled from."""
    out = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True)
    if out.returncode != 0:
        return {}
    deps, current = {}, None
    for line in out.stdout.split("\n"):
        if not line:
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = set()
        elif current is not None:
            deps[current].add(line.strip())
    return deps


def emit(paths):
    for path in paths:
        print(path)


def main():
    build_dir, base = sys.argv[1], sys.argv[2]
    root = os.getcwd()
    sources = tracked_sources()
    known = subprocess.run(["git", "cat-file", "-e", base + "^{commit}"], capture_output=True).returncode == 0
    if not known:
        emit(sources)
        return
    changed = {f for f in git("diff", "--name-only", base).split("\n") if f}
    if any(EVERYTHING.match(f) for f in changed):
        emit(sources)
        return
    records = dependency_records(build_dir)
    if not records:
        emit(sources)
        return
    database = json.load(open(os.path.join(build_dir, "compile_commands.json")))
    build_abs = os.path.realpath(build_dir)
    in_scope = set()
    for entry in database:
        source = os.path.relpath(os.path.realpath(entry["file"]), root)
        if source in changed:
            in_scope.add(source)
            continue
        match = re.search(r"\s-o\s+(\S+)", entry["command"])
        includes = records.get(match.group(1)) if match else None
        if includes is None:
            # Never compiled with records: nothing says what it includes, so look at it.
            in_scope.add(source)
            continue
        for dep in includes:
            path = os.path.relpath(os.path.realpath(os.path.join(build_abs, dep)), root)
            if path in changed:
                in_scope.add(source)
                break
    emit([s for s in sources if s in in_scope])


if __name__ == "__main__":
    main()
