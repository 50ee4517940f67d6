#!/usr/bin/env python3
"""Loopback load run of beatbound-leaderboard: wrk with 64 connections against "topcore" and
"rangecore" from players in the middle of boards of 10k, 100k and 1M seeded players, for the
SQLite and the Redis store, plus redis-benchmark's ZADD and ZREVRANK on the same Redis. Bounded:
every process it starts is stopped, everything it writes goes to a temporary folder.

  bench/leaderboard/run.py --server build/release/server/beatbound-leaderboard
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


class Redis:
    def __init__(self, folder):
        self.port = free_port()
        self.proc = subprocess.Popen(
            ["redis-server", "--port", str(self.port), "--bind", "127.0.0.1", "--save", "",
             "--appendonly", "no", "--dir", folder, "--logfile", os.path.join(folder, "redis.log")],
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
    def __init__(self, binary, store, players, key_file, log_path):
        self.port = free_port()
        self.log = open(log_path, "ab")
        self.proc = subprocess.Popen(
            [binary, "--port", str(self.port), "--bind", "127.0.0.1", "--store", store,
             "--seed", str(players), "--rate", "0", "--address-rate", "0", "--key-file", key_file],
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


def wrk(port, paths_file, seconds, connections, threads):
    out = subprocess.run(
        ["wrk", f"-t{threads}", f"-c{connections}", f"-d{seconds}s", "--timeout", "5s",
         "-s", os.path.join(HERE, "requests.lua"), f"http://127.0.0.1:{port}", "--", paths_file],
        capture_output=True, text=True, timeout=seconds + 60).stdout
    line = next((l for l in out.splitlines() if l.startswith("RESULT ")), None)
    if line is None:
        sys.exit("wrk printed no result:\n" + out)
    fields = dict(word.split("=") for word in line.split()[1:])
    return {name: int(value) for name, value in fields.items()}


def redis_benchmark(port, words, count):
    out = subprocess.run(["redis-benchmark", "-p", str(port), "-c", "64", "-n", str(count), "-r", "1000000",
                          "--csv"] + words, capture_output=True, text=True, timeout=300).stdout
    rows = [line.replace('"', "").split(",") for line in out.strip().splitlines()]
    header, values = rows[0], rows[-1]
    value = dict(zip(header, values))
    return float(value["rps"]), float(value["p50_latency_ms"]), float(value["p99_latency_ms"])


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
    args = parser.parse_args()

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
            for players in (int(p) for p in args.players.split(",")):
                redis = None
                if store == "redis":
                    redis = Redis(tempfile.mkdtemp(dir=folder))
                    address = f"redis://127.0.0.1:{redis.port}"
                else:
                    address = f"sqlite:{os.path.join(folder, f'board-{players}.db')}"
                started = time.monotonic()
                server = Server(args.server, address, players, key_file, os.path.join(folder, "server.log"))
                seeded = time.monotonic() - started
                try:
                    # Every bench player on the board once, so the load reads and never raises a best.
                    for path in open(paths_files["topcore"]).read().split():
                        if get(server.port, path) != 200:
                            sys.exit("the warm-up request failed")
                    # The first second warms the workers, connections and caches; it is not counted.
                    wrk(server.port, paths_files["topcore"], 1, args.connections, args.threads)
                    for request in REQUESTS:
                        runs = []
                        for _ in range(args.repeat):
                            load = os.getloadavg()[0]
                            runs.append(wrk(server.port, paths_files[request], args.seconds, args.connections,
                                            args.threads))
                            runs[-1]["load"] = load
                        result = sorted(runs, key=lambda run: run["p99_us"])[len(runs) // 2]
                        rows.append((store, players, request, result, seeded))
                        print(f"{store} {players} {request}: {result}", flush=True)
                    if redis and players == max(int(p) for p in args.players.split(",")):
                        count = 1000000
                        zadd = redis_benchmark(redis.port, ["ZADD", "bench:{z}", "__rand_int__", "m:__rand_int__"], count)
                        zrevrank = redis_benchmark(redis.port, ["ZREVRANK", "bench:{z}", "m:__rand_int__"], count)
                        benchmark = (zadd, zrevrank)
                finally:
                    server.stop()
                    if redis:
                        redis.stop()

    print()
    print(f"wrk, {args.connections} connections, {args.threads} threads, {args.seconds} s each, "
          f"median p99 of {args.repeat}; "
          f"players at score {args.score} (mid-board)")
    print()
    print(f"machine: {os.cpu_count()} cores; load: the 1-minute load average as each run began")
    print()
    print("| store | players | request | requests/s | p50 ms | p99 ms | non-200 | socket errors | seed s | load |")
    print("| --- | ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |")
    for store, players, request, r, seeded in rows:
        rate = r["requests"] / (r["duration_us"] / 1e6)
        print(f"| {store} | {players} | {request} | {rate:,.0f} | {r['p50_us'] / 1000:.2f} | "
              f"{r['p99_us'] / 1000:.2f} | {r['bad_status']} | {r['socket_errors']} | {seeded:.1f} | {r['load']:.0f} |")
    print()
    for store in args.stores.split(","):
        for request in REQUESTS:
            p99 = {players: r["p99_us"] for s, players, q, r, _ in rows if s == store and q == request}
            if len(p99) > 1:
                low, high = min(p99), max(p99)
                print(f"{store} {request}: p99 at {high} players / p99 at {low} = {p99[high] / max(p99[low], 1):.2f}")
    if benchmark:
        (zadd, zrevrank) = benchmark
        print()
        print("redis-benchmark, 64 connections, 1M random members of one sorted set:")
        print(f"  ZADD      {zadd[0]:,.0f} requests/s, p50 {zadd[1]:.3f} ms, p99 {zadd[2]:.3f} ms")
        print(f"  ZREVRANK  {zrevrank[0]:,.0f} requests/s, p50 {zrevrank[1]:.3f} ms, p99 {zrevrank[2]:.3f} ms")


if __name__ == "__main__":
    main()
