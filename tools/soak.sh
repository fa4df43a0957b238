#!/usr/bin/env bash
# Runs the demo through helixpane-run under AddressSanitizer and UndefinedBehaviorSanitizer with
# random input (tools/soakInput.py), one run per seed, and prints the scenes each run passed
# through. Fails when a run crashes or a sanitizer reports; the run's output then stays in
# build-asan/soak/SEED/.
# Then, under the same sanitizers, reloads a scene with every post effect and a water surface
# RELOADS times, copying the water once per reload (helixpane-reload-soak), and fails when the
# memory in use after the reloads exceeds what it was after a warm-up of 100 by more than 2 MiB:
# a reload that leaves behind as little as 4 KiB on average shows (one that kept its shader
# programs left several MiB). What the first reloads keep for good (about 400 KiB) is kept by
# then; what comes and goes afterwards swung between -250 and +850 KiB over 500 reloads, so 1 MiB
# would leave too little room.
#
#   tools/soak.sh [FIRST_SEED [LAST_SEED [FRAMES [RELOADS]]]]     (default: 1 8 1500 500)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
first="${1:-1}"
last="${2:-8}"
frames="${3:-1500}"
reloads="${4:-500}"
cd "$root"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHELIXPANE_SANITIZE=ON -DHELIXPANE_BENCH=OFF >/dev/null || exit 1
cmake --build build-asan -j"$(nproc)" --target helixpane-run demo helixpane-reload-soak >/dev/null || exit 1
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for seed in $(seq "$first" "$last"); do
  out="build-asan/soak/$seed"
  rm -rf "$out"
  mkdir -p "$out"
  python3 tools/soakInput.py "$seed" "$frames" >"$out/steps.txt"
  build-asan/bin/helixpane-run build-asan/bin/helixpane-demo --frames "$frames" --seed "$seed" \
    --input "$out/steps.txt" --out "$out/run" >"$out/output.txt" 2>&1
  result=$?
  # The expectations name a scene that does not exist, so a finished run ends with status 1.
  scenes=$(grep -o "current scene is [A-Za-z]*" "$out/run/log.txt" 2>/dev/null | cut -d' ' -f4 | uniq | tr '\n' ' ')
  if [ "$result" -gt 1 ] || grep -qE "AddressSanitizer|runtime error" "$out/output.txt"; then
    echo "seed $seed: FAILED (status $result), see $out/output.txt"
    status=1
  else
    echo "seed $seed: scenes $scenes"
    rm -rf "$out"
  fi
done
echo "reloads of a scene with post effects and water:"
if ! tests/support/with-display.sh build-asan/bin/helixpane-reload-soak "$reloads" 100 2048 >build-asan/reload-soak.txt 2>&1 \
    || grep -qE "AddressSanitizer|runtime error" build-asan/reload-soak.txt; then
  grep -E "reloads|grown|AddressSanitizer|runtime error|reload soak" build-asan/reload-soak.txt
  echo "reload soak: FAILED, see build-asan/reload-soak.txt"
  status=1
else
  grep -E "reloads|grown" build-asan/reload-soak.txt
fi
exit $status
