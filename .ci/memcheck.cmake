# Runs the tests of a CTest label under valgrind memcheck:
#   cmake -DBUILD_DIR=build -DLABEL=readers [-DEXCLUDE=regex] -P .ci/memcheck.cmake
# ctest picks the tests (-L LABEL, -E EXCLUDE), so a new test with the label is run without a
# change here. Each test program runs once under valgrind with a filter naming its chosen tests:
# one valgrind run per test would start Qt under valgrind hundreds of times. A memcheck error or
# a failing test fails the script.
cmake_minimum_required(VERSION 3.25)

foreach(required BUILD_DIR LABEL)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "memcheck.cmake: -D${required}=… is missing")
  endif()
endforeach()
find_program(VALGRIND valgrind REQUIRED)

set(select -L ${LABEL})
if(DEFINED EXCLUDE)
  list(APPEND select -E ${EXCLUDE})
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} ${select} --show-only=json-v1
  WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_VARIABLE json RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of label ${LABEL} in ${BUILD_DIR}")
endif()
string(JSON count LENGTH "${json}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "no test in ${BUILD_DIR} carries the label ${LABEL}")
endif()

# Test names by program; the environment the tests ask for.
set(programs "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON program GET "${json}" tests ${i} command 0)
  string(JSON filter GET "${json}" tests ${i} command 1)
  if(NOT filter MATCHES "^--gtest_filter=([^-:*?]+)$")
    message(FATAL_ERROR "not a single GoogleTest test, or a name a filter cannot hold: ${filter}")
  endif()
  string(MAKE_C_IDENTIFIER "${program}" key)
  if(NOT program IN_LIST programs)
    list(APPEND programs ${program})
    set(names_${key} "")
  endif()
  list(APPEND names_${key} ${CMAKE_MATCH_1})

  string(JSON properties LENGTH "${json}" tests ${i} properties)
  math(EXPR lastProperty "${properties} - 1")
  foreach(p RANGE ${lastProperty})
    string(JSON property GET "${json}" tests ${i} properties ${p} name)
    if(property STREQUAL "ENVIRONMENT")
      string(JSON values LENGTH "${json}" tests ${i} properties ${p} value)
      math(EXPR lastValue "${values} - 1")
      foreach(v RANGE ${lastValue})
        string(JSON assignment GET "${json}" tests ${i} properties ${p} value ${v})
        string(REGEX MATCH "^([^=]+)=(.*)$" _ "${assignment}")
        set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
      endforeach()
    endif()
  endforeach()
endforeach()

# Qt's regular expressions compile to machine code (PCRE2's JIT) that reads whole words past the
# end of a string's used part; memcheck reports each such read. Interpreted, they read only what
# they use, and memcheck sees the same program otherwise.
set(ENV{QT_ENABLE_REGEXP_JIT} 0)

set(failed "")
foreach(program ${programs})
  string(MAKE_C_IDENTIFIER "${program}" key)
  list(LENGTH names_${key} tests)
  list(JOIN names_${key} ":" filter)
  message(STATUS "valgrind memcheck: ${tests} tests of ${program}")
  execute_process(COMMAND ${VALGRIND} --quiet --error-exitcode=1 --track-origins=yes
                          --suppressions=${CMAKE_CURRENT_LIST_DIR}/valgrind.supp
                          ${program} --gtest_brief=1 --gtest_filter=${filter}
    WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND failed ${program})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "valgrind memcheck failed in: ${failed}")
endif()
