"""Runs every contestant on the same data files, in alternating order, and prints one table per
workload: median wall time, throughput, peak resident memory, and the ratio to the program."""

import argparse
import os
import platform
import statistics
import subprocess
import sys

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
}


def contestants(build):
    return [
        ("elojelvaltas", [os.path.join(build, "elojelvaltas")], 5),
        ("elojelvaltas, line by line", [os.path.join(build, "bench", "elojelvaltas_soronkent")], 5),
        ("textbook (getline+atoi)", [os.path.join(build, "bench", "tankonyv")], 5),
        ("awk one-liner", ["awk", AWK, "adat.txt"], 3),
        ("python3 one-liner", [sys.executable, "-c", PYTHON], 3),
        ("wc -l (reading floor)", ["wc", "-l", "adat.txt"], 5),
    ]


def run_once(argv, cwd):
    """Wall seconds, peak resident bytes, standard output and exit status of one run."""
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
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / (1 << 30)
    return f"{cpu}, {os.cpu_count()} cores, {mem:.0f} GiB, Linux {platform.release()}"


def reader():
    """Which line reader the program picks here, by the same processor features it asks for."""
    need = {"avx512bw", "avx512vl", "avx512vbmi", "avx512_vbmi2", "bmi2", "popcnt"}
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("flags"):
                    have = set(line.split(":", 1)[1].split())
                    return "AVX-512" if need <= have else "line by line (no AVX-512)"
    except OSError:
        pass
    return "unknown"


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
    base = statistics.median(w for w, *_ in results["elojelvaltas"])
    print(f"\n{name}: {what}; {size / 1e6:.0f} MB, {lines:,} lines, expected \"{expected}\"\n")
    print("| contestant | runs | median wall s | MB/s | peak RSS MiB | RSS bytes/value | time / program | verdict |")
    print("|---|---|---|---|---|---|---|---|")
    for cname, _, _ in runners:
        rs = results[cname]
        wall = statistics.median(w for w, *_ in rs)
        rss = max(m for _, m, *_ in rs)
        outs = {o for _, _, o, *_ in rs}
        codes = {c for *_, c in rs}
        verdict = "/".join(sorted(outs))
        if codes == {137}:
            print(f"| {cname} | {len(rs)} | > {TIMEOUT} (stopped) | | {rss / MIB:.1f} | | | none |")
            continue
        if cname.startswith("wc"):
            verdict = "(counts lines)"
        elif outs != {expected} or codes != {0}:
            verdict += " WRONG"
        print(f"| {cname} | {len(rs)} | {wall:.3f} | {size / 1e6 / wall:.0f} | {rss / MIB:.1f}"
              f" | {per_value(rss, lines)} | {wall / base:.2f} | {verdict} |")
    prog_rss = max(m for _, m, *_ in results["elojelvaltas"])
    if name == "W1":
        limit = 1.1 * 4 * lines + 32 * MIB
        book = statistics.median(w for w, *_ in results["textbook (getline+atoi)"])
        print(f"\nspeed: textbook / program = {book / base:.1f}x (target 10x or more)")
        print(f"memory: program peak {prog_rss / MIB:.1f} MiB, target at most {limit / MIB:.1f} MiB"
              f" ({'met' if prog_rss <= limit else 'NOT met'})")
    if name == "W3":
        print(f"\nmemory: program peak {prog_rss / MIB:.1f} MiB on a 1 GiB line")
    return True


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
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--workloads", default="W1,W2,W3")
    ap.add_argument("--huge", action="store_true", help="only the run past 2^31 values")
    a = ap.parse_args()
    global MERES
    MERES = os.path.join(a.build, "bench", "meres")
    print(f"machine: {machine()}")
    print(f"reader the program picks here: {reader()}")
    if a.huge:
        return 0 if huge(a.build, a.data) else 1
    ok = True
    for name in a.workloads.split(","):
        ok = bench(a.build, a.data, name) and ok
    ok = fifo_check(a.build, a.data) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
