# Window tests: the real dialogs from the real templates, under Wine, a ctest
# entry per test suite. Tests that show windows share the display's keyboard
# focus, so they never run at the same time (RESOURCE_LOCK).
file(GLOB UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/framework/win32/*_test.cpp)
# The allocation probe counts the blocks that windows leave behind.
tolvek_test(ui_tests BY_SUITE SOURCES ${UI_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/support/allocation_probe.cpp
            $<TARGET_OBJECTS:tolvek_resources> LIBS tolvek_ui PROPERTIES RESOURCE_LOCK display)

# The real program in its own process, driven from outside: through window
# messages (e2e_tests), and with real key events (typing_test, window_test,
# list_menu_test, filter_test and data_test, which ask e2e_probe where to
# click and when the keys can go; data_test reads and fills the clipboard
# through clipboard_probe as well as xclip).
add_executable(e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.cpp)
target_link_libraries(e2e_tests PRIVATE tolvek_options tolvek_test_support GTest::gtest)
add_dependencies(e2e_tests tolvek tolvek-data)
add_executable(e2e_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_probe.cpp)
target_link_libraries(e2e_probe PRIVATE tolvek_options tolvek_test_support)
# Another program at the clipboard, for data_test.
add_executable(clipboard_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/clipboard_probe.cpp)
target_link_libraries(clipboard_probe PRIVATE tolvek_options)

# Message tables refuse, at compile time, a handler of a class the table's
# owner does not derive from and a handler whose signature does not match its
# message. The checks' source compiles as it stands; ctest builds it with each
# mistake switched on and expects the compiler's refusal, for the right reason.
set(TOLVEK_TABLE_CHECKS ${CMAKE_CURRENT_SOURCE_DIR}/framework/win32/message_map_checks.cpp)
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

if(NOT TOLVEK_RUN_TESTS)
  return()
endif()

# The tests' Wine session, opened before the first test that needs it (or by
# that test itself) and ended after the last.
add_test(NAME wine_session_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
add_test(NAME wine_session_stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine)

# The safe save on a full disk: the same program with its file size limited.
add_test(NAME portable_tests_disk_full
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/run-with-file-size-limit 64
                 $<TARGET_FILE:portable_tests> --gtest_filter=FileTest.DiskFull*)
# A new group on a full disk: the window tests that need it, with no file writable.
add_test(NAME ui_tests_disk_full
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/run-with-file-size-limit 0
                 $<TARGET_FILE:ui_tests> --gtest_filter=GroupManager.FailedCreate*)
add_test(NAME e2e COMMAND e2e_tests $<TARGET_FILE:tolvek> $<TARGET_FILE:tolvek-data>)
add_test(NAME e2e_typing COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/typing_test
                                 $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe>)
add_test(NAME e2e_window COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_test
                                 $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe>)
add_test(NAME e2e_session COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/session_test
                                  $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe>)
add_test(NAME e2e_kills COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/kill_test
                                $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe> $<TARGET_FILE:tolvek-data>)
add_test(NAME e2e_list_menu COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/list_menu_test
                                    $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe>)
add_test(NAME e2e_filter COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/filter_test
                                 $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe>)
add_test(NAME e2e_data COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/data_test
                               $<TARGET_FILE:tolvek> $<TARGET_FILE:e2e_probe> $<TARGET_FILE:clipboard_probe>)
set_tests_properties(portable_tests_disk_full ui_tests_disk_full e2e e2e_typing e2e_window e2e_list_menu e2e_filter
                     e2e_session e2e_kills e2e_data PROPERTIES ${TOLVEK_TEST_PROPERTIES})
set_tests_properties(ui_tests_disk_full e2e e2e_typing e2e_window e2e_list_menu e2e_filter e2e_session e2e_kills
                     e2e_data PROPERTIES
                     RESOURCE_LOCK display)
# Dragging, maximising and starting the program twice take longer than the other end-to-end runs.
set_tests_properties(e2e_window PROPERTIES TIMEOUT 300)
# The kill rounds start the program twice a round (TOLVEK_CRASH_ROUNDS=50 for the long run).
set_tests_properties(e2e_kills PROPERTIES TIMEOUT 3600)

# tolvek-data.exe in its own process under Wine: full devices, a closed pipe,
# the standard input, and a table edited by Python's csv module brought back.
if(TOLVEK_RUN_TESTS)
  add_test(NAME tool_streams
           COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/tool_streams.py --wine
                   ${CMAKE_CURRENT_SOURCE_DIR}/support/wine-test $<TARGET_FILE:tolvek-data>)
  set_tests_properties(tool_streams PROPERTIES ${TOLVEK_TEST_PROPERTIES})
endif()
