# Window tests: the real dialogs from the real templates, under Wine. Tests
# that show windows share the display's keyboard focus, so they never run at
# the same time (RESOURCE_LOCK).
file(GLOB UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
# The allocation probe counts the blocks that windows leave behind.
tolvek_test(ui_tests SOURCES ${UI_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/framework/allocation_probe.cpp
            $<TARGET_OBJECTS:tolvek_resources> LIBS tolvek_ui)

# The real program in its own process, driven from outside.
add_executable(e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.cpp)
target_link_libraries(e2e_tests PRIVATE tolvek_options tolvek_test_support GTest::gtest)
add_dependencies(e2e_tests tolvek)
if(TOLVEK_RUN_TESTS)
  add_test(NAME e2e COMMAND e2e_tests $<TARGET_FILE:tolvek>)
  set_tests_properties(ui_tests e2e PROPERTIES RESOURCE_LOCK display)
endif()

# Message tables refuse, at compile time, a handler of a class the table's
# owner does not derive from and a handler whose signature does not match its
# message. The checks' source compiles as it stands; ctest builds it with each
# mistake switched on and expects the compiler's refusal, for the right reason.
set(TOLVEK_TABLE_CHECKS ${CMAKE_CURRENT_SOURCE_DIR}/ui/compile_checks/message_tables.cpp)
add_library(message_table_checks OBJECT ${TOLVEK_TABLE_CHECKS})
target_link_libraries(message_table_checks PRIVATE tolvek_options)
foreach(mistake FOREIGN_HANDLER WRONG_SIGNATURE COMMAND_WITH_ARGUMENTS)
  string(TOLOWER ${mistake} name)
  add_library(message_table_refuses_${name} OBJECT EXCLUDE_FROM_ALL ${TOLVEK_TABLE_CHECKS})
  target_link_libraries(message_table_refuses_${name} PRIVATE tolvek_options)
  target_compile_definitions(message_table_refuses_${name} PRIVATE TOLVEK_${mistake})
  if(TOLVEK_RUN_TESTS)
    add_test(NAME message_table_refuses_${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target message_table_refuses_${name})
  endif()
endforeach()
if(TOLVEK_RUN_TESTS)
  set_tests_properties(message_table_refuses_foreign_handler PROPERTIES
    PASS_REGULAR_EXPRESSION "the handler belongs to a class that this table's owner does not derive from")
  set_tests_properties(message_table_refuses_wrong_signature message_table_refuses_command_with_arguments PROPERTIES
    PASS_REGULAR_EXPRESSION "the handler's signature does not match what its message delivers")
endif()
if(TOLVEK_RUN_TESTS)
  # They build in the one build tree: one at a time.
  set_tests_properties(message_table_refuses_foreign_handler message_table_refuses_wrong_signature
                       message_table_refuses_command_with_arguments PROPERTIES RESOURCE_LOCK build_tree)
endif()
