# A module's resources, from one JSON document: ResourceGen (resources/) turns it into the form
# of the target platform, an ELF section or Windows resources compiled by windres, and writes
# the document as the module holds it beside them, for the tests.
#
#   quorvane_module_resources(TARGET DOCUMENT [QUORVANE] [DROP KEY...])
#
# QUORVANE joins the plug-in's parameter layout and dialog roles into the document; DROP leaves
# top-level parts out. The document the module holds is in the target's property
# QUORVANE_RESOURCE_DOCUMENT.

# ResourceGen runs on the build machine. A cross build makes it with the machine's own
# compiler, in a project of its own, rather than running a target program through an emulator
# at every build.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(_tools ${CMAKE_BINARY_DIR}/build-machine-tools)
  set(QUORVANE_RESOURCEGEN ${_tools}/ResourceGen)
  set(_launcher)
  if(QUORVANE_CCACHE)
    set(_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${QUORVANE_CCACHE})
  endif()
  ExternalProject_Add(build-machine-tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/resources
    BINARY_DIR ${_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release ${_launcher}
    BUILD_ALWAYS ON # its sources are the project's own: the sub-build decides what is new
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${QUORVANE_RESOURCEGEN})
  set(QUORVANE_RESOURCEGEN_DEPENDS build-machine-tools ${QUORVANE_RESOURCEGEN})
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources)
  set(QUORVANE_RESOURCEGEN $<TARGET_FILE:ResourceGen>)
  set(QUORVANE_RESOURCEGEN_DEPENDS ResourceGen)
endif()

function(quorvane_module_resources target document)
  cmake_parse_arguments(PARSE_ARGV 2 arg "QUORVANE" "" "DROP")
  set(base ${CMAKE_CURRENT_BINARY_DIR}/resources/${target})
  set(options)
  if(arg_QUORVANE)
    list(APPEND options --quorvane)
  endif()
  foreach(key ${arg_DROP})
    list(APPEND options --drop ${key})
  endforeach()
  if(WIN32)
    set(form --windows ${base}.rc)
    set(generated ${base}.rc)
  else()
    set(form --elf ${base}.cpp)
    set(generated ${base}.cpp)
  endif()
  add_custom_command(
    OUTPUT ${generated} ${base}.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/resources
    COMMAND ${QUORVANE_RESOURCEGEN} ${options} ${document} ${form} --document ${base}.json
    DEPENDS ${QUORVANE_RESOURCEGEN_DEPENDS} ${document}
    COMMENT "Generating the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
  set_target_properties(${target} PROPERTIES QUORVANE_RESOURCE_DOCUMENT ${base}.json)
endfunction()
