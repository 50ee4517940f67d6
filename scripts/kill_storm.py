#!/usr/bin/env python3
"""Kill storm: kill -9 at random moments over every write a player triggers, and count the grants
that were shown and then lost.

Runs tests/killstorm's child (shop exchange, daily gift, gem video, run results, ball purchase,
settings, favourite and name, at random) on one preference store, kills it with SIGKILL after a
random time (or the moment a grant is reported shown), and after every kill reads the store back:
it must open and pass its check, and hold the coins and gems of the last grant shown or of a
change made after it. Not part of CI (a few minutes); needs a built tree:

    cmake --build build/ci --target kill_storm_child
    scripts/kill_storm.py [--kills 500] [--seed 1] [--child build/ci/tests/killstorm/kill_storm_child]
"""
import argparse
import os
import random
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def stored(db):
    """(coins, gems) as committed, or None when the store cannot be opened soundly."""
    if not os.path.exists(db):
        return (0, 0)
    try:
        con = sqlite3.connect("file:%s?mode=ro" % db, uri=True, timeout=10)
        if con.execute("PRAGMA quick_check").fetchone()[0] != "ok":
            return None
        rows = dict(con.execute("SELECT key, value FROM prefs WHERE key IN ('User_Golds', 'User_Gems')"))
        con.close()
        return (int(rows.get("User_Golds", 0)), int(rows.get("User_Gems", 0)))
    except sqlite3.Error:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--kills", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--child", default=os.path.join(here, "..", "build", "ci", "tests", "killstorm",
                                                        "kill_storm_child"))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="bb-kill-storm-")
    db = os.path.join(folder, "prefs.db")
    kills = grants_shown = lost = inconsistent = unopened = 0
    for round_ in range(args.kills):
        before = stored(db)
        if before is None:
            unopened += 1
            print("round %d: the store does not open" % round_)
            break
        child = subprocess.Popen([args.child, db, str(rng.randrange(1 << 30))], stdout=subprocess.PIPE)
        # Every state the child reached or was about to reach, in order; `granted` marks a grant shown.
        states = [("start", before)]
        at_grant = rng.random() < 0.4  # kill the moment a grant is shown, else after a random time
        deadline = time.monotonic() + rng.uniform(0.005, 0.4)
        buffer = b""
        done = False
        while not done:
            wait = max(0.0, deadline - time.monotonic()) if not at_grant else 5.0
            ready, _, _ = select.select([child.stdout], [], [], wait)
            if not ready:
                break
            chunk = os.read(child.stdout.fileno(), 65536)
            if not chunk:
                break
            buffer += chunk
            *lines, buffer = buffer.split(b"\n")
            for line in lines:
                kind, coins, gems = line.decode().split()
                states.append((kind, (int(coins), int(gems))))
                if kind == "granted" and at_grant:
                    done = True
            if not at_grant and time.monotonic() >= deadline:
                break
        child.send_signal(signal.SIGKILL)
        rest = child.stdout.read()
        child.wait()
        kills += 1
        for line in (buffer + rest).split(b"\n"):
            if line.count(b" ") == 2:
                kind, coins, gems = line.decode().split()
                states.append((kind, (int(coins), int(gems))))

        after = stored(db)
        if after is None:
            unopened += 1
            print("round %d: the store does not open after the kill" % round_)
            break
        last_grant = max((i for i, (kind, _) in enumerate(states) if kind == "granted"), default=0)
        grants_shown += sum(1 for kind, _ in states if kind == "granted")
        matches = [i for i, (_, state) in enumerate(states) if state == after]
        if not matches:
            inconsistent += 1
            print("round %d: stored %s is no state the child reached" % (round_, after))
        elif max(matches) < last_grant:
            lost += 1
            print("round %d: stored %s, but %s was shown" % (round_, after, states[last_grant][1]))
    print("kill storm: %d kills, %d grants shown, %d grants shown and lost, %d stores in no state reached, "
          "%d stores that did not open" % (kills, grants_shown, lost, inconsistent, unopened))
    return 0 if lost == 0 and inconsistent == 0 and unopened == 0 and kills >= args.kills else 1


if __name__ == "__main__":
    sys.exit(main())
