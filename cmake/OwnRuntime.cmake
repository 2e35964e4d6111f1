# The release binaries built for this machine carry their own copy of the C++ runtime (libstdc++
# and libgcc, linked statically) instead of loading the shared one. Mapping, relocating and
# starting the shared libstdc++ was about a fifth of a short render's time; with its own copy a
# render of the default grid takes about 7 ms of CPU instead of 9.5 here. Each binary's C++ stays
# inside it: the plug-in and the host speak C through the suites, and the PDF and PNG module gets
# plain functions and the document to read. The debug and sanitizer builds keep the shared
# runtime, whose allocation functions the sanitizers replace; cross builds keep their
# toolchain's choice.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND NOT CMAKE_CROSSCOMPILING AND NOT QUORVANE_SANITIZE)
  set(QUORVANE_OWN_RUNTIME ON)
else()
  set(QUORVANE_OWN_RUNTIME OFF)
endif()

function(quorvane_own_runtime target)
  if(QUORVANE_OWN_RUNTIME)
    # A module keeps the runtime's symbols to itself.
    target_link_options(${target} PRIVATE
      $<$<CONFIG:Release>:-static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL>)
  endif()
endfunction()
