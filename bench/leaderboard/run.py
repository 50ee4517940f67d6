#!/usr/bin/env python3
"""Loopback load run of beatbound-leaderboard: wrk with 64 connections against "topcore" and
"rangecore" from players in the middle of boards of 10k, 100k and 1M seeded players, for the
SQLite and the Redis store, plus redis-benchmark's ZADD and ZREVRANK on the same Redis. Bounded:
every process it starts is stopped, everything it writes goes to a temporary folder.

  bench/leaderboard/run.py --server build/release/server/beatbound-leaderboard

With --cores the server runs pinned (taskset) to that many of --server-cpus for each count in
turn, Redis on --redis-cpus and wrk and redis-benchmark on --client-cpus, on one seeded board per
store: how the server scales with cores. The server takes its worker count from its affinity.

  bench/leaderboard/run.py --server ... --players 1000000 --cores 2,4,8
"""
import argparse
import hashlib
import os
import secrets
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
REQUESTS = ("topcore", "rangecore")
START_TIMEOUT_S = 600  # seeding a million players into SQLite takes a while


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def signed_paths(request, mode, key, devices, score):
    paths = []
    for i in range(devices):
        device = f"bench-{i}"
        token = hashlib.md5(f"{score}{device}{mode}{key}".encode()).hexdigest()
        query = urllib.parse.urlencode({"deviceid": device, "score": score, "modeid": mode,
                                        "name": f"Bench {i}", "os": 0, "token": token})
        paths.append(f"/{request}?{query}")
    return paths


def pinned(cpus, command):
    return (["taskset", "-c", cpus] if cpus else []) + command


def cpu_list(text):
    cpus = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        cpus += list(range(int(low), int(high or low) + 1))
    return cpus


class Redis:
    def __init__(self, folder, cpus=None):
        self.port = free_port()
        self.proc = subprocess.Popen(
            pinned(cpus, ["redis-server", "--port", str(self.port), "--bind", "127.0.0.1", "--save", "",
             "--appendonly", "no", "--dir", folder, "--logfile", os.path.join(folder, "redis.log")]),
            stdout=subprocess.DEVNULL)
        for _ in range(500):
            if subprocess.run(["redis-cli", "-p", str(self.port), "PING"], capture_output=True,
                              text=True).stdout.strip() == "PONG":
                return
            time.sleep(0.01)
        self.stop()
        sys.exit("redis-server did not start")

    def stop(self):
        self.proc.kill()
        self.proc.wait()


class Server:
    def __init__(self, binary, store, players, key_file, log_path, cpus=None):
        self.port = free_port()
        self.log = open(log_path, "ab")
        seed = ["--seed", str(players)] if players else []
        self.proc = subprocess.Popen(
            pinned(cpus, [binary, "--port", str(self.port), "--bind", "127.0.0.1", "--store", store,
                          "--rate", "0", "--address-rate", "0", "--key-file", key_file] + seed),
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("Listening on http://"):
            self.stop()
            sys.exit(f"the server did not start: {line!r}")

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def get(port, path):
    with socket.create_connection(("127.0.0.1", port), timeout=30) as sock:
        sock.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n".encode())
        answer = b""
        while chunk := sock.recv(65536):
            answer += chunk
    return int(answer.split(b" ", 2)[1])


def wrk(port, paths_file, seconds, connections, threads, cpus=None):
    out = subprocess.run(
        pinned(cpus, ["wrk", f"-t{threads}", f"-c{connections}", f"-d{seconds}s", "--timeout", "5s",
         "-s", os.path.join(HERE, "requests.lua"), f"http://127.0.0.1:{port}", "--", paths_file]),
        capture_output=True, text=True, timeout=seconds + 60).stdout
    line = next((l for l in out.splitlines() if l.startswith("RESULT ")), None)
    if line is None:
        sys.exit("wrk printed no result:\n" + out)
    fields = dict(word.split("=") for word in line.split()[1:])
    return {name: int(value) for name, value in fields.items()}


def redis_benchmark(port, words, count, cpus=None):
    out = subprocess.run(pinned(cpus, ["redis-benchmark", "-p", str(port), "-c", "64", "-n", str(count), "-r",
                                       "1000000", "--csv"] + words), capture_output=True, text=True, timeout=300).stdout
    rows = [line.replace('"', "").split(",") for line in out.strip().splitlines()]
    header, values = rows[0], rows[-1]
    value = dict(zip(header, values))
    return float(value["rps"]), float(value["p50_latency_ms"]), float(value["p99_latency_ms"])


def cpu_seconds(pid):
    """User and system time the process has used, in seconds."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def store_script():
    """The Redis store's submission script, as the server sends it."""
    source = open(os.path.join(HERE, "..", "..", "server", "RedisStore.cpp")).read()
    start = source.index('kSubmitScript = R"(') + len('kSubmitScript = R"(')
    return source[start:source.index(')";', start)]


def measure(args, server, paths_files, rows, store, players, cores, seeded, client_cpus):
    # Every bench player on the board once, so the load reads and never raises a best.
    for path in open(paths_files["topcore"]).read().split():
        if get(server.port, path) != 200:
            sys.exit("the warm-up request failed")
    # The first second warms the workers, connections and caches; it is not counted.
    wrk(server.port, paths_files["topcore"], 1, args.connections, args.threads, client_cpus)
    for request in REQUESTS:
        runs = []
        for _ in range(args.repeat):
            load = os.getloadavg()[0]
            used = cpu_seconds(server.proc.pid)
            runs.append(wrk(server.port, paths_files[request], args.seconds, args.connections, args.threads,
                            client_cpus))
            runs[-1]["load"] = load
            # CPU per request hardly depends on the machine's load: flat across core counts means no
            # thread waits for another.
            runs[-1]["cpu_us"] = (cpu_seconds(server.proc.pid) - used) * 1e6 / max(runs[-1]["requests"], 1)
        result = sorted(runs, key=lambda run: run["p99_us"])[len(runs) // 2]
        rows.append((store, players, cores, request, result, seeded))
        print(f"{store} {players} {cores or '-'} cores {request}: {result}", flush=True)


def rate(r):
    return r["requests"] / (r["duration_us"] / 1e6)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", required=True, help="the beatbound-leaderboard binary")
    parser.add_argument("--mode", default="1", help="the mode the server seeds (the build setting)")
    parser.add_argument("--players", default="10000,100000,1000000")
    parser.add_argument("--stores", default="sqlite,redis")
    parser.add_argument("--seconds", type=int, default=4)
    parser.add_argument("--connections", type=int, default=64)
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--repeat", type=int, default=1,
                        help="runs of each measurement; the one with the median p99 is reported")
    parser.add_argument("--score", type=int, default=500000,
                        help="the bench players' score: seeded scores spread over 0..999999, so mid-board")
    parser.add_argument("--cores", default="",
                        help="server core counts to run in turn, e.g. 2,4,8 (none: the server is not pinned)")
    parser.add_argument("--server-cpus", default="0-7", help="the server's cpus; a count of N takes the first N")
    parser.add_argument("--redis-cpus", default="8", help="redis-server's cpus, with --cores")
    parser.add_argument("--client-cpus", default="9-14", help="wrk's and redis-benchmark's cpus, with --cores")
    args = parser.parse_args()

    core_counts = [int(c) for c in args.cores.split(",")] if args.cores else [None]
    server_cpus = cpu_list(args.server_cpus)
    if max(c or 0 for c in core_counts) > len(server_cpus):
        sys.exit("--cores asks for more cpus than --server-cpus names")
    redis_cpus = args.redis_cpus if args.cores else None
    client_cpus = args.client_cpus if args.cores else None
    player_counts = [int(p) for p in args.players.split(",")]

    rows = []
    benchmark = None
    with tempfile.TemporaryDirectory(prefix="bb-leaderboard-bench-") as folder:
        key = secrets.token_hex(16)
        key_file = os.path.join(folder, "key")
        with open(key_file, "w") as out:
            out.write(key + "\n")
        paths_files = {}
        for request in REQUESTS:
            paths_files[request] = os.path.join(folder, request + ".txt")
            with open(paths_files[request], "w") as out:
                out.write("\n".join(signed_paths(request, args.mode, key, args.connections, args.score)) + "\n")
        for store in args.stores.split(","):
            for players in player_counts:
                redis = None
                if store == "redis":
                    redis = Redis(tempfile.mkdtemp(dir=folder), redis_cpus)
                    address = f"redis://127.0.0.1:{redis.port}"
                else:
                    address = f"sqlite:{os.path.join(folder, f'board-{players}.db')}"
                try:
                    seeded = None
                    for cores in core_counts:
                        cpus = ",".join(str(c) for c in server_cpus[:cores]) if cores else None
                        started = time.monotonic()
                        # The first server seeds the board; the next core counts serve the same one.
                        server = Server(args.server, address, players if seeded is None else 0, key_file,
                                        os.path.join(folder, "server.log"), cpus)
                        if seeded is None:
                            seeded = time.monotonic() - started
                        try:
                            measure(args, server, paths_files, rows, store, players, cores, seeded, client_cpus)
                        finally:
                            server.stop()
                    if redis and players == max(player_counts):
                        count = 1000000
                        zadd = redis_benchmark(redis.port, ["ZADD", "bench:{z}", "__rand_int__", "m:__rand_int__"],
                                               count, client_cpus)
                        zrevrank = redis_benchmark(redis.port, ["ZREVRANK", "bench:{z}", "m:__rand_int__"], count,
                                                   client_cpus)
                        # The most this Redis runs the store's own script (a read: a bench player's
                        # view), pipelined 16 deep: the ceiling of the Redis store on it.
                        sha = subprocess.run(["redis-cli", "-p", str(redis.port), "SCRIPT", "LOAD", store_script()],
                                             capture_output=True, text=True, check=True).stdout.strip()
                        tag = "{board:" + args.mode + "}"
                        script = redis_benchmark(redis.port, ["-P", "16", "EVALSHA", sha, "5"] +
                                                 [tag + ":" + k for k in ("order", "players", "names", "seq", "raised")] +
                                                 ["bench-0", "Bench 0", "0", "10", "0", str(int(time.time())), "10"],
                                                 count // 2, client_cpus)
                        benchmark = (zadd, zrevrank, script)
                finally:
                    if redis:
                        redis.stop()

    print()
    print(f"wrk, {args.connections} connections, {args.threads} threads, {args.seconds} s each, "
          f"median p99 of {args.repeat}; players at score {args.score} (mid-board)")
    print()
    pinning = (f"; server on the first N of cpus {args.server_cpus}, Redis on {args.redis_cpus}, "
               f"wrk and redis-benchmark on {args.client_cpus}") if args.cores else ""
    print(f"machine: {os.cpu_count()} cores; load: the 1-minute load average as each run began{pinning}")
    print()
    print("| store | players | cores | request | requests/s | p50 ms | p99 ms | server CPU µs/request | non-200 | "
          "socket errors | seed s | load |")
    print("| --- | ---: | ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |")
    for store, players, cores, request, r, seeded in rows:
        print(f"| {store} | {players} | {cores or '-'} | {request} | {rate(r):,.0f} | {r['p50_us'] / 1000:.2f} | "
              f"{r['p99_us'] / 1000:.2f} | {r['cpu_us']:.1f} | {r['bad_status']} | {r['socket_errors']} | "
              f"{seeded:.1f} | {r['load']:.0f} |")
    print()
    for store in args.stores.split(","):
        for request in REQUESTS:
            p99 = {p: r["p99_us"] for s, p, c, q, r, _ in rows if s == store and q == request and c == core_counts[-1]}
            if len(p99) > 1:
                low, high = min(p99), max(p99)
                print(f"{store} {request}: p99 at {high} players / p99 at {low} = {p99[high] / max(p99[low], 1):.2f}")
            if len(core_counts) > 1:
                for players in player_counts:
                    by_cores = {c: rate(r) for s, p, c, q, r, _ in rows if s == store and q == request and p == players}
                    few, many = core_counts[0], core_counts[-1]
                    steps = " -> ".join(f"{by_cores[c]:,.0f}" for c in core_counts)
                    print(f"{store} {request} at {players} players: {steps} requests/s on "
                          f"{' -> '.join(str(c) for c in core_counts)} cores, "
                          f"x{by_cores[many] / by_cores[few]:.2f} from {few} to {many}")
    if benchmark:
        (zadd, zrevrank, script) = benchmark
        print()
        print("redis-benchmark, 64 connections, 1M random members of one sorted set:")
        print(f"  ZADD      {zadd[0]:,.0f} requests/s, p50 {zadd[1]:.3f} ms, p99 {zadd[2]:.3f} ms")
        print(f"  ZREVRANK  {zrevrank[0]:,.0f} requests/s, p50 {zrevrank[1]:.3f} ms, p99 {zrevrank[2]:.3f} ms")
        print(f"  the store's script, pipelined 16: {script[0]:,.0f} runs/s = {script[0] / zrevrank[0]:.2f} x ZREVRANK "
              f"(the most the Redis store can reach on this Redis)")
        for s, p, c, q, r, _ in rows:
            if s == "redis" and p == max(player_counts):
                print(f"  the Redis store's {q} on {c or '-'} cores: {rate(r) / zrevrank[0]:.2f} x ZREVRANK")


if __name__ == "__main__":
    main()
