# Fuzzing of the host's readers of outside input (fuzz/). Included from the top before any
# target is made, so that QUORVANE_FUZZ reaches every target. The fuzz targets name the host's
# libraries before they are made, which CMake resolves once every folder is read.
#
# QUORVANE_FUZZ=ON (the fuzz preset, clang only): everything is built with libFuzzer's
# coverage, ASan and UBSan, and the fuzz targets are libFuzzer programs. Otherwise the same
# targets get a small main that replays their corpora, one ctest test each (label fuzz-replay).
option(QUORVANE_FUZZ "Build the fuzz targets with libFuzzer, everything instrumented (clang)" OFF)
if(QUORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVANE_FUZZ needs clang: configure with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  # The plug-in, once it is made: clang links the sanitizer runtimes into programs only, and a
  # module's calls into them are resolved by the program that loads it, so it cannot be linked
  # with -z defs here. And it goes without libFuzzer's coverage counters: the host unloads it
  # when it starts again, and libFuzzer would go on clearing the counters where it was.
  function(quorvane_fuzz_plugin_module)
    get_target_property(options Quorvane LINK_OPTIONS)
    list(FILTER options EXCLUDE REGEX "^-Wl,-z,defs$")
    set_target_properties(Quorvane PROPERTIES LINK_OPTIONS "${options}")
    target_compile_options(Quorvane PRIVATE -fno-sanitize=fuzzer-no-link)
  endfunction()
  cmake_language(DEFER CALL quorvane_fuzz_plugin_module)
endif()
enable_testing() # the fuzz folder's replay tests come before the top folder enables testing
add_subdirectory(${CMAKE_CURRENT_LIST_DIR})
