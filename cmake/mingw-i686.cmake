# Windows i686, 32-bit (built and linked; this kernel cannot run it).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TOLVEK_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
