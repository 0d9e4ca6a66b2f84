# Window tests: the real dialogs from the real templates, under Wine. Tests
# that show windows share the display's keyboard focus, so they never run at
# the same time (RESOURCE_LOCK).
file(GLOB UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
tolvek_test(ui_tests SOURCES ${UI_TEST_SOURCES} $<TARGET_OBJECTS:tolvek_resources> LIBS tolvek_ui)

# The real program in its own process, driven from outside.
add_executable(e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.cpp)
target_link_libraries(e2e_tests PRIVATE tolvek_options tolvek_test_support GTest::gtest)
add_dependencies(e2e_tests tolvek)
if(TOLVEK_RUN_TESTS)
  add_test(NAME e2e COMMAND e2e_tests $<TARGET_FILE:tolvek>)
  set_tests_properties(ui_tests e2e PROPERTIES RESOURCE_LOCK display)
endif()
