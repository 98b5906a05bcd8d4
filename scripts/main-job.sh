#!/usr/bin/env bash
# The main job: calculate the example positions of both wall plug-ins
# (Murdetail's wall details and Murcheck's masonry walls) with the host program.
# Installs what the build needs, builds, copies examples/ fresh to
# build/main-job/positions (with a registry folder of its own beside it), runs
# `borvik2005 calc` on it, prints where the results are and exits with the
# host's exit code.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QOR_BUILD_DIR:-$root/build}
jobs=${QOR_JOBS:-3}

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
