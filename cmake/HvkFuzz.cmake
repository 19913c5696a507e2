# Fuzz targets: every fuzz/<target>.cpp below a module (one LLVMFuzzerTestOneInput each), with its
# seed corpus in fuzz/corpus/<target>/ and an optional dictionary fuzz/<target>.dict.
#
# With HVK_FUZZ (clang, the `fuzz` preset) each becomes a libFuzzer executable, listed in
# <build>/fuzz-targets.txt for scripts/fuzz.sh. In an ordinary build with tests each is instead
# linked with our replay driver and registered with CTest: it replays the corpus and a bounded
# number of fixed-seed mutations of it, the quick run CI makes.
include_guard(GLOBAL)

option(HVK_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)
set(HVK_FUZZ_MUTATIONS 3000 CACHE STRING "Mutations of the corpus each replay test feeds")
set(HVK_FUZZ_REPLAY_SECONDS 4 CACHE STRING "Seconds after which a replay test stops feeding mutations")
set(HVK_FUZZ_REPLAY_DRIVER ${CMAKE_CURRENT_LIST_DIR}/HvkFuzzReplay.cpp)
# Headers every fuzz target may include (FuzzRequire.h).
set(HVK_FUZZ_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR}/fuzz)
set(HVK_FUZZ_MANIFEST ${CMAKE_BINARY_DIR}/fuzz-targets.txt)
file(WRITE ${HVK_FUZZ_MANIFEST} "")

# hvk_fuzz_targets(library [more link targets...]): the fuzz targets of the calling directory.
# The replays of one module share one executable, fuzz_<library>_replay, which picks its target by
# -target=<name>: each would otherwise carry its own copy of the whole library, hundreds of
# megabytes apiece in the sanitizer build.
function(hvk_fuzz_targets library)
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER candidates INCLUDE REGEX "/fuzz/[^/]+\\.cpp$")
  if(NOT candidates OR (NOT HVK_FUZZ AND NOT HVK_BUILD_TESTS))
    return()
  endif()
  set(replay fuzz_${library}_replay)
  set(declarations "")
  set(entries "")
  foreach(source ${candidates})
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(dir ${source} DIRECTORY)
    set(corpus ${dir}/corpus/${stem})
    set(dict ${dir}/${stem}.dict)
    set(dict_arg "")
    if(EXISTS ${dict})
      set(dict_arg -dict=${dict})
    endif()
    if(HVK_FUZZ)
      set(target fuzz_${stem})
      add_executable(${target} ${source})
      target_compile_options(${target} PRIVATE ${HVK_WARNINGS})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${dir} ${HVK_FUZZ_SUPPORT_DIR})
      target_link_libraries(${target} PRIVATE ${library} ${ARGN})
      file(APPEND ${HVK_FUZZ_MANIFEST} "${target}\t${CMAKE_CURRENT_BINARY_DIR}/${target}\t${corpus}\t${dict_arg}\n")
    else()
      # Each target's entry point gets a name of its own inside the shared executable.
      set_source_files_properties(${source} PROPERTIES
        COMPILE_DEFINITIONS "LLVMFuzzerTestOneInput=hvk_fuzz_entry_${stem}"
        INCLUDE_DIRECTORIES "${dir};${HVK_FUZZ_SUPPORT_DIR}")
      string(APPEND declarations "extern \"C\" int hvk_fuzz_entry_${stem}(const std::uint8_t*, std::size_t);\n")
      string(APPEND entries "    {\"${stem}\", hvk_fuzz_entry_${stem}},\n")
      add_test(NAME fuzz_${stem}_replay COMMAND ${replay} -target=${stem} -mutations=${HVK_FUZZ_MUTATIONS}
        -max_seconds=${HVK_FUZZ_REPLAY_SECONDS} ${dict_arg} ${corpus})
      set_tests_properties(fuzz_${stem}_replay PROPERTIES LABELS fuzz
        ENVIRONMENT "HVK_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
    endif()
  endforeach()
  if(HVK_FUZZ)
    return()
  endif()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${replay}_entries.cpp)
  set(content "#include <cstddef>\n#include <cstdint>\n\n${declarations}\nstruct HvkFuzzEntry {\n    const char* name;\n    int (*run)(const std::uint8_t*, std::size_t);\n};\n\nextern const HvkFuzzEntry hvkFuzzEntries[] = {\n${entries}    {nullptr, nullptr},\n};\n")
  # Written only when it changes, so a configure run does not rebuild the replay.
  set(previous "")
  if(EXISTS ${table})
    file(READ ${table} previous)
  endif()
  if(NOT "${previous}" STREQUAL "${content}")
    file(WRITE ${table} "${content}")
  endif()
  add_executable(${replay} ${candidates} ${table} ${HVK_FUZZ_REPLAY_DRIVER})
  # The targets' files stay apart: each may have helpers of the same name.
  set_target_properties(${replay} PROPERTIES UNITY_BUILD OFF)
  hvk_apply_options(${replay})
  target_include_directories(${replay} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${replay} PRIVATE ${library} ${ARGN})
endfunction()
