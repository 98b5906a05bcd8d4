#!/usr/bin/env bash
# The main job: calculate the example positions of both wall plug-ins
# (Murdetail's wall details and Murcheck's masonry walls) with the host program.
# Installs what the build needs (as root, or through sudo, when a package is
# missing), builds everything, copies examples/ fresh to
# <build>/main-job/positions (with a registry folder of its own beside it),
# runs `borvik2005 calc` on it, prints where the results are and exits with
# the host's exit code.
#
#   scripts/main-job.sh [--build-dir DIR] [--jobs N]
#
# The build folder defaults to build/ in the source tree (or $QOR_BUILD_DIR),
# the number of parallel build jobs to the number of cores (or $QOR_JOBS).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QOR_BUILD_DIR:-$root/build}
jobs=${QOR_JOBS:-$(nproc 2>/dev/null || echo 2)}

while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    -h|--help) sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "main-job: unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
case $build in /*) ;; *) build=$PWD/$build ;; esac

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --parallel "$jobs"

job="$build/main-job"
rm -rf "$job"
mkdir -p "$job/positions" "$job/registry"
cp "$root"/examples/*.qrx "$job/positions/"

status=0
QOR_REGISTRY_DIR="$job/registry" "$build/stage/bin/borvik2005" calc "$job/positions" || status=$?
echo
echo "result documents: $job/positions/*.rtf"
exit "$status"
