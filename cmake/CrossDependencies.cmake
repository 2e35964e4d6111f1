# The libraries a cross build needs, without a target copy of Debian's development packages:
# the header-only ones are taken from the build machine's /usr/include through a folder that
# holds only them (the machine's C headers must stay out of sight), and GoogleTest is built
# from Debian's sources with the cross compiler.
set(QUORVANE_CROSS_HEADERS ${CMAKE_BINARY_DIR}/cross-headers)
file(MAKE_DIRECTORY ${QUORVANE_CROSS_HEADERS})
foreach(entry nlohmann CLI rapidjson)
  if(NOT EXISTS ${QUORVANE_CROSS_HEADERS}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${QUORVANE_CROSS_HEADERS}/${entry} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${QUORVANE_CROSS_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${QUORVANE_CROSS_HEADERS})

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest's own build names its targets GTest::gtest and GTest::gtest_main as well.
