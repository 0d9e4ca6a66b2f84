# Header-only libraries from Debian's packages, for every build: nlohmann-json
# (JSON), utfcpp (UTF-8) and xxHash (the journal's checksums and the
# fingerprint of a group file). The cross builds must not see the host's
# /usr/include as a whole (its C library would stand in for mingw's), so they
# get a folder of links to these alone.
add_library(tolvek_libraries INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(TOLVEK_LIBRARY_HEADERS ${CMAKE_BINARY_DIR}/library-headers)
  file(MAKE_DIRECTORY ${TOLVEK_LIBRARY_HEADERS})
  foreach(folder nlohmann utf8cpp)
    if(NOT EXISTS /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${TOLVEK_LIBRARY_HEADERS}/${folder} SYMBOLIC)
  endforeach()
  if(NOT EXISTS /usr/include/xxhash.h)
    message(FATAL_ERROR "/usr/include/xxhash.h is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/xxhash.h ${TOLVEK_LIBRARY_HEADERS}/xxhash.h SYMBOLIC)
  target_include_directories(tolvek_libraries SYSTEM INTERFACE ${TOLVEK_LIBRARY_HEADERS})
endif()
