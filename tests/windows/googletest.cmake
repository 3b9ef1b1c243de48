# GoogleTest for the cross build: no package of it exists for the target, so
# it is built from the sources that Debian's googletest package installs.
set(SELTRACE_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
  "GoogleTest's sources, built here with the cross compiler")
if(NOT EXISTS ${SELTRACE_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${SELTRACE_GTEST_SOURCE_DIR}: install Debian's googletest package")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${SELTRACE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its sources are not held to the project's warnings.
foreach(gtest_target gtest gtest_main)
  target_compile_options(${gtest_target} PRIVATE -w)
endforeach()
