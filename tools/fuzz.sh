#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 60),
# with inputs up to 1 MB and bounded memory, starting from the seed corpora.
#   tools/fuzz.sh [seconds] [target-name ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash tools/install-deps.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DHELIXPANE_FUZZ=ON -DHELIXPANE_TESTS=OFF -DHELIXPANE_BENCH=OFF
cmake --build build-fuzz -j"$(nproc)"
# The seeds are written by a program of the ordinary build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target helixpane-make-fuzz-seeds
build/bin/helixpane-make-fuzz-seeds build-fuzz/seeds

seedsOf() {
  case "$1" in
    fuzz-document-load|fuzz-inspector-walk|fuzz-published-executable) echo build-fuzz/seeds/documents ;;
    fuzz-image-decoders|fuzz-loading-image) echo build-fuzz/seeds/images ;;
    fuzz-sound-*) echo build-fuzz/seeds/sounds ;;
    fuzz-movie-*) echo build-fuzz/seeds/movies ;;
    fuzz-document-run) echo build-fuzz/seeds/document-runs ;;
    fuzz-font-description) echo build-fuzz/seeds/fonts ;;
    *) echo "" ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for target in build-fuzz/bin/fuzz-*; do targets+=("$(basename "$target")"); done
fi
for name in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="$(seedsOf "$name")"
  echo "== $name for ${seconds}s"
  # Images at the size limit take a while to decode under the sanitizers; a single allocation
  # may be as large as one image at that limit (256 MiB). Standard output is closed: the sound
  # engine prints its start there, once per input of a whole run; findings go to standard error.
  # Findings are written here, also by a target that works in a folder of its own.
  build-fuzz/bin/"$name" "$corpus" $seeds -max_total_time="$seconds" -timeout=10 -max_len=1048576 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -close_fd_mask=1 -artifact_prefix="$PWD/" -print_final_stats=1
done
