# Run by ctest for a test program of a cross build (see tests/CMakeLists.txt): lists the program's
# tests through the emulator (wine) and registers one ctest test per test suite, which runs that
# suite's tests in one process. Starting wine per test case costs more than most tests take, so
# the whole run would not end in time; a suite keeps its cases apart from the other suites', and
# one that crashes takes only its own suite with it. Every suite writes its results as XML into
# `results`, for the counts of passed, skipped and failed tests.
#
# Expects: program, emulator, name, label, results, timeout.
execute_process(COMMAND ${emulator} ${program} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  # A program that cannot even list its tests is one failing test, saying why.
  add_test("${name}:not-listed" ${CMAKE_COMMAND} -E echo "${name} did not list its tests: ${result} ${errors}")
  set_tests_properties("${name}:not-listed" PROPERTIES WILL_FAIL TRUE LABELS "${label}")
  return()
endif()
file(MAKE_DIRECTORY "${results}")
# Wine shows the machine's own files on drive Z:.
set(results_there "${results}")
if(emulator MATCHES "wine")
  set(results_there "Z:${results}")
endif()
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line is "Suite." or "Prefix/Suite.  # TypeParam = …"; its cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(REPLACE "/" "-" file "${suite}")
    add_test("${name}:${suite}" ${emulator} ${program} "--gtest_filter=${suite}.*"
      "--gtest_output=xml:${results_there}/${name}-${file}.xml")
    set_tests_properties("${name}:${suite}" PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout} LABELS "${label}")
  endif()
endforeach()
