# Warning flags shared by every target of the project.
function(swirlkit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wformat=2 -Wimplicit-fallthrough)
  # GCC 12 reports false positives for both inside the standard library at -O3.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized -Wno-null-dereference)
  endif()
  if(SWIRLKIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A static library of the project: sources relative to the caller, public include root at the repo top.
function(swirlkit_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  swirlkit_warnings(${name})
endfunction()

# The tests' own code needs little optimising (the code they test keeps the build type's), and building
# it at -O3 is much of a build's time: the ci preset builds it at -O1. Not lower: the bots that play the
# game in the end-to-end tests are test code, and at -O0 they run several times slower.
set(SWIRLKIT_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag for the tests' own code, e.g. -O1 (empty: the build type's)")

# A GoogleTest executable registered with CTest.
function(swirlkit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(SWIRLKIT_TEST_OPTIMIZATION)
    target_compile_options(${name} PRIVATE ${SWIRLKIT_TEST_OPTIMIZATION})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  swirlkit_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
