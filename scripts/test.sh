#!/usr/bin/env bash
# Sets up what is missing, builds the project and runs its tests: once as the
# normal build, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/test.sh [--build-dir DIR] [--jobs N]
#
# The normal build is the one scripts/main-job.sh makes (same folder, same
# flags): after the main job it only runs the tests. Its folder defaults to
# build/ in the source tree (or $QOR_BUILD_DIR); the sanitizer build goes to
# DIR-asan beside it (or $QOR_ASAN_BUILD_DIR), build-asan/ by default. The
# number of parallel build jobs defaults to the number of cores (or
# $QOR_JOBS); twice as many test programs run at once.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/build-options.sh"
qor_parse_options test 2,12 "$@"
asan=${QOR_ASAN_BUILD_DIR:-$build-asan}

"$root/scripts/install-deps.sh"

# Twice as many test programs as build jobs run at once: the display tests
# spend part of their time waiting on the X server and the program they
# drive, so one a core leaves the cores partly idle (three a core gained
# nothing on two cores and only costs memory on larger machines).
run() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  (cd "$dir" && ctest --output-on-failure --parallel $((jobs * 2)) --timeout 600)
}

echo "== normal build =="
run "$build" "${qor_normal_build[@]}"
echo "== sanitizer build (address, undefined) =="
# The benchmarks are built once, by the normal build. The libraries,
# plug-ins, engines and host are compiled at -O1, as the sanitizers' makers
# advise: it finds the same faults and halves the time the tests spend in
# sanitized code, for a twentieth more compile work (the test programs' own
# units stay at -O0). GCC's maybe-uninitialized warning is left to the
# normal build: with the sanitizers' checks inlined at -O1 it flags the
# standard library's own code. A sanitized process spends most of its start
# relocating the sanitizers' records (the host's calculation runs start
# hundreds of them): the programs are linked at fixed addresses (-no-pie),
# which leaves only the plug-ins and libraries to relocate. Each shard is a
# sanitized process start (0.3 to 0.9 CPU-seconds with the leak check at
# its end) and, for the display tests, a display server more: the programs
# whose cases take seconds run as one shard, the long ones as six, as in
# the normal build.
run "$asan" -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BENCHMARKS=OFF -DQOR_WERROR=ON \
  -DQOR_TEST_SHARDS=1 -DQOR_LONG_TEST_SHARDS=6 \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1 -Wno-maybe-uninitialized" -DCMAKE_EXE_LINKER_FLAGS=-no-pie
