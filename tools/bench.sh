#!/usr/bin/env bash
# Builds and runs the benchmarks. Each measures the program against the stock engine in the
# same run, program and stock runs in turns, and ends with the median of each side and
# program / stock:
#   draw     one frame of the program's drawing against stock drawAll over the same cubes,
#            with the null driver and, on a display, with OpenGL
#   load     loading a generated document of 50,000 mesh nodes (over 100 MiB of mesh data)
#            against reading its bytes in 64 KiB blocks and building the same scene through
#            the engine from memory, with the null driver
#   startup  the demo's start-up to its first frame (published without its loading image,
#            which stays up for seconds on purpose) against a stock program that opens a window
#            of the same size and draws one frame; then an application of one empty scene, the
#            player's own start-up, the same way; then the demo as published up to its loading
#            image, the first frame its user sees
#   fonts    a frame of 100 text overlays whose texts change every frame in the fonts their
#            descriptions ask for against the same overlays in the built-in bitmap font, with
#            the null driver and, on a display, with OpenGL
#   shadows  a frame of 1,000 cubes over a floor with real-time shadow maps against the stock
#            engine's stencil shadow volumes on the same cubes, and against the same frame
#            without shadows (what shadows cost), with OpenGL
# The display is the one set in DISPLAY, else a private virtual one.
# Usage: tools/bench.sh [build-folder] [draw|load|startup|fonts|shadows ...] [options...]   (default: build, all)
# Options go to every benchmark chosen: --runs=N (runs per side; 7, for start-up 15) and the benchmark
# library's own; the load benchmark also takes --nodes=N.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=build
if [ $# -gt 0 ] && [[ "$1" != -* ]] && [[ ! "$1" =~ ^(draw|load|startup|fonts|shadows)$ ]]; then
  build="$1"
  shift
fi
chosen=()
while [ $# -gt 0 ] && [[ "$1" =~ ^(draw|load|startup|fonts|shadows)$ ]]; do
  chosen+=("$1")
  shift
done
[ ${#chosen[@]} -gt 0 ] || chosen=(draw load startup fonts shadows)
cd "$root"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELIXPANE_BENCH=ON >/dev/null

run_on_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    "$@"
  else
    "$root/tests/support/with-display.sh" "$@"
  fi
}

status=0
for name in "${chosen[@]}"; do
  case "$name" in
    draw) target=helixpane-bench-draw-all ;;
    load) target=helixpane-bench-load ;;
    startup) target=helixpane-bench-startup ;;
    fonts) target=helixpane-bench-fonts ;;
    shadows) target=helixpane-bench-shadows ;;
  esac
  cmake --build "$build" -j2 --target "$target"
  echo "== $name"
  if [ "$name" = load ]; then
    "$build/bin/$target" "$@" || status=1
  else
    run_on_display "$build/bin/$target" "$@" || status=1
  fi
done
exit $status
