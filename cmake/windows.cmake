# The Windows program and its class library (framework/win32).
add_library(tolvek_framework STATIC
  framework/win32/app.cpp
  framework/win32/clipboard.cpp
  framework/win32/controls.cpp
  framework/win32/dialog.cpp
  framework/win32/file_dialog.cpp
  framework/win32/guard.cpp
  framework/win32/message_box.cpp
  framework/win32/message_filter.cpp
  framework/win32/shell.cpp
  framework/win32/wnd.cpp
)
target_link_libraries(tolvek_framework PUBLIC tolvek_portable comctl32 shell32)

# The windows of the program: ui/records, ui/main, ui/dialogs, ui/controls.
# The application object belongs to the program alone: tests make their own windows.
file(GLOB TOLVEK_UI_SOURCES CONFIGURE_DEPENDS ui/*/*.cpp)
list(REMOVE_ITEM TOLVEK_UI_SOURCES ${PROJECT_SOURCE_DIR}/ui/main/main_app.cpp)
add_library(tolvek_ui STATIC ${TOLVEK_UI_SOURCES})
target_link_libraries(tolvek_ui PUBLIC tolvek_framework)

# Dialog templates, strings, icon and manifest, linked into the program and
# into the window tests, which create the real dialogs from them.
add_library(tolvek_resources OBJECT res/tolvek.rc)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86")
  target_compile_definitions(tolvek_resources PRIVATE TOLVEK_X86)
endif()
set_property(SOURCE res/tolvek.rc APPEND PROPERTY OBJECT_DEPENDS
  ${PROJECT_SOURCE_DIR}/res/tolvek.ico ${PROJECT_SOURCE_DIR}/res/resource.h ${PROJECT_SOURCE_DIR}/res/settings.h
  ${PROJECT_SOURCE_DIR}/res/tolvek.x86.manifest ${PROJECT_SOURCE_DIR}/res/tolvek.amd64.manifest)

add_executable(tolvek WIN32 framework/win32/winmain.cpp ui/main/main_app.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(tolvek PRIVATE tolvek_ui)

# What a user waits for (start-up, a switch of groups, a property moved),
# measured from outside the real program and three floors under Wine, which
# hold nothing of the program's code: the whole window made the plainest way,
# the bare list alone, and the same window made with the least work.
foreach(floor window_floor list_floor least_floor)
  add_executable(${floor} WIN32 bench/${floor}.cpp $<TARGET_OBJECTS:tolvek_resources>)
  target_link_libraries(${floor} PRIVATE tolvek_options comctl32)
endforeach()
add_executable(window_bench bench/window_bench.cpp)
target_link_libraries(window_bench PRIVATE tolvek_portable)
target_include_directories(window_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# The find window's press over a full group against a plain scan, under Wine.
add_executable(find_record_bench bench/find_record_bench.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(find_record_bench PRIVATE tolvek_ui)
target_include_directories(find_record_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# A header click that sorts a full group against a plain sort of the same strings, under Wine.
add_executable(sort_bench bench/sort_bench.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(sort_bench PRIVATE tolvek_ui)
target_include_directories(sort_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# A character typed into the filter of a full group against a plain scan and a
# plain list filled with the rows shown, under Wine.
add_executable(filter_bench bench/filter_bench.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(filter_bench PRIVATE tolvek_ui)
target_include_directories(filter_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# A character typed with the journal against without it, and an undo of a
# delete against the delete, in the real main window over a full group, under Wine.
add_executable(journal_bench bench/journal_bench.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(journal_bench PRIVATE tolvek_ui)
target_include_directories(journal_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# The platform's list control alone, filled as a load fills the record list, under Wine.
add_executable(list_fill_bench bench/list_fill_bench.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(list_fill_bench PRIVATE tolvek_options comctl32)

# The data the main window gives out and takes in (copy the shown records, a
# paste) against floors that do the same platform work, under Wine.
add_executable(data_bench bench/data_bench.cpp $<TARGET_OBJECTS:tolvek_resources>)
target_link_libraries(data_bench PRIVATE tolvek_ui)
target_include_directories(data_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
