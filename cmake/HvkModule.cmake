# One library target per module: sources in src/, public headers in include/,
# tests in tests/ (one GoogleTest executable per module, registered with CTest).
set(HVK_WARNINGS -Wall -Wextra -Wpedantic)
include(${CMAKE_CURRENT_LIST_DIR}/HvkFuzz.cmake)
# GCC 12 reports impossible overlaps and out-of-bounds reads inside inlined std::string code, and
# "maybe uninitialized" strings inside an empty std::optional, in optimised builds, on branches
# that cannot run (known false alarms of that release). The sanitizer build checks real bounds and
# initialisation at run time; the warnings stay on for other compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND HVK_WARNINGS -Wno-restrict -Wno-array-bounds -Wno-maybe-uninitialized)
endif()
# In a unity build GCC takes the included source files for headers and warns about every type of
# an anonymous namespace that a lambda captures; the warning means nothing there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_UNITY_BUILD)
  list(APPEND HVK_WARNINGS -Wno-subobject-linkage)
endif()

# lld links the large sanitizer test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" HVK_HAVE_LLD)
if(HVK_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Every test, fuzz and bench program links the core and the platform in full: with each function
# and object in a section of its own the linker drops what a program never reaches, and position
# dependent code needs no dynamic relocations. With the debug lines compressed and thin archives
# they halve the build folder, which otherwise filled the disk of smaller machines.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
  add_compile_options(-ffunction-sections -fdata-sections -fno-pie)
  add_link_options(-Wl,--gc-sections -no-pie)
endif()
if(HVK_HAVE_LLD)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
# The whole-app programs (each variant of hvk and its test program) link several gigabytes of
# objects: the sanitizer build's linker takes about 6 GB for one of them. They link one at a time,
# beside the other jobs, so that a machine's job count fits its memory.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS hvk_app_link=1)
# Thin archives: a module's library names its object files instead of holding a second copy of them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Relative to the build folder, where the compiles run, so that no compile names the checkout's folder.
file(RELATIVE_PATH HVK_SANITIZER_IGNORELIST ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt)

function(hvk_apply_options target)
  target_compile_options(${target} PRIVATE ${HVK_WARNINGS})
  if(HVK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # Lets the linker drop unused globals together with their sanitizer descriptions.
      target_compile_options(${target} PRIVATE -fsanitize-ignorelist=${HVK_SANITIZER_IGNORELIST}
        -fsanitize-address-globals-dead-stripping)
      # The null and alignment checks guard every memory access: without optimisation they made a
      # unity batch take 6 GB instead of 3 GB, a quarter longer and twice the object size. The
      # address sanitizer still stops at a null dereference; the fuzz build keeps every check for
      # the parsers of outside input.
      target_compile_options(${target} PRIVATE -fno-sanitize=null,alignment)
    endif()
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Precompiled headers: the standard headers and the platform and core headers that nearly every
# file of a module includes, parsed once per target instead of once per file. Most of a debug
# compile is spent parsing them.
option(HVK_PCH "Precompile the common headers of each module and its tests" OFF)
set(HVK_PCH_STD <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <mutex> <optional>
  <string> <string_view> <utility> <variant> <vector>)
set(HVK_PCH_UI [["ui/View.h"]] [["ui/Views.h"]] [["dispatch/MainQueue.h"]] [["reactive/Published.h"]])
set(HVK_PCH_CORE [["di/Container.h"]] [["VestrelCore/App/AppCore.h"]] [["VestrelCore/L10n/L10n.h"]]
  [["VestrelCore/Design/ColorAssets.h"]])
set(HVK_PCH_TEST <gtest/gtest.h> [["ui/TestHost.h"]] [["dispatch/TestScheduler.h"]])

# hvk_precompile(target headers...): the target's files see the given headers first. Every target
# with the same headers reuses one precompiled header, made by a small target of its own: a header
# is made in each checkout and cannot come from the cache, and one per target took a minute of a
# two-core build for every ten targets and 4 GB of the build folder.
function(hvk_precompile target)
  if(NOT HVK_PCH)
    return()
  endif()
  # What the headers need on the include path: the core, the UI layer, the test framework.
  set(donor hvk_pch)
  set(needs "")
  if("\"VestrelCore/App/AppCore.h\"" IN_LIST ARGN)
    string(APPEND donor _core)
    list(APPEND needs VestrelCore)
  elseif("\"ui/View.h\"" IN_LIST ARGN)
    string(APPEND donor _ui)
    list(APPEND needs ui)
  else()
    string(APPEND donor _std)
  endif()
  if("<gtest/gtest.h>" IN_LIST ARGN)
    string(APPEND donor _tests)
    list(APPEND needs hvk_test_main)
  endif()
  # A library that the shared header's target links makes its own.
  if(target IN_LIST needs)
    target_precompile_headers(${target} PRIVATE ${HVK_PCH_STD} ${ARGN})
    hvk_pch_options(${target})
    return()
  endif()
  if(NOT TARGET ${donor})
    set(source ${CMAKE_BINARY_DIR}/pch/${donor}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the shared precompiled header.\n" @ONLY)
    add_library(${donor} OBJECT ${source})
    set_target_properties(${donor} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${donor} PRIVATE ${needs})
    hvk_apply_options(${donor})
    target_precompile_headers(${donor} PRIVATE ${HVK_PCH_STD} ${ARGN})
    hvk_pch_options(${donor})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
  hvk_pch_options(${target})
endfunction()

function(hvk_pch_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # No time stamps of its files in the header: a compile taken from the cache reads it as made.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# hvk_source_path_definitions(source definitions...): definitions that hold absolute paths go on
# the one file that needs them (which then leaves its unity batch), so that the target's other
# files do not depend on where the checkout lies.
function(hvk_source_path_definitions source)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN})
endfunction()

# Registers a GoogleTest program with CTest as SHARDS processes (default 1), each running its
# share of the cases: one process per case costs a sanitizer start-up each, one per program
# leaves a long program alone on one core.
function(hvk_add_gtest target)
  cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test_name ${target})
    if(ARG_SHARDS GREATER 1)
      set(test_name ${target}.${shard})
    endif()
    add_test(NAME ${test_name} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT
      "HVK_RESOURCES=${CMAKE_SOURCE_DIR}/resources;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# hvk_module(NAME [DEPS targets...] [PRIVATE_DEPS targets...] [TEST_DEPS targets...] [TEST_SHARDS n]
#            [UNITY_BATCH n])
# UNITY_BATCH: files per unity batch of the library and its tests where the default batch of a
# module with many screens takes more than 2.5 GB to compile in the sanitizer build.
function(hvk_module name)
  cmake_parse_arguments(ARG "" "TEST_SHARDS;UNITY_BATCH" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  # Modules over the core see its common headers too, those over the UI layer its headers; the
  # platform layers below the UI layer only the standard ones.
  set(pch "")
  if("VestrelCore" IN_LIST ARG_DEPS)
    set(pch ${HVK_PCH_UI} ${HVK_PCH_CORE})
  elseif("ui" IN_LIST ARG_DEPS)
    set(pch ${HVK_PCH_UI})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    hvk_apply_options(${name})
    hvk_precompile(${name} ${pch})
    if(ARG_UNITY_BATCH)
      set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_UNITY_BATCH})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(HVK_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} hvk_test_main)
      hvk_apply_options(${name}_tests)
      if(ARG_UNITY_BATCH)
        set_target_properties(${name}_tests PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_UNITY_BATCH})
      endif()
      if(pch)
        hvk_precompile(${name}_tests ${pch} ${HVK_PCH_TEST})
      else()
        hvk_precompile(${name}_tests <gtest/gtest.h>)
      endif()
      hvk_add_gtest(${name}_tests SHARDS ${ARG_TEST_SHARDS})
    endif()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h)
  hvk_header_check(${name} ${CMAKE_CURRENT_SOURCE_DIR}/include ${headers})
  hvk_fuzz_targets(${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS})
endfunction()

# The header check of the test build (target `header_check`, outside `all`): every header of a
# library compiled on its own, after the library's precompiled headers (as every preset compiles
# it), so that a header that leans on an include of the file before it in a unity batch fails here
# and not in a build without batches. Fragments in detail/ folders are only included by their own
# header and are left out. The test command runs it beside the tests, on the time they leave idle.
option(HVK_HEADER_CHECK "Compile each header of each library on its own (target header_check)" OFF)
if(HVK_HEADER_CHECK AND NOT TARGET header_check)
  add_custom_target(header_check)
endif()

# hvk_header_check(library root headers...): `root` is the folder the library's includes are
# relative to.
function(hvk_header_check library root)
  if(NOT HVK_HEADER_CHECK OR NOT TARGET ${library})
    return()
  endif()
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  set(checks "")
  foreach(header ${ARGN})
    if(header MATCHES "/detail/")
      continue()
    endif()
    file(RELATIVE_PATH name ${root} ${header})
    string(MAKE_C_IDENTIFIER ${name} stem)
    set(check ${CMAKE_CURRENT_BINARY_DIR}/header_check/${stem}.cpp)
    # Twice: the second include must find the guard.
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${name}\"\n#include \"${name}\"\n" @ONLY)
    list(APPEND checks ${check})
  endforeach()
  if(NOT checks)
    return()
  endif()
  add_library(${library}_header_check OBJECT EXCLUDE_FROM_ALL ${checks})
  add_dependencies(header_check ${library}_header_check)
  # Without code generation: about a fifth less of the check's CPU, minutes on two cores.
  set_target_properties(${library}_header_check PROPERTIES UNITY_BUILD OFF
    CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/syntax-only-compile.sh)
  target_link_libraries(${library}_header_check PRIVATE ${library})
  target_include_directories(${library}_header_check PRIVATE ${root})
  hvk_apply_options(${library}_header_check)
  if(HVK_PCH)
    get_target_property(donor ${library} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT donor)
      set(donor ${library})
    endif()
    target_precompile_headers(${library}_header_check REUSE_FROM ${donor})
    hvk_pch_options(${library}_header_check)
  endif()
endfunction()
