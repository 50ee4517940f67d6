#!/usr/bin/env python3
"""Checks the folder include graph of src/ against the layers of the code.

  platform/    the engine: includes no game folder, no assembly folder
  analysis/    the beat analysis: a game folder that includes only platform/, so every game
               folder (the play scene's included) may build on it and it on none of them
  game folders include platform/ and each other one way only: no two of them include each
               other, directly or round a longer loop
  scenes/, app/  assembly: may include every game folder; nothing includes app/, and only
               app/ includes scenes/

A folder under src/ that is in none of the lists is an error, so a new folder is placed on
purpose. Exits 1 with one line per broken rule.
"""
import pathlib
import re
import sys

ENGINE = "platform"
GAME = {"analysis", "level", "music", "player", "frontend", "endrun", "daily", "leaderboard", "services"}
ASSEMBLY = {"scenes", "app"}
MAY_INCLUDE = {
    ENGINE: {ENGINE},
    "analysis": {ENGINE, "analysis"},
    "scenes": {ENGINE, "scenes"} | GAME,
    "app": {ENGINE, "scenes", "app"} | GAME,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def include_graph(src):
    """{folder: {included folder: first file that includes it}}"""
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".hpp", ".cpp", ".c", ".inl"} or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        edges = graph.setdefault(folder, {})
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            m = INCLUDE.match(line)
            if m and (src / m.group(1)).is_dir():
                edges.setdefault(m.group(1), path.relative_to(src.parent).as_posix())
    return graph


def cycles(graph, nodes):
    """Each strongly connected group of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
            if w not in nodes or w == v:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return groups


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    src = root / "src"
    graph = include_graph(src)
    errors = []
    known = {ENGINE} | GAME | ASSEMBLY
    for folder in sorted(graph):
        if folder not in known:
            errors.append(f"src/{folder}/ is in no layer: add it to scripts/check_layers.py")
    for folder, allowed in MAY_INCLUDE.items():
        for target, where in sorted(graph.get(folder, {}).items()):
            if target not in allowed:
                errors.append(f"{where} includes {target}/, which {folder}/ may not")
    for folder in sorted(GAME & graph.keys()):
        for target, where in sorted(graph[folder].items()):
            if target in ASSEMBLY:
                errors.append(f"{where} includes {target}/: a game folder includes no assembly folder")
    for group in cycles(graph, GAME):
        links = [f"{a} -> {b} ({graph[a][b]})" for a in group for b in group if b in graph.get(a, {}) and a != b]
        errors.append("game folders include each other: " + "; ".join(links))
    for line in errors:
        print("check_layers: " + line)
    if not errors:
        print(f"check_layers: {len(graph)} folders, layers hold")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
