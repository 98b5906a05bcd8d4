# Helpers that give every target of the project the same shape.

# Warnings for the project's own code; errors when QOR_WERROR is on.
function(qor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat=2 -Wno-unused-parameter
                         -Wno-missing-field-initializers)
  if(QOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A shared platform library: loaded once per process and shared by the host,
# the plug-ins and the engines; its headers sit in its own folder.
function(qor_platform_library name)
  add_library(${name} SHARED ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  qor_warnings(${name})
endfunction()

# A test executable of one library. CTest runs it case by case (each case
# a test of its own), or with QOR_TEST_SHARDS as that many shards.
set(QOR_TEST_SHARDS 0 CACHE STRING
    "Run each test program as this many CTest tests; 0: every test case a CTest test of its own")
# The test programs whose cases run for minutes in all: the host's display,
# person, window and calculation tests, the dialog tests with the
# hidden-value sweeps, the document library's size tests, both plug-ins'
# sketch tests (their typed entries drawn at every pane) and both engines'
# sweeps over every value.
set(QOR_LONG_TESTS test_host test_host_display test_host_person test_host_windows test_wanddialogs
    test_wadedialogs test_qrdom test_wadesketch test_wandsketch test_wallengines test_engines)
set(QOR_LONG_TEST_SHARDS 0 CACHE STRING
    "Run each of the long test programs as this many CTest tests; 0: twice QOR_TEST_SHARDS")
# qor_test(name sources... [ALONE case...]): the cases named after ALONE
# (GoogleTest names, patterns allowed) each run as a shard of their own.
function(qor_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ALONE")
  # One list of leak-checker suppressions for every test program.
  # A run whose every case was skipped ends with 77 (all_skipped_exit.cpp),
  # which CTest counts as a skip. Each runs in a program folder of its own
  # (qortestprogram: private_program_folder.cpp), so its log stays out of the
  # build tree.
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} ${PROJECT_SOURCE_DIR}/tests/support/leak_suppressions.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/all_skipped_exit.cpp $<TARGET_OBJECTS:qortestprogram>)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_link_libraries(${name} PRIVATE qortestsupport GTest::gtest_main GTest::gmock)
  # Every test program is a module of its own: it carries its static module state.
  if(TARGET qorafx_module)
    target_link_libraries(${name} PRIVATE qorafx_module)
  endif()
  qor_warnings(${name})
  # The test code only drives the libraries under test (see QorPch.cmake).
  target_compile_options(${name} PRIVATE ${QOR_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES QOR_TEST TRUE)
  if(QOR_TEST_SHARDS GREATER 0)
    # A few processes per program, each running its share of the cases
    # (GoogleTest's sharding): starting a process per case costs more than
    # most cases, above all under the sanitizers. The programs that run for
    # minutes (QOR_LONG_TESTS) run as QOR_LONG_TEST_SHARDS shards (twice as
    # many by default) and start first (CTest starts the tests of the
    # highest COST first when it has no timings of an earlier run, as on a
    # fresh clone), so that on two cores no long shard starts last and runs
    # alone at the end.
    set(shards ${QOR_TEST_SHARDS})
    set(cost 1)
    if(name IN_LIST QOR_LONG_TESTS)
      if(QOR_LONG_TEST_SHARDS GREATER 0)
        set(shards ${QOR_LONG_TEST_SHARDS})
      else()
        math(EXPR shards "${QOR_TEST_SHARDS} * 2")
      endif()
      set(cost 100)
    endif()
    # GoogleTest deals the cases to the shards in turn, whatever each
    # costs: the few cases that run for minutes (ALONE) take a shard each,
    # on top of the others and started ahead of them (COST), so that no two
    # of them meet in one shard and leave it running long after the others.
    set(alone "")
    if(shards GREATER 1)
      set(alone ${arg_ALONE})
    endif()
    set(index 0)
    foreach(case IN LISTS alone)
      add_test(NAME ${name}.shard${index} COMMAND ${name})
      math(EXPR aloneCost "${cost} * 2")
      set_tests_properties(${name}.shard${index} PROPERTIES SKIP_RETURN_CODE 77 COST ${aloneCost} ENVIRONMENT
        "QOR_TEST_BUILD_DIR=${CMAKE_BINARY_DIR};GTEST_FILTER=${case};QOR_TEST_ALONE=${case}")
      math(EXPR index "${index} + 1")
    endforeach()
    set(filter "")
    if(alone)
      list(JOIN alone ":" others)
      set(filter ";GTEST_FILTER=-${others}")
    endif()
    math(EXPR last "${shards} - 1")
    foreach(share RANGE ${last})
      add_test(NAME ${name}.shard${index} COMMAND ${name})
      set_tests_properties(${name}.shard${index} PROPERTIES SKIP_RETURN_CODE 77 COST ${cost} ENVIRONMENT
        "QOR_TEST_BUILD_DIR=${CMAKE_BINARY_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${share}${filter}")
      math(EXPR index "${index} + 1")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "QOR_TEST_BUILD_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()

# A framework library of common/: static, position-independent and with
# hidden visibility, so that each plug-in carries its own copy and exports
# nothing of it; its headers sit in its own folder.
function(qor_common_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                            VISIBILITY_INLINES_HIDDEN ON)
  qor_warnings(${name})
endfunction()

# A program of fuzz/ (a libFuzzer target, or the replay program of the
# normal builds) made of these sources: in fuzz/bin, with the fuzz support,
# the afx module where there is one, and the test programs' leak-checker
# suppressions (a reader's data object that measures a sketch text asks
# fontconfig too).
function(qor_fuzz_program target)
  add_executable(${target} ${ARGN} ${PROJECT_SOURCE_DIR}/tests/support/leak_suppressions.cpp)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/bin)
  target_link_libraries(${target} PRIVATE qorfuzzsupport)
  if(TARGET qorafx_module)
    target_link_libraries(${target} PRIVATE qorafx_module)
  endif()
  qor_warnings(${target})
endfunction()

# A fuzz target of fuzz/: fuzz_<name>.cpp linked with the libraries, with
# DEFINITIONS to compile it with and DEPENDS built before it. With QOR_FUZZ it
# is the libFuzzer program fuzz_<name>. Otherwise its file joins the replay
# program qor_fuzz_replay (made in fuzz/CMakeLists.txt, compiled in unity
# batches like every target), which holds every target, and CTest replays
# corpus/<name> and regressions/<name> of the calling folder through the
# program's entry <name>; each test runs one target in a process of its own.
function(qor_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEFINITIONS;DEPENDS")
  if(QOR_FUZZ)
    set(target fuzz_${name})
    qor_fuzz_program(${target} fuzz_${name}.cpp)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    set(target qor_fuzz_replay)
    target_sources(${target} PRIVATE fuzz_${name}.cpp)
    # The folders are read when the test runs: regression inputs added
    # later need no new configuration.
    add_test(NAME fuzz.${name} COMMAND ${target} ${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}
                                       ${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name})
  endif()
  target_link_libraries(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
endfunction()

# Every target defined in dir and the folders below it.
function(qor_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qor_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project's own targets that compile sources: libraries, modules and
# programs (not imported ones, not custom targets).
function(qor_collect_compiled_targets out)
  qor_collect_targets(${CMAKE_SOURCE_DIR} all)
  set(targets "")
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT imported)
      list(APPEND targets ${target})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
