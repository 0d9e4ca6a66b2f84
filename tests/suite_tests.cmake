# tolvek_suite_tests(TARGET [PROPERTY VALUE]...): a ctest entry for each test
# suite of a GoogleTest program, so that one suite crashing hides no other's
# results. ctest asks the program for its suites as it starts (again only
# once the program has been rebuilt): new tests need no list kept by hand.
function(tolvek_suite_tests target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${script} CONTENT "\
set(name [==[${target}]==])
set(program [==[$<TARGET_FILE:${target}>]==])
set(emulator [==[$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>]==])
set(properties [==[${ARGN}]==])
set(cache [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt]==])
include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/suite_tests_ctest.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
