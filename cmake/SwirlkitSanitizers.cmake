# The checking build (preset "sanitize"): every target of the project compiled and linked with
# AddressSanitizer and UndefinedBehaviorSanitizer, so that the whole test suite runs under them. Any finding
# stops the program (no recovery); ctest's environment for this preset (CMakePresets.json) adds the leak
# suppressions for the system's graphics drivers (tests/sanitizers/lsan.supp), and nothing of ours.
# With SWIRLKIT_FUZZ the libraries that read outside input also carry libFuzzer's coverage hooks, so that one
# build serves the tests and the fuzz targets (fuzz/CMakeLists.txt); the tests link without libFuzzer itself.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SWIRLKIT_SANITIZE needs clang (libFuzzer, one runtime for both sanitizers): "
                      "configure with `cmake --preset sanitize`")
endif()

set(SWIRLKIT_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${SWIRLKIT_SANITIZERS})
add_link_options(${SWIRLKIT_SANITIZERS})
add_library(swirlkit_keep_loaded OBJECT ${PROJECT_SOURCE_DIR}/tests/sanitizers/KeepLoaded.cpp)
link_libraries(swirlkit_keep_loaded)

# libFuzzer's coverage hooks for the libraries the fuzz targets read with (fuzz/CMakeLists.txt), and only
# those: the hooks' shared counters slow threaded code, such as the content kit, fifteenfold.
function(swirlkit_fuzz_coverage)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endfunction()
