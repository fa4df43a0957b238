#!/usr/bin/env bash
# Shows where a program's start-up goes, phase by phase: when each phase ran, the main thread's
# CPU time in it and how much of that was spent inside the OpenGL driver. The program is ended by
# the start-up benchmark's probe right after the given frame reached the display, as in
# helixpane-bench-startup. It runs eight times first so that the driver's shader cache is warm:
# a run ended at once leaves some of what the driver would cache unwritten.
#
#   tools/profile-startup.sh [--frame N] EXECUTABLE [ARGUMENTS...]
#
# Needs perf (installed by tools/install-deps.sh) and a build in build/ (BUILD_DIR to change it).
# Without a display it starts a private one.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
frame=2
if [ "${1:-}" = "--frame" ]; then
  frame="$2"
  shift 2
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--frame N] EXECUTABLE [ARGUMENTS...]" >&2
  exit 2
fi
probe="$build/lib/libhelixpane-bench-first-frame-probe.so"
if [ ! -f "$probe" ]; then
  echo "profile-startup: $probe is missing; build the target helixpane-bench-startup" >&2
  exit 1
fi

if [ -z "${HELIXPANE_PROFILE_ON_DISPLAY:-}" ]; then
  HELIXPANE_PROFILE_ON_DISPLAY=1 exec "$root/tests/support/with-display.sh" "$0" --frame "$frame" "$@"
fi

work="$(mktemp -d /tmp/helixpane-profile-XXXXXX)"
trap 'rm -rf "$work"' EXIT
# What the program caches or stores stays in this run's folder, as in the benchmark.
export XDG_DATA_HOME="$work" XDG_CACHE_HOME="$work"
for warm in 1 2 3 4 5 6 7 8; do
  LD_PRELOAD="$probe" HELIXPANE_PROBE_FRAME="$frame" "$@" >/dev/null 2>&1 || true
done
LD_PRELOAD="$probe" HELIXPANE_PROBE_FRAME="$frame" \
  perf record -q -F 4000 --call-graph dwarf,32768 -o "$work/perf.data" "$@" >/dev/null 2>&1 || true
perf script -i "$work/perf.data" -F pid,tid,time,ip,sym,dso 2>/dev/null >"$work/samples.txt"
python3 "$root/tools/startupPhases.py" "$work/samples.txt" 4000
