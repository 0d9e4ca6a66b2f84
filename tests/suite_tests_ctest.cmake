# Read by ctest as it starts (see suite_tests.cmake): one test per suite that
# `program` lists, run with a filter for that suite alone.
function(suite_test test)
  add_test("${test}" ${emulator} "${program}" ${ARGN})
  if(properties)
    set_tests_properties("${test}" PROPERTIES ${properties})
  endif()
endfunction()

set(result 0)
if(NOT EXISTS "${cache}" OR "${program}" IS_NEWER_THAN "${cache}")
  execute_process(COMMAND ${emulator} "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE result TIMEOUT 300)
  if(result EQUAL 0)
    file(WRITE "${cache}" "${listing}")
  endif()
else()
  file(READ "${cache}" listing)
endif()

if(NOT result EQUAL 0)
  # A program that cannot list its tests is one failing test that shows why.
  suite_test("${name}" --gtest_list_tests)
  return()
endif()

# Suites stand at the start of a line and end with a dot; their tests are
# indented. Wine's console ends lines with \r\n.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( .*)?$")
    suite_test("${name}.${CMAKE_MATCH_1}" "--gtest_filter=${CMAKE_MATCH_1}.*")
  endif()
endforeach()
