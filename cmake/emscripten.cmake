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
