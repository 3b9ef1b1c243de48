# The web edition's toolchain: Emscripten's own toolchain file, found through
# em-config wherever the emscripten package keeps it.
find_program(SELTRACE_EM_CONFIG em-config REQUIRED)
execute_process(
  COMMAND ${SELTRACE_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE seltrace_emscripten_root
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY
)
include(${seltrace_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's optimizer runs in Node and needs acorn, which Debian installs
# as node-acorn in its own folder of Node modules: every link gets it, also
# a build started without the preset's environment.
find_path(SELTRACE_NODE_MODULES acorn/package.json
  PATHS ENV NODE_PATH /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
)
if(SELTRACE_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SELTRACE_NODE_MODULES})
endif()
