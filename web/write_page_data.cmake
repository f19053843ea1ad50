# Runs the page-data program (PROGRAM, under NODE, with ARGUMENT if given) and keeps what it
# prints in OUTPUT.
execute_process(COMMAND ${NODE} ${PROGRAM} ${ARGUMENT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
