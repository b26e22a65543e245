"""Measures the performance figures for scripts/bench.sh and prints them as a table."""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build, runs = sys.argv[1], int(sys.argv[2])
game = os.path.join(build, "velmora")
baseline = os.path.join(build, "bench", "velmora_baseline")
bench = os.path.join(build, "bench", "velmora_bench")
background = os.path.join("resources", "img", "ui", "bg_home.svg")
work = tempfile.mkdtemp(prefix="velmora-figures-")
rows = []


def spread(values, unit, digits=1):
    v = sorted(values)
    f = f"{{:.{digits}f}}"
    return f"{f.format(v[0])}/{f.format(statistics.median(v))}/{f.format(v[-1])} {unit}"


def timed(cmd):
    start = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    took = (time.perf_counter() - start) * 1000
    if done.returncode != 0:
        sys.exit(f"bench.sh: {' '.join(cmd)} failed:\n{done.stderr[-2000:]}")
    return took


def add(figure, goal, measured, ratio=""):
    rows.append((figure, goal, measured, ratio))
    print(f"  {figure}: {measured} {ratio}", file=sys.stderr, flush=True)


# 1. Whole process of a one-frame headless script against the bare program, side by side.
script = os.path.join(work, "one-frame.txt")
with open(script, "w") as f:
    f.write("frames 1\nquit\n")
warm_dir = os.path.join(work, "warm")
one_frame = [game, "--headless", "--script", script, "--set", "render=every"]
timed(one_frame + ["--data-dir", warm_dir])  # fills the warm folder's raster cache
base, cold, warm = [], [], []
for i in range(runs):
    base.append(timed([baseline, background]))
    cold_dir = os.path.join(work, f"cold{i}")
    cold.append(timed(one_frame + ["--data-dir", cold_dir]))
    warm.append(timed(one_frame + ["--data-dir", warm_dir]))
mb = statistics.median(base)
add("bare SDL baseline process (font, SVG, text, frame)", "-", spread(base, "ms"))
add("one-frame headless script, process, fresh data folder", "<= 1.5x baseline",
    spread(cold, "ms"), f"{statistics.median(cold) / mb:.2f}x")
add("one-frame headless script, process, second start", "<= 1.5x baseline",
    spread(warm, "ms"), f"{statistics.median(warm) / mb:.2f}x")

# 2. In-process benchmarks, repeated.
names = {
    "BM_ColdStartToFirstFrame": ("cold start to the first drawn frame, in-process", "-"),
    "BM_LevelScreenFrame": ("level-screen frame", "<= 0.6 ms"),
    "BM_PassDialogFrame": ("pass-dialog frame", "<= 1.5 ms"),
    "BM_LevelFirstFrameCold": ("a level's first frame, cold caches (worst level)", "<= 16 ms"),
}
out = os.path.join(work, "bench.json")
subprocess.run([bench, "--benchmark_filter=" + "|".join(names),
                f"--benchmark_repetitions={max(3, min(runs, 5))}",
                "--benchmark_out=" + out, "--benchmark_out_format=json"],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
with open(out) as f:
    results = [b for b in json.load(f)["benchmarks"] if b.get("run_type") == "iteration"]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
by = {}
for b in results:
    base_name = b["run_name"].split("/")[0]
    by.setdefault(base_name, {}).setdefault(b["run_name"], []).append(
        b["real_time"] * scale[b["time_unit"]])
for name, (figure, goal) in names.items():
    if name not in by:
        add(figure, goal, "not run (see velmora_bench)")
        continue
    series = by[name]
    if len(series) > 1:  # per level: the worst level's repetitions
        worst = max(series, key=lambda k: statistics.median(series[k]))
        values = series[worst]
        figure += f" [{worst.split('/')[1]}]"
        med = sorted(statistics.median(v) for v in series.values())
        figure += f" (median level {statistics.median(med):.1f} ms)"
    else:
        values = next(iter(series.values()))
    add(figure, goal, spread(values, "ms", 2))

# 3. The demo over every built level without screenshots: time, frames, peak memory.
times, peaks, frames = [], [], 0
for i in range(max(2, min(runs, 3))):
    log = os.path.join(work, f"demo{i}.log")
    start = time.perf_counter()
    with open(log, "w") as f:
        done = subprocess.run(["/usr/bin/time", "-f", "peak %M", game, "--demo", "--set",
                               "audio=off", "--data-dir", os.path.join(work, f"demo{i}")],
                              stdout=f, stderr=subprocess.STDOUT)
    times.append(time.perf_counter() - start)
    text = open(log).read()
    if done.returncode != 0:
        sys.exit(f"bench.sh: the demo failed, see {log}")
    peaks.append(int(re.findall(r"peak (\d+)", text)[-1]) / 1024)
    frames = sum(int(n) for n in re.findall(r"passed in (\d+) frames", text))
    levels = len(re.findall(r"^\d+ passed", text, re.M))
add(f"demo over the {levels} built levels, no screenshots", "all 80 <= 10 s",
    spread(times, "s", 2), f"{frames / statistics.median(times):.0f} level frames/s")
add(f"demo peak RSS over the {levels} built levels", "<= 120 MB", spread(peaks, "MB", 0))

shutil.rmtree(work, ignore_errors=True)
w = [max(len(r[i]) for r in rows + [("figure", "goal", "measured (min/median/max)", "ratio")])
     for i in range(4)]
line = lambda r: "| " + " | ".join(c.ljust(w[i]) for i, c in enumerate(r)) + " |"
print(line(("figure", "goal", "measured (min/median/max)", "ratio")))
print("|" + "|".join("-" * (x + 2) for x in w) + "|")
for r in rows:
    print(line(r))
