# Helpers that keep every folder's CMakeLists to one line.

set(DD_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives for "literal" + std::string at -O2.
  list(APPEND DD_WARNINGS -Wno-restrict)
endif()

# Nearly every file includes the engine's core header, and compiling it (with the standard
# library and glm behind it) was about a third of a clean build. It is precompiled twice per
# build, once for the game's libraries and once more with GoogleTest for the tests, and every
# target reuses those (CMake adds -Winvalid-pch: with -Werror, a target whose options keep it
# from the shared header fails instead of quietly compiling it again). A file that forgets an
# include can hide behind them; configure with -DDD_PCH=OFF to find one.
# Not in the release build: GCC 12 at -O3 sees other inlining through a precompiled header and
# reports false overflows in string code that compiles clean without one.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  option(DD_PCH "Precompile the headers nearly every file includes" OFF)
else()
  option(DD_PCH "Precompile the headers nearly every file includes" ON)
endif()
set(DD_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  ${CMAKE_SOURCE_DIR}/src/engine/core/Engine.h)

function(dd_add_pch name)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/generated/${name}.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${DD_GLM} nlohmann_json::nlohmann_json ${ARGN})
  dd_flags(${name})
endfunction()

# What every target of ours is compiled with, the precompiled headers' own targets included:
# a header is only reused by a compile with the same options.
function(dd_flags target)
  target_compile_options(${target} PRIVATE ${DD_WARNINGS})
  target_compile_definitions(${target} PUBLIC GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
  # SDL's flags define it; defined everywhere, one precompiled header serves every target.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  if(DD_SANITIZE)
    # float-cast-overflow is not part of "undefined": a NaN or a huge float turned into an
    # int is exactly what a poisoned save would do.
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow
      -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

if(DD_PCH)
  dd_add_pch(dd_pch)
  target_precompile_headers(dd_pch PRIVATE ${DD_PCH_HEADERS})
  if(DD_BUILD_TESTS)
    find_package(GTest REQUIRED)
    dd_add_pch(dd_pch_tests GTest::gtest)
    target_precompile_headers(dd_pch_tests PRIVATE ${DD_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endif()

# dd_common_options(TARGET [tests]): our flags, and the precompiled headers for a target of
# a few files or more (below that they cost more to load than they save).
function(dd_common_options target)
  dd_flags(${target})
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources source_count)
  if(DD_PCH AND source_count GREATER_EQUAL 4)
    if("${ARGN}" STREQUAL "tests")
      target_precompile_headers(${target} REUSE_FROM dd_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM dd_pch)
    endif()
  endif()
endfunction()

# dd_library(NAME [DEPS targets...]): a static library of every .cpp below this folder.
function(dd_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A subfolder with a CMakeLists of its own is a library of its own (content/sound).
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS nested)
    get_filename_component(dir ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  dd_common_options(${name})
endfunction()

# dd_test(NAME [USES_GL] [SHARDS N] [DEPS targets...]): one GoogleTest binary of every .cpp in
# this folder. USES_GL: it opens GL windows, whose drivers leave leaks LeakSanitizer cannot name
# (they are unloaded before it looks), so leaks are reported there but do not fail the test.
# Each case is a ctest test of its own, in a process of its own; with SHARDS the binary's cases
# run in N processes instead (tests NAME.1ofN ... NAME.NofN), so that what it builds once per
# process (the city) is built N times, not once per case. One case of a sharded binary: run
# the binary with --gtest_filter.
function(dd_test name)
  cmake_parse_arguments(ARG "USES_GL" "SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/fuzz/")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE DD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    DD_BINARY_DIR="${CMAKE_BINARY_DIR}")
  dd_common_options(${name} tests)
  set(lsan "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0")
  if(ARG_USES_GL)
    string(APPEND lsan ":exitcode=0")
  endif()
  if(NOT ARG_SHARDS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "${lsan}")
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${name}.${number}of${ARG_SHARDS})
    add_test(NAME ${test} COMMAND ${name})
    # A shard runs many scenario cases in turn: its limit only catches a hang, and must hold
    # when several full checks share the machine and every case runs three times slower.
    set_tests_properties(${test} PROPERTIES TIMEOUT 1200 ENVIRONMENT
      "${lsan};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# dd_bench(NAME SOURCES... DEPS targets...)
# A bench whose sources or libraries are not there yet is skipped, so that work in progress in
# one folder never breaks the build of the others.
function(dd_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(src IN LISTS ARG_SOURCES)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      return()
    endif()
  endforeach()
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  dd_common_options(${name})
endfunction()
