#!/usr/bin/env bash
# Sets up what is missing, builds the project and runs its tests: once as a
# normal build, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh"

# Each test program runs as three shards instead of a process per test case:
# a process start costs more than most cases, above all under the sanitizers.
run() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DQOR_WERROR=ON -DQOR_TEST_SHARDS=3 "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

# Line tables are all the debug information a test run needs (stack traces of
# the sanitizers and of crashes name file and line); full debug information
# would double the compile and link work.
echo "== normal build =="
run "${QOR_BUILD_DIR:-$root/build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
echo "== sanitizer build (address, undefined) =="
# The benchmarks are built once, by the normal build.
run "${QOR_ASAN_BUILD_DIR:-$root/build-asan}" -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
