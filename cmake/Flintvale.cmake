# Shared build rules: every library and test of the project goes through these helpers,
# so warnings and layout stay uniform.

option(FLINTVALE_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer" OFF)
if(FLINTVALE_SANITIZE)
  # Every target, the tools the build runs included. Undefined behaviour stops the program at
  # once, so a report cannot scroll past inside a passing test.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(flintvale_warnings target)
  # -Wrestrict is off: g++ 12 at -O3 reports false overlaps inside std::string concatenation.
  # clang has no such warning and would reject the flag.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(FLINTVALE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Instrumented, g++ 12 takes the members of std::function inside std::regex for
    # uninitialized; the sanitizers themselves catch real reads of uninitialized memory.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# flintvale_library(NAME SOURCE_DIR TEST_DIR DEPS ...)
# Builds every .cpp in SOURCE_DIR into the static library NAME, and every .cpp in TEST_DIR
# into the test program test_NAME (registered with CTest), linked against NAME.
function(flintvale_library name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;TEST_DIR" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  flintvale_warnings(${name})
  if(ARG_TEST_DIR AND EXISTS ${ARG_TEST_DIR} AND NOT FLINTVALE_WEB)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${ARG_TEST_DIR}/*.cpp)
    if(tests)
      add_executable(test_${name} ${tests})
      target_link_libraries(test_${name} PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      flintvale_warnings(test_${name})
      include(GoogleTest)
      gtest_discover_tests(test_${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        # One variable only: the discovery splits a list into separate properties. The sound
      # driver comes from ./test and .ci/run, and the build folder is compiled in.
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy"
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()

# Engine module: src/platform/NAME -> flintvale_NAME, tests in tests/platform/NAME.
function(flintvale_platform_module module)
  flintvale_library(flintvale_${module}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/platform/${module}
    TEST_DIR ${CMAKE_SOURCE_DIR}/tests/platform/${module}
    ${ARGN})
endfunction()

# Game subsystem: src/NAME -> flintvale_game_NAME, tests in tests/NAME.
function(flintvale_game_module module)
  flintvale_library(flintvale_game_${module}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/${module}
    TEST_DIR ${CMAKE_SOURCE_DIR}/tests/${module}
    ${ARGN})
endfunction()
