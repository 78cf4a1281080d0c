# Runs a demonstration program's snapshot and compares it, pixel for pixel,
# with the reference picture of its main form.
# -DPROGRAM= -DREFERENCE= -DOUTPUT= -DCOMPARE= [-DSKIP="left;top;width;height"]
execute_process(COMMAND ${PROGRAM} --snapshot ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --snapshot failed (${rc})")
endif()
execute_process(COMMAND ${COMPARE} ${REFERENCE} ${OUTPUT} ${SKIP} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} is not the picture ${REFERENCE}")
endif()
