# Precompiled headers for every C++ target of the build.
#
# Most of a translation unit's compile time is parsing the standard library
# and the platform headers, so a few holder targets precompile them once and
# every other target reuses a holder's header instead of building its own:
# qor_pch_lib* for libraries and modules (position-independent code),
# qor_pch_exe* for programs (position-independent executables), qor_pch_test*
# for test programs (their own optimisation level, with GoogleTest). GCC takes
# a precompiled header only when the optimisation level, PIC/PIE and the
# symbol visibility match, so there is one holder per such set (suffixes
# _hidden, _inl); a target whose flags differ still compiles, from the plain
# headers.
# Off with -DQOR_PCH=OFF, and always in fuzz builds (clang refuses a
# precompiled header built with other options instead of falling back).

# Options of the test programs' own translation units. They only drive the
# libraries under test, so they need no optimisation, and no debug
# information by default: an assertion names its file and line by itself,
# and a stack trace names the test's functions by their symbols and the
# libraries' frames by file and line; leaving the line tables out saves a
# sixth of a test unit's compile (QOR_TEST_DEBUG=-g1 puts them back for a
# debugger). In the sanitizer build they keep AddressSanitizer but not
# UndefinedBehaviorSanitizer: what the tests drive (libraries, plug-ins,
# engines, the host) keeps both, while the checks UBSan would add to the
# expanded assertion macros and printers only double a test unit's compile.
set(QOR_TEST_DEBUG "-g0" CACHE STRING "Debug information of the test programs' own units (-g1: line tables)")
set(QOR_TEST_COMPILE_OPTIONS -O0 ${QOR_TEST_DEBUG})
if(QOR_SANITIZE)
  list(APPEND QOR_TEST_COMPILE_OPTIONS -fno-sanitize=undefined)
endif()

function(_qor_pch_holder name kind header visibility inlines_hidden)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/pch_stub.cpp)
  if(kind STREQUAL "EXECUTABLE")
    # Objects compiled as for an executable (-fPIE, not -fPIC).
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
  if(visibility)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET ${visibility})
  endif()
  if(inlines_hidden)
    set_target_properties(${name} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  endif()
  # The platform headers' folders, named directly: linking qorafx would make
  # the holder wait for the libraries that reuse its header.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch
                             ${CMAKE_SOURCE_DIR}/platform/win ${CMAKE_SOURCE_DIR}/platform/afx)
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${header})
endfunction()

function(qor_apply_precompiled_headers)
  if(NOT QOR_PCH OR QOR_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  qor_collect_compiled_targets(targets)

  set(holders "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # One holder per set of flags GCC checks: test or not, executable or
    # library, symbol visibility.
    get_target_property(is_test ${target} QOR_TEST)
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
    if(NOT visibility)
      set(visibility "")
    endif()
    if(NOT inlines_hidden)
      set(inlines_hidden "")
    endif()
    if(is_test)
      set(kind test)
    elseif(type STREQUAL "EXECUTABLE")
      set(kind exe)
    else()
      set(kind lib)
    endif()
    set(holder qor_pch_${kind})
    if(visibility)
      string(APPEND holder _${visibility})
    endif()
    if(inlines_hidden)
      string(APPEND holder _inl)
    endif()
    if(NOT holder IN_LIST holders)
      list(APPEND holders ${holder})
      if(kind STREQUAL "lib")
        _qor_pch_holder(${holder} LIBRARY qor_pch.h "${visibility}" "${inlines_hidden}")
      else()
        _qor_pch_holder(${holder} EXECUTABLE qor_pch.h "${visibility}" "${inlines_hidden}")
      endif()
      if(kind STREQUAL "test")
        set_property(TARGET ${holder} PROPERTY PRECOMPILE_HEADERS "")
        target_precompile_headers(${holder} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/qor_test_pch.h)
        target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
        target_compile_options(${holder} PRIVATE ${QOR_TEST_COMPILE_OPTIONS})
      endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
    # A header that does not fit is a lost speed-up, never a failed build.
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endforeach()
endfunction()
