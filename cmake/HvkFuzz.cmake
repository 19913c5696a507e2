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
set(HVK_FUZZ_MANIFEST ${CMAKE_BINARY_DIR}/fuzz-targets.txt)
file(WRITE ${HVK_FUZZ_MANIFEST} "")

# hvk_fuzz_targets(library [more link targets...]): the fuzz targets of the calling directory.
function(hvk_fuzz_targets library)
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER candidates INCLUDE REGEX "/fuzz/[^/]+\\.cpp$")
  foreach(source ${candidates})
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(dir ${source} DIRECTORY)
    set(target fuzz_${stem})
    set(corpus ${dir}/corpus/${stem})
    set(dict ${dir}/${stem}.dict)
    if(HVK_FUZZ)
      add_executable(${target} ${source})
      target_compile_options(${target} PRIVATE ${HVK_WARNINGS})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    elseif(HVK_BUILD_TESTS)
      set(target ${target}_replay)
      add_executable(${target} ${source} ${HVK_FUZZ_REPLAY_DRIVER})
      hvk_apply_options(${target})
    else()
      continue()
    endif()
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${dir})
    target_link_libraries(${target} PRIVATE ${library} ${ARGN})
    set(dict_arg "")
    if(EXISTS ${dict})
      set(dict_arg -dict=${dict})
    endif()
    if(HVK_FUZZ)
      file(APPEND ${HVK_FUZZ_MANIFEST} "${target}\t${CMAKE_CURRENT_BINARY_DIR}/${target}\t${corpus}\t${dict_arg}\n")
    else()
      add_test(NAME ${target} COMMAND ${target} -mutations=${HVK_FUZZ_MUTATIONS}
        -max_seconds=${HVK_FUZZ_REPLAY_SECONDS} ${dict_arg} ${corpus})
      set_tests_properties(${target} PROPERTIES LABELS fuzz
        ENVIRONMENT "HVK_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
    endif()
  endforeach()
endfunction()
