#!/usr/bin/env python3
"""Plants includes in small src/ trees and runs scripts/check_layers.py on each."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
CHECK = REPO / "scripts" / "check_layers.py"

# Every folder of the layers, each with one file that includes only platform/.
BASE = ["platform", "analysis", "music", "services", "player", "level", "frontend", "endrun", "daily",
        "leaderboard", "scenes", "app"]


def run_on(plants):
    """plants: {relative file: folder it includes}; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "src"
        for folder in BASE + [p.split("/")[0] for p in plants]:
            (src / folder).mkdir(parents=True, exist_ok=True)
            (src / folder / "Base.h").write_text('#pragma once\n#include "platform/Base.h"\n')
        for rel, target in plants.items():
            (src / rel).parent.mkdir(parents=True, exist_ok=True)
            (src / rel).write_text(f'#include "{target}/Base.h"\n')
        done = subprocess.run([sys.executable, str(CHECK), tmp], capture_output=True, text=True)
        return done.returncode, done.stdout


class LayerCheck(unittest.TestCase):
    def test_the_tree_holds(self):
        done = subprocess.run([sys.executable, str(CHECK), str(REPO)], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_includes_down_the_layers_pass(self):
        for plants in ({"level/Tile.cpp": "music"}, {"endrun/Results.cpp": "frontend"},
                       {"leaderboard/Board.cpp": "endrun"}, {"app/main.cpp": "scenes"},
                       {"frontend/shop/Shop.cpp": "player"}):
            with self.subTest(plants=plants):
                code, out = run_on(plants)
                self.assertEqual(code, 0, out)

    def test_wrong_way_includes_are_refused_naming_the_edge(self):
        cases = [
            ({"level/Ball.cpp": "frontend"}, "src/level/Ball.cpp includes frontend/"),  # one layer, no loop
            ({"frontend/Menu.cpp": "level"}, "src/frontend/Menu.cpp includes level/"),
            ({"music/Song.cpp": "level"}, "src/music/Song.cpp includes level/, a layer above music/"),
            ({"platform/core/Log.cpp": "player"}, "src/platform/core/Log.cpp includes player/, a layer above"),
            ({"analysis/Beats.cpp": "music"}, "src/analysis/Beats.cpp includes music/"),
            ({"daily/Gift.cpp": "leaderboard"}, "src/daily/Gift.cpp includes leaderboard/, a layer above"),
            ({"level/Gen.cpp": "scenes"}, "src/level/Gen.cpp includes scenes/, a layer above"),
            ({"scenes/InGame.cpp": "app"}, "src/scenes/InGame.cpp includes app/, a layer above"),
        ]
        for plants, line in cases:
            with self.subTest(plants=plants):
                code, out = run_on(plants)
                self.assertEqual(code, 1, out)
                self.assertIn(line, out)

    def test_a_folder_in_no_layer_is_refused(self):
        code, out = run_on({"gadgets/Thing.cpp": "platform"})
        self.assertEqual(code, 1, out)
        self.assertIn("src/gadgets/ is in no layer", out)


if __name__ == "__main__":
    unittest.main(verbosity=1)
