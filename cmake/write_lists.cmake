# Runs the lists tool (cli/lists_tool.cpp), through EMULATOR when one is
# given, and writes OUTPUT: for WHAT=completion TEMPLATE with its
# @NAME@ words filled in, for WHAT=page the tool's module as it is.
execute_process(
  COMMAND ${EMULATOR} ${TOOL} ${WHAT}
  OUTPUT_VARIABLE lists
  RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} ${WHAT} failed: ${status}")
endif()
if(WHAT STREQUAL "completion")
  string(REPLACE "\n" ";" lines "${lists}")
  foreach(line ${lines})
    string(FIND "${line}" "=" at)
    string(SUBSTRING "${line}" 0 ${at} name)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${line}" ${after} -1 words)
    set(${name} "${words}")
  endforeach()
  configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
else()
  file(WRITE ${OUTPUT} "${lists}")
endif()
