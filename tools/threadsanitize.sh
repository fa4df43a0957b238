#!/usr/bin/env bash
# Builds the unit tests with ThreadSanitizer and runs the suites whose code runs threads: the
# sound engine's mixer and device threads, movies' decoding threads, network requests, the script
# engine, and the headless runner (its own process, which mixes sound up to each frame's time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DHELIXPANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan -j"$(nproc)" --target helixpane-unit-tests helixpane-display-tests helixpane-run
# Mesa's software renderer synchronises its threads in ways ThreadSanitizer cannot see.
export TSAN_OPTIONS="suppressions=$PWD/tools/threadsanitize.supp halt_on_error=1"
tests/support/with-display.sh build-tsan/bin/helixpane-unit-tests \
  --gtest_filter='Sound*:Movie*:NetworkSupport.*:PlayerNetwork.*:ScriptEngine*:ExtensionScripts.*:HeadlessRun.*'
# Movies decode into textures, so their suites need a driver that has them.
tests/support/with-display.sh build-tsan/bin/helixpane-display-tests --gtest_filter='Movie*:DemoMovie.*'
