# Unity builds: the sources of a target are compiled together, all of them
# as one translation unit (-DQOR_UNITY_BATCH_SIZE=N: N files a unit). Most of
# a unit's compile time goes to what every file of a target shares (loading
# the precompiled header, parsing the headers, instantiating and emitting the
# same templates and inline functions), so fewer, larger units halve the
# build. The libraries' and modules' units of the normal build took 598 CPU-s
# at 8 files a unit, 489 at 16, 457 at 32 and 371 as one unit a target (a busy
# machine, three jobs); the largest unit, qorwin's, then takes 47 s and 0.8 GB.
# The sanitizer build's: 650 CPU-s at 8 files a unit, 542 as one (qorwin's
# unit 79 s and 1.1 GB).
# Off with -DQOR_UNITY=OFF, e.g. to compile one file after another while
# editing.
#
# Sources of one target therefore share a translation unit: file-local
# helpers (static functions, anonymous namespaces) carry names unique within
# their target, and no file relies on a macro or using-directive of another.
# GCC's -Wsubobject-linkage is the one warning that does not fit: it flags a
# class with linkage deriving from an anonymous-namespace class (every test
# fixture) when it is defined outside the main file, which for a unity batch
# is every file but the batch itself; within one source file such a class is
# as local as its base.
#
# A test program has a setting of its own, one unit as well: its files
# share even more (GoogleTest's macros and printers, the fixtures'
# headers, the precompiled header each unit loads) than a library's do, and
# it is compiled without optimisation, so the unit's size costs little.
set(QOR_UNITY_BATCH_SIZE 0 CACHE STRING "Source files per unity translation unit; 0: all of a target's in one")
set(QOR_UNITY_TEST_BATCH_SIZE 0 CACHE STRING
    "Source files per unity translation unit of a test program; 0: all of them in one")

function(qor_apply_unity_builds)
  if(NOT QOR_UNITY)
    return()
  endif()
  qor_collect_compiled_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(is_test ${target} QOR_TEST)
    if(is_test)
      set(batch ${QOR_UNITY_TEST_BATCH_SIZE})
    else()
      set(batch ${QOR_UNITY_BATCH_SIZE})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endforeach()
endfunction()
