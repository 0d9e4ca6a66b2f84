# The native build: the portable parts under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets (clang) and the benchmarks.
add_library(tolvek_sanitize INTERFACE)
target_compile_options(tolvek_sanitize INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                 -fno-omit-frame-pointer -g)
target_link_options(tolvek_sanitize INTERFACE -fsanitize=address,undefined)

add_library(tolvek_portable STATIC ${TOLVEK_PORTABLE_SOURCES})
target_link_libraries(tolvek_portable PUBLIC tolvek_options tolvek_libraries tolvek_sanitize)

# The same code unsanitised and optimised, for the benchmarks.
add_library(tolvek_portable_release STATIC ${TOLVEK_PORTABLE_SOURCES})
target_link_libraries(tolvek_portable_release PUBLIC tolvek_options tolvek_libraries)
target_compile_options(tolvek_portable_release PRIVATE -O2)

# The same code as the 32-bit Windows build takes it: without SSE2, whose
# paths the faster code keeps apart (#ifdef __SSE2__). This kernel cannot run
# that build's tests, so the portable and tool tests run over this one too.
add_library(tolvek_portable_without_sse2 STATIC ${TOLVEK_PORTABLE_SOURCES})
target_link_libraries(tolvek_portable_without_sse2 PUBLIC tolvek_options tolvek_libraries tolvek_sanitize)
target_compile_options(tolvek_portable_without_sse2 PUBLIC -U__SSE2__)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_subdirectory(bench)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_subdirectory(fuzz)
endif()
