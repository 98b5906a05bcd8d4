# Sourced by main-job.sh and test.sh: the one configuration of the normal build
# and the options both scripts take. Both scripts build the same folder with the
# same flags, so whichever runs second finds the first one's build up to date.

# Line tables are all the debug information a test run needs (stack traces of
# the sanitizers and of crashes name file and line; the test programs' own
# units go without, cmake/QorPch.cmake); full debug information
# would double the compile and link work. Each test program runs as three
# shards instead of a process per test case: a process start costs more than
# most cases, above all under the sanitizers.
qor_normal_build=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
                  -DQOR_WERROR=ON -DQOR_TEST_SHARDS=3)

# qor_parse_options NAME LINES ARGS...: reads --build-dir DIR, --jobs N and
# --help (which prints lines LINES of the calling script's header) into
# $build and $jobs; the defaults are $QOR_BUILD_DIR or build/ in the source
# tree, and $QOR_JOBS or the number of cores. A relative folder is taken from
# the current one.
qor_parse_options() {
  local name=$1 lines=$2; shift 2
  build=${QOR_BUILD_DIR:-$root/build}
  jobs=${QOR_JOBS:-$(nproc 2>/dev/null || echo 2)}
  while [ $# -gt 0 ]; do
    case $1 in
      --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
      --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
      -h|--help) sed -n "${lines}p" "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
      *) echo "$name: unknown argument: $1 (see --help)" >&2; exit 2 ;;
    esac
  done
  case $jobs in ''|*[!0-9]*|0) echo "$name: --jobs needs a number above 0, not '$jobs'" >&2; exit 2 ;; esac
  case $build in /*) ;; *) build=$PWD/$build ;; esac
}
