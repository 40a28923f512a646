"""Runs every contestant on the same data files, in alternating order, and prints one table per
workload: median wall time, throughput, peak resident memory, and the ratios to the program and to
the floor of its design. Writes a bar chart of each contestant's speed against the textbook
reading, workload by workload, with gnuplot."""

import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

MIB = 1 << 20
MERES = ""  # the launcher that measures a run, set from --build
TIMEOUT = 120  # seconds; a contestant that takes longer is stopped and not run again

AWK = (
    r"{ v = 0; if (match($0, /^[ \t\v\f\r]*[-+]?[0-9]+/)) v = substr($0, RSTART, RLENGTH) + 0;"
    r" if (p > 0 && v < 0) { f = 1; exit } p = v }"
    r' END { print f ? "Volt" : "Nem volt" }'
)

# Only a value's sign matters, so the line's sign is read off its text: clamping keeps it.
PYTHON = (
    "import re\n"
    "r = re.compile(rb'[ \\t\\v\\f\\r]*([-+]?)0*([1-9]?)')\n"
    "p, o = 0, 'Nem volt'\n"
    "for l in open('adat.txt', 'rb'):\n"
    "    m = r.match(l); s = (-1 if m[1] == b'-' else 1) if m[2] else 0\n"
    "    if p > 0 and s < 0: o = 'Volt'; break\n"
    "    p = s\n"
    "print(o)\n"
)

WORKLOADS = {
    # name: (generator argument, lines, expected verdict, what it shows)
    "W1": ("w1", 50_000_000, "Nem volt", "50,000,000 values in -1,000,000..1,000,000"),
    "W2": ("w2", 100_000_000, "Nem volt", "100,000,000 values in -9..9"),
    "W3": ("w3", 2, "Volt", "one line of 1 GiB of digits, then -1"),
    "W4": ("w4", 50_000_000, "Nem volt", "50,000,000 values uniform over the whole 32-bit range"),
    "W5": ("w5", 50_000_000, "Nem volt",
           "50,000,000 values in -10,000,000..10,000,000, right-aligned in 12 columns, CR LF"),
    "W6": ("w6", 50_000_000, "Nem volt", "50,000,000 readings with two decimals, such as -123.45"),
    "W7": ("w7", 50_000_000, "Nem volt",
           "50,000,000 lines, each in one of the shapes above or with a plus sign, CR LF in some"),
    "W8": ("w8", 50_000_000, "Nem volt",
           "50,000,000 values in -1,000,000..1,000,000 after a tab or a mix of tabs and blanks"),
    "W9": ("w9", 50_000_000, "Nem volt",
           "50,000,000 lines of a semicolon-separated file, 3 to 5 columns, the value first"),
    "W10": ("w10", 50_000_000, "Nem volt",
            "50,000,000 values in -9,999,999..9,999,999, right-aligned in 8 columns, CR LF"),
    "W11": ("w11", 50_000_000, "Nem volt",
            "50,000,000 short semicolon lines: a value in -9,999..9,999, a date, a one-letter code"),
    "W12": ("w12", 50_000_000, "Nem volt",
            "50,000,000 values in -10,000,000..10,000,000 zero-padded to 12 columns, CR LF"),
}
PROGRAM = "elojelvaltas"
LINE_BY_LINE = "elojelvaltas, line by line"
AVX2 = "elojelvaltas, AVX2 reader"
TEXTBOOK = "textbook (getline+atoi)"
FLOOR = "floor (finds lines, converts nothing)"
FLOOR_TARGET = 1.5  # the program's time at most this many times the floor's
AVX2_FLOOR_TARGET = 1.3  # the AVX2 reader's time at most this many times the floor's
WINDOWS = "elojelvaltas.exe under wine"
WINDOWS_TEXTBOOK = "textbook .exe under wine"
WINDOWS_TARGET = 1.3  # the Windows build under wine at most this many times the Linux build's time
WINE = []  # the launcher of the Windows programs, set from --windows
WINDOWS_BUILD = ""
QUICK = False  # without the awk and python one-liners, which take most of a whole run's time
# "cold": the page cache dropped before each run, then IDLE seconds of pause, as after a machine
# sat unused; "idle": only the pause, before each warm run. Either runs the program, cat and the
# floor only.
MODE = ""
IDLE = 4
CAT = "cat adat.txt > /dev/null"
COLD_TARGET = 1.25  # the program's cold time at most this many times the cold floor's
MISSED = []  # the targets not met and the wrong verdicts, by workload: the exit status is 1 then


def met(ok, workload, what):
    """ "met" or "NOT met", as the lines under a table say it; a target not met is written down."""
    if not ok:
        MISSED.append(f"{workload}: {what}")
    return "met" if ok else "NOT met"


def load():
    """The machine's load average over 1, 5 and 15 minutes, and its processor count."""
    one, five, fifteen = os.getloadavg()
    return f"{one:.2f}, {five:.2f}, {fifteen:.2f} (1, 5, 15 min) on {os.cpu_count()} processors"


# The program's builds and the floor, whose ratios the targets are, run 9 times: on a shared
# virtual machine, the ratio of medians of 5 moved by up to 0.2 between two runs of the same code.
def contestants(build):
    if MODE:
        return [
            (PROGRAM, [os.path.join(build, "elojelvaltas")], 7),
            (CAT, ["sh", "-c", "cat adat.txt > /dev/null"], 7),
            (FLOOR, [os.path.join(build, "bench", "padlo")], 7),
        ]
    return [
        (PROGRAM, [os.path.join(build, "elojelvaltas")], 9),
        (LINE_BY_LINE, [os.path.join(build, "bench", "elojelvaltas_sse2")], 9),
        (AVX2, [os.path.join(build, "bench", "elojelvaltas_avx2")], 9),
        (TEXTBOOK, [os.path.join(build, "bench", "tankonyv")], 5),
        (FLOOR, [os.path.join(build, "bench", "padlo")], 9),
    ] + ([] if QUICK else [
        ("awk one-liner", ["awk", AWK, "adat.txt"], 3),
        ("python3 one-liner", [sys.executable, "-c", PYTHON], 3),
    ]) + [
        ("wc -l (reading floor)", ["wc", "-l", "adat.txt"], 5),
    ] + ([
        (WINDOWS, WINE + [os.path.join(WINDOWS_BUILD, "elojelvaltas.exe")], 5),
        (WINDOWS_TEXTBOOK, WINE + [os.path.join(WINDOWS_BUILD, "tankonyv.exe")], 3),
    ] if WINE else [])


def pause():
    if MODE == "cold":
        subprocess.run(["sync"], check=True)
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
    if MODE:
        time.sleep(IDLE)


def run_once(argv, cwd):
    """Wall seconds, peak resident bytes, standard output and exit status of one run."""
    pause()
    r = subprocess.run([MERES, str(TIMEOUT), cwd] + argv, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE)
    wall, rss, code = r.stderr.decode().split()[-3:]
    return float(wall), int(rss), r.stdout.decode(errors="replace").strip(), int(code)


def generate(build, data, name, arg):
    folder = os.path.join(data, name)
    path = os.path.join(folder, "adat.txt")
    stamp = path + ".done"
    if not os.path.exists(stamp):
        os.makedirs(folder, exist_ok=True)
        print(f"generating {name} ...", file=sys.stderr, flush=True)
        subprocess.run([os.path.join(build, "bench", "gen"), arg, path], check=True)
        open(stamp, "w").close()
    return folder, os.path.getsize(path)


def machine():
    # The model name alone may say only "AMD EPYC": its family and model tell which one.
    fields = {}
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                key, _, value = line.partition(":")
                if not key.strip():
                    break  # the first processor's lines only
                fields.setdefault(key.strip(), value.strip())
    except OSError:
        pass
    cpu = fields.get("model name", "unknown CPU")
    if "cpu family" in fields and "model" in fields:
        cpu += f" (family {fields['cpu family']}, model {fields['model']})"
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / (1 << 30)
    return f"{cpu}, on processors {processors()}, {mem:.0f} GiB, Linux {platform.release()}"


def processors():
    """The processors that the runs may take, as taskset lists them: "0-2,5"."""
    ranges = []
    for p in sorted(os.sched_getaffinity(0)):
        if ranges and ranges[-1][1] == p - 1:
            ranges[-1][1] = p
        else:
            ranges.append([p, p])
    return ",".join(str(a) if a == b else f"{a}-{b}" for a, b in ranges)


def reader(build):
    """Which line reader the program chooses here, as the tests' probe, a build of it, names it."""
    names = {"avx512": "AVX-512", "avx2": "AVX2", "sse2": "line by line (SSE2)", "cpp": "plain C++"}
    try:
        r = subprocess.run([os.path.join(build, "bench", "probe")], stdout=subprocess.PIPE,
                           check=True)
    except (OSError, subprocess.CalledProcessError):
        return "unknown"
    name = r.stdout.decode().split("\n")[0].strip()  # then the readers of the build
    return names.get(name, name)


def per_value(rss, lines):
    return f"{rss / lines:.2f}" if lines >= 1000 else "-"


def bench(build, data, name):
    arg, lines, expected, what = WORKLOADS[name]
    folder, size = generate(build, data, name, arg)
    runners = contestants(build)
    results = {c[0]: [] for c in runners}
    rounds = max(c[2] for c in runners)
    for r in range(rounds):
        order = runners[r % len(runners):] + runners[: r % len(runners)]
        if r % 2 == 1:
            order.reverse()
        for cname, argv, runs in order:
            done = results[cname]
            if len(done) < runs and not (done and done[-1][3] == 137):
                done.append(run_once(argv, folder))
    base = statistics.median(w for w, *_ in results[PROGRAM])
    floor = statistics.median(w for w, *_ in results[FLOOR])
    print(f"\n{name}{f' ({MODE})' if MODE else ''}: {what}; {size / 1e6:.0f} MB, {lines:,} lines,"
          f" expected \"{expected}\"\n")
    print("| contestant | runs | median wall s | MB/s | peak RSS MiB | RSS bytes/value"
          " | time / program | time / floor | verdict |")
    print("|---|---|---|---|---|---|---|---|---|")
    walls = {}
    for cname, _, _ in runners:
        rs = results[cname]
        wall = statistics.median(w for w, *_ in rs)
        rss = max(m for _, m, *_ in rs)
        outs = {o.replace("\r", "") for _, _, o, *_ in rs}
        codes = {c for *_, c in rs}
        verdict = "/".join(sorted(outs))
        if codes == {137}:
            print(f"| {cname} | {len(rs)} | > {TIMEOUT} (stopped) | | {rss / MIB:.1f} | | | | none |")
            continue
        walls[cname] = wall
        if cname.startswith("wc") or cname == FLOOR or cname == CAT:
            verdict = "(counts lines)"
        elif outs != {expected} or codes != {0}:
            verdict += " WRONG"
            MISSED.append(f"{name}: {cname} said {verdict}")
        print(f"| {cname} | {len(rs)} | {wall:.3f} | {size / 1e6 / wall:.0f} | {rss / MIB:.1f}"
              f" | {per_value(rss, lines)} | {wall / base:.2f} | {wall / floor:.2f} | {verdict} |")
    prog_rss = max(m for _, m, *_ in results[PROGRAM])
    book = walls.get(TEXTBOOK)
    if MODE:
        slowest = max(w for w, *_ in results[PROGRAM])
        print(f"\nslowest run of the program: {slowest:.3f} s, {slowest / base:.2f} times its median")
    if MODE == "cold":
        print(f"program / floor = {base / floor:.2f} (target at most {COLD_TARGET})"
              f" ({met(base <= COLD_TARGET * floor, name, 'cold program / floor')}); against cat:"
              f" {base:.3f} s against {walls[CAT]:.3f} s"
              f" ({met(base < walls[CAT], name, 'cold program faster than cat')}: faster)")
    if MODE:
        return walls
    print(f"\nprogram / floor = {base / floor:.2f} (target at most {FLOOR_TARGET})"
          f" ({met(base <= FLOOR_TARGET * floor, name, 'program / floor')})")
    lbl = walls[LINE_BY_LINE]
    if book is not None:
        print(f"speed: textbook / program = {book / base:.1f}x;"
              f" textbook / line by line = {book / lbl:.1f}x")
    avx2 = walls[AVX2]
    print(f"AVX2 reader / floor = {avx2 / floor:.2f} (target at most {AVX2_FLOOR_TARGET})"
          f" ({met(avx2 <= AVX2_FLOOR_TARGET * floor, name, 'AVX2 reader / floor')}); against the"
          f" line-by-line one: {avx2:.3f} s against {lbl:.3f} s"
          f" ({met(avx2 <= lbl, name, 'AVX2 reader not slower than the line-by-line one')}:"
          " not slower)")
    print(f"released build against the AVX2 reader: {base:.3f} s against {avx2:.3f} s"
          f" ({met(base <= avx2, name, 'released build not slower than the AVX2 reader')}:"
          " not slower)")
    if WINDOWS in walls:
        win = walls[WINDOWS]
        print(f"Windows build under wine against the Linux build: {win:.3f} s against {base:.3f} s,"
              f" {win / base:.2f} times (target at most {WINDOWS_TARGET})"
              f" ({met(win <= WINDOWS_TARGET * base, name, 'Windows build / Linux build')})")
    if lines >= 1000:
        limit = 1.1 * 4 * lines + 32 * MIB
        print(f"memory: program peak {prog_rss / MIB:.1f} MiB, target at most {limit / MIB:.1f} MiB"
              f" ({met(prog_rss <= limit, name, 'peak memory')})")
    else:
        print(f"memory: program peak {prog_rss / MIB:.1f} MiB on a 1 GiB line")
    return walls


def chart(all_walls, path):
    """A bar chart of each contestant's speed against the textbook reading, by workload."""
    gnuplot = shutil.which("gnuplot")
    if gnuplot is None:
        print(f"\nno chart: gnuplot is missing (Debian: apt-get install gnuplot-nox)")
        return
    names = [PROGRAM, LINE_BY_LINE, AVX2, FLOOR, "awk one-liner", "python3 one-liner"]
    table = path + ".dat"
    with open(table, "w") as f:
        f.write("workload\t" + "\t".join(f'"{n}"' for n in names) + "\n")
        for w, walls in all_walls.items():
            book = walls.get(TEXTBOOK)
            if book is None:
                continue
            f.write(w + "\t" + "\t".join(f"{book / walls[n]:.3f}" if n in walls else "0"
                                          for n in names) + "\n")
    script = f"""
set terminal svg size 900,480 dynamic font "sans,12" background "white"
set output "{path}"
set title "Speed against the textbook reading (getline + atoi), higher is faster"
set ylabel "times the textbook reading's speed"
set logscale y
set yrange [0.05:*]
set grid ytics
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set key below
plot for [i=2:{len(names) + 1}] "{table}" using i:xtic(1) title columnheader(i)
"""
    subprocess.run([gnuplot], input=script.encode(), check=True)
    os.remove(table)
    print(f"\nchart: {path}")


def fifo_check(build, data):
    """The W1 content through a named pipe must give the same verdict as the regular file."""
    folder, _ = generate(build, data, "W1", "w1")
    pipe_dir = os.path.join(data, "fifo")
    os.makedirs(pipe_dir, exist_ok=True)
    pipe = os.path.join(pipe_dir, "adat.txt")
    if os.path.exists(pipe):
        os.remove(pipe)
    os.mkfifo(pipe)
    feeder = subprocess.Popen(["sh", "-c", f'cat "{folder}/adat.txt" > "{pipe}"'])
    wall, rss, out, code = run_once([os.path.join(build, "elojelvaltas")], pipe_dir)
    feeder.wait()
    os.remove(pipe)
    same = out == WORKLOADS["W1"][2] and code == 0
    print(f"\nW1 through a named pipe: \"{out}\", {wall:.3f} s, peak {rss / MIB:.1f} MiB"
          f" ({'same verdict as the file' if same else 'DIFFERENT verdict'})")
    return same


def huge(build, data):
    folder = os.path.join(data, "huge")
    path = os.path.join(folder, "adat.txt")
    os.makedirs(folder, exist_ok=True)
    print("generating 2^31 + 2 lines ...", file=sys.stderr, flush=True)
    subprocess.run([os.path.join(build, "bench", "gen"), "huge", path], check=True)
    wall, rss, out, code = run_once([os.path.join(build, "elojelvaltas")], folder)
    os.remove(path)
    ok = out == "Volt" and code == 0
    print(f"\nhuge: 2^31 + 1 lines of 1, then -1: \"{out}\" (exit {code}), {wall:.1f} s,"
          f" peak {rss / MIB:.0f} MiB: {'correct' if ok else 'WRONG'}")
    return ok


def main():
    # Run by bench/run, whose usage is its own: bench/run --help.
    ap = argparse.ArgumentParser(prog="bench/run", usage="bench/run [options] (bench/run --help)")
    ap.add_argument("--build", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--workloads", default=",".join(WORKLOADS))
    ap.add_argument("--chart", default="", help="where the SVG bar chart goes")
    ap.add_argument("--huge", action="store_true", help="only the run past 2^31 values")
    ap.add_argument("--windows", default="", help="the Windows build's folder, run under wine")
    ap.add_argument("--wine", default="wine64", help="wine's loader")
    ap.add_argument("--quick", action="store_true",
                    help="without the awk and python one-liners, and no chart")
    ap.add_argument("--cold", action="store_true",
                    help="the page cache dropped before each run (needs root), then a pause")
    ap.add_argument("--idle", action="store_true", help="a pause before each warm run")
    a = ap.parse_args()
    global MERES, WINE, WINDOWS_BUILD, QUICK, MODE
    QUICK = a.quick
    MODE = "cold" if a.cold else "idle" if a.idle else ""
    if a.cold and os.geteuid() != 0:
        print("--cold drops the page cache before each run, which needs root: run it as root",
              file=sys.stderr)
        return 2
    MERES = os.path.join(a.build, "bench", "meres")
    if a.windows:
        WINE, WINDOWS_BUILD = [a.wine], a.windows
    names = a.workloads.split(",")
    unknown = [n for n in names if n not in WORKLOADS]
    if unknown:
        print(f"bench/run: no workload {', '.join(unknown)}: choose from {', '.join(WORKLOADS)}",
              file=sys.stderr)
        return 2
    print(f"machine: {machine()}")
    print(f"reader the program picks here: {reader(a.build)}")
    # A machine busy with other work makes every figure slower, and the ratios less sure.
    print(f"load average before the runs: {load()}")
    if a.huge:
        if not huge(a.build, a.data):
            MISSED.append("huge: a wrong verdict")
    else:
        measure(a, names)
    print(f"\nload average after the runs: {load()}")
    if MISSED:
        print("NOT met: " + "; ".join(MISSED))
        return 1
    print("every target met, every verdict right")
    return 0


def measure(a, names):
    all_walls = {}
    for name in names:
        all_walls[name] = bench(a.build, a.data, name)
    if MODE:
        print(f"\n{MODE}: " + ("the page cache was dropped, then " if MODE == "cold" else "")
              + f"{IDLE} s of pause before each run")
        return
    if a.chart and not QUICK:
        chart(all_walls, a.chart)
    # The named pipe is fed W1's file: it is read only where W1 was asked for.
    if "W1" in names and not fifo_check(a.build, a.data):
        MISSED.append("W1: a different verdict through a named pipe")


if __name__ == "__main__":
    sys.exit(main())
