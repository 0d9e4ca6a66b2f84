# Window tests: the real dialogs from the real templates, under Wine.
file(GLOB UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
if(UI_TEST_SOURCES)
  tolvek_test(ui_tests SOURCES ${UI_TEST_SOURCES} $<TARGET_OBJECTS:tolvek_resources> LIBS tolvek_ui)
endif()
