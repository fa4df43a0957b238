"""Sums a start-up's perf samples (perf script with pid, tid, time, ip, sym, dso) by phase.

   python3 tools/startupPhases.py SAMPLES_FILE SAMPLES_PER_SECOND

A sample belongs to the first phase one of whose functions is on its stack; the main thread's
samples outside every phase count as "other". Times are in milliseconds from the first sample.
"""
import sys

# (phase, functions that mark it); the player's functions first, then the stock program's.
PHASES = [
    ("device", ("CPlayer::createDevice", "createDeviceEx")),
    ("loading screen", ("CPlayer::showLoadingScreen",)),
    ("sound", ("CPlayer::createSoundEngine",)),
    ("document", ("CPlayer::loadDocument",)),
    ("script engine", ("CPlayer::createScriptEngine",)),
    ("scene activation", ("CPlayer::activateScene",)),
    ("start, the rest", ("CPlayer::construct",)),
    ("first frame", ("CPlayer::run", "drawAll", "beginScene", "endScene")),
]
DRIVER_LIBRARIES = ("swrast_dri.so", "libLLVM", "libGLX", "libglapi", "libGLdispatch", "libGL.so")
COMPILER_LIBRARY = "libLLVM"


def read_samples(path):
    samples = []
    current = None
    with open(path, errors="replace") as lines:
        for line in lines:
            if not line.strip():
                if current:
                    samples.append(current)
                current = None
            elif not line[0].isspace():
                fields = line.split()
                process, thread = fields[0].split("/") if "/" in fields[0] else (fields[0], fields[1])
                time_field = next(f for f in fields if f.endswith(":"))
                current = {"main": process == thread, "time": float(time_field[:-1]), "stack": []}
            elif current is not None:
                current["stack"].append(line.strip())
    if current:
        samples.append(current)
    return samples


def phase_of(stack):
    for name, markers in PHASES:
        if any(marker in frame for frame in stack for marker in markers):
            return name
    return "other"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    samples = read_samples(sys.argv[1])
    milliseconds_per_sample = 1000.0 / float(sys.argv[2])
    if not samples:
        sys.exit("no samples: was perf allowed to record?")
    start = min(sample["time"] for sample in samples)
    end = max(sample["time"] for sample in samples)
    table = {}
    threads = 0.0
    for sample in samples:
        if not sample["main"]:
            threads += milliseconds_per_sample
            continue
        stack = sample["stack"]
        row = table.setdefault(phase_of(stack), {"from": sample["time"], "to": sample["time"], "cpu": 0.0,
                                                  "driver": 0.0, "compiler": 0.0})
        row["from"] = min(row["from"], sample["time"])
        row["to"] = max(row["to"], sample["time"])
        row["cpu"] += milliseconds_per_sample
        if any(library in frame for frame in stack for library in DRIVER_LIBRARIES):
            row["driver"] += milliseconds_per_sample
        if any(COMPILER_LIBRARY in frame for frame in stack):
            row["compiler"] += milliseconds_per_sample
    print("%-18s %8s %8s %9s %12s %14s" % ("phase", "from", "to", "main CPU", "in GL driver",
                                          "driver compiler"))
    for name, row in sorted(table.items(), key=lambda item: item[1]["from"]):
        print("%-18s %8.1f %8.1f %9.1f %12.1f %14.1f" % (name, (row["from"] - start) * 1000,
                                                       (row["to"] - start) * 1000, row["cpu"],
                                                       row["driver"], row["compiler"]))
    print("end %.1f ms; other threads' CPU (the driver's rasterizer among them) %.1f ms"
          % ((end - start) * 1000, threads))


main()
