#!/usr/bin/env python3
"""Checks the folder include graph of src/ against the layers of the code.

The layers, bottom first (LAYERS below): a folder includes its own files and the folders of the
layers below it, never a folder of its own layer or of one above. So

  platform/    the engine includes no game folder and no assembly folder
  analysis/    the beat analysis builds on platform/ alone, so every game folder (the play
               scene's included) may use it
  import/      a player's own songs made from their files: above the analysis and the music
               store it uses, below the player data that lists them
  game folders stand in a declared order: a level -> frontend include is refused even though it
               makes no loop, because frontend/ is not below level/
  scenes/, app/  assembly: scenes/ may include every game folder, app/ everything; nothing
               includes app/

A folder under src/ that is in no layer is an error, so a new folder is placed on purpose.
Exits 1 with one line per broken rule, each naming the edge and the file that makes it.
Usage: check_layers.py [ROOT]   (ROOT holds src/; default: this repository)
"""
import pathlib
import re
import sys

LAYERS = [
    ["platform"],
    ["analysis", "music", "services"],
    ["import"],
    ["player"],
    ["level", "frontend"],
    ["endrun", "daily"],
    ["leaderboard"],
    ["scenes"],
    ["app"],
]
RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}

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


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    src = root / "src"
    graph = include_graph(src)
    errors = []
    for folder in sorted(graph):
        if folder not in RANK:
            errors.append(f"src/{folder}/ is in no layer: add it to LAYERS in scripts/check_layers.py")
    for folder in sorted(graph.keys() & RANK.keys()):
        for target, where in sorted(graph[folder].items()):
            if target == folder or target not in RANK:
                continue
            if RANK[target] == RANK[folder]:
                errors.append(f"{where} includes {target}/: {folder}/ and {target}/ are one layer "
                              f"({', '.join(LAYERS[RANK[folder]])}) and include nothing of each other")
            elif RANK[target] > RANK[folder]:
                errors.append(f"{where} includes {target}/, a layer above {folder}/: "
                              f"a folder includes only the layers below it")
    for line in errors:
        print("check_layers: " + line)
    if not errors:
        print(f"check_layers: {len(graph)} folders, layers hold")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
