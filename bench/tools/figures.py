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
    f.write(f"frames 1\nscreenshot {os.path.join(work, 'one-frame.png')}\nquit\n")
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
add("one-frame headless script with a screenshot, process, fresh data folder", "<= 2x baseline",
    spread(cold, "ms"), f"{statistics.median(cold) / mb:.2f}x")
add("one-frame headless script with a screenshot, process, second start", "<= 1.5x baseline",
    spread(warm, "ms"), f"{statistics.median(warm) / mb:.2f}x")

# 2. In-process benchmarks, repeated.
names = {
    "BM_ColdStartToFirstFrame": ("cold start to the first drawn frame, in-process", "-"),
    "BM_PassDialogFrame": ("pass-dialog frame", "<= 1.5 ms"),
}
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def bench_runs(pattern, repetitions, tag):
    out = os.path.join(work, f"bench-{tag}.json")
    subprocess.run([bench, "--benchmark_filter=" + pattern,
                    f"--benchmark_repetitions={repetitions}",
                    "--benchmark_out=" + out, "--benchmark_out_format=json"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out) as f:
        return [b for b in json.load(f)["benchmarks"] if b.get("run_type") == "iteration"]


def run_bench(pattern, repetitions, tag, counter=None):
    by = {}
    for b in bench_runs(pattern, repetitions, tag):
        value = b[counter] if counter else b["real_time"] * scale[b["time_unit"]]
        by.setdefault(b["run_name"], []).append(value)
    return by


by = {}
for run_name, values in run_bench("|".join(names), max(3, min(runs, 5)), "start").items():
    by.setdefault(run_name.split("/")[0], []).extend(values)
for name, (figure, goal) in names.items():
    if name not in by:
        add(figure, goal, "not run (see velmora_bench)")
        continue
    add(figure, goal, spread(by[name], "ms", 2))

pop_in = bench_runs("BM_PassDialogPopIn", max(2, min(runs, 3)), "popin")
if pop_in:
    add("pass dialog popping in, fresh game: mean frame of its first 30", "-",
        spread([b["real_time"] * scale[b["time_unit"]] / 30 for b in pop_in], "ms", 2),
        "slowest frame " + spread([b["maxMs"] for b in pop_in], "ms", 1))

# Every level: its level-screen frame and its first frame from cold caches, as a table.
per_level = {}
for name, reps, counter in (("BM_LevelScreenFrame", max(2, min(runs, 3)), "medianMs"),
                            ("BM_LevelFirstFrameCold", 1, None),
                            ("BM_LevelFirstFrameAfterPass", 1, None)):
    for run_name, values in run_bench(name + "/", reps, name, counter).items():
        per_level.setdefault(int(run_name.split("/")[1]), {})[name] = values
level_rows = []
for level in sorted(per_level):
    f = per_level[level].get("BM_LevelScreenFrame", [])
    c = per_level[level].get("BM_LevelFirstFrameCold", [])
    a = per_level[level].get("BM_LevelFirstFrameAfterPass", [])
    level_rows.append((1000 + level, statistics.median(f) if f else None,
                       statistics.median(c) if c else None,
                       statistics.median(a) if a else None))
for col, figure, goal, limit in (
        (1, "level-screen frame (median of 200), every level", "<= 0.6 ms", 0.6),
        (3, "a level's first frame after the pass dialog (made ahead), every level",
         "<= 16 ms", 16.0),
        (2, "a level's first frame, cold caches, nothing made ahead, every level", "-", 16.0)):
    values = [(r[0], r[col]) for r in level_rows if r[col] is not None]
    if not values:
        add(figure, goal, "not run (see velmora_bench)")
        continue
    meds = [v for _, v in values]
    worst = max(values, key=lambda x: x[1])
    over = sum(1 for v in meds if v > limit)
    add(figure + f" (worst {worst[0]}, {over} of {len(meds)} over)", goal,
        spread(meds, "ms", 2))

# Window (a real X server: Xvfb) when there is one to start: first frame as a whole process,
# fresh and second start, and the CPU a level takes while it animates.
if shutil.which("Xvfb"):
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1600x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    display = ":" + xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")

    def window(frames, data, extra=()):
        cmd = [game, "--data-dir", data, "--set", f"window-frames={frames}", *extra]
        start = time.perf_counter()
        before = os.times()
        done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True)
        after = os.times()
        if done.returncode != 0:
            sys.exit(f"bench.sh: {' '.join(cmd)} failed:\n{done.stderr[-2000:]}")
        cpu = (after.children_user - before.children_user +
               after.children_system - before.children_system)
        return (time.perf_counter() - start) * 1000, cpu

    warm_window = os.path.join(work, "window-warm")
    window(1, warm_window)
    fresh, second, share = [], [], []
    for i in range(runs):
        fresh.append(window(1, os.path.join(work, f"window-cold{i}"))[0])
        second.append(window(1, warm_window)[0])
    for i in range(max(2, min(runs, 3))):
        short_wall, short_cpu = window(60, warm_window, ("--level", "13"))
        long_wall, long_cpu = window(360, warm_window, ("--level", "13"))
        share.append(100 * (long_cpu - short_cpu) / ((long_wall - short_wall) / 1000))
    xvfb.terminate()
    xvfb.wait()
    add("window first frame, process, fresh data folder (Xvfb)", "<= 150 ms", spread(fresh, "ms"))
    add("window first frame, process, second start (Xvfb)", "-", spread(second, "ms"))
    add("CPU while level 1013 animates in the window (Xvfb)", "<= 12 % of a core",
        spread(share, "%"))
else:
    add("window figures", "-", "not run: no Xvfb")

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
    levels = len(re.findall(r"^\d{4} passed in", text, re.M))
add(f"demo over the {levels} built levels, no screenshots", "<= 1.5 s",
    spread(times, "s", 2), f"{frames / statistics.median(times):.0f} level frames/s")
add(f"demo peak RSS over the {levels} built levels", "<= 100 MB", spread(peaks, "MB", 0))
shots = []
for i in range(2):
    shots.append(timed([game, "--demo", "--set", "audio=off", "--data-dir",
                        os.path.join(work, f"shots{i}"), "--screenshots",
                        os.path.join(work, f"shots{i}", "png")]) / 1000)
add(f"demo over the {levels} built levels with screenshots", "<= 4 s", spread(shots, "s", 2))

shutil.rmtree(work, ignore_errors=True)
w = [max(len(r[i]) for r in rows + [("figure", "goal", "measured (min/median/max)", "ratio")])
     for i in range(4)]
line = lambda r: "| " + " | ".join(c.ljust(w[i]) for i, c in enumerate(r)) + " |"
print(line(("figure", "goal", "measured (min/median/max)", "ratio")))
print("|" + "|".join("-" * (x + 2) for x in w) + "|")
for r in rows:
    print(line(r))

if level_rows:
    print()
    print("| level | level-screen frame (ms, goal 0.6) | first frame after the pass dialog "
          "(ms, goal 16) | first frame, cold, nothing ahead (ms) |")
    print("|---|---|---|---|")
    for level, frame, cold, ahead in level_rows:
        f = "-" if frame is None else f"{frame:.2f}" + (" over" if frame > 0.6 else "")
        a = "-" if ahead is None else f"{ahead:.1f}" + (" over" if ahead > 16 else "")
        c = "-" if cold is None else f"{cold:.1f}"
        print(f"| {level} | {f} | {a} | {c} |")
