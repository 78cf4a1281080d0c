# Installs the build tree into a scratch prefix, then configures, builds and
# runs a consumer project that uses find_package(ZyrKit): a program of the
# libraries, and a host's test that drives a control through zyr::testsupport.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
# The Designer plugin finds the installed libraries by itself.
if(DESIGNER_PLUGIN)
  set(plugin "${WORK_DIR}/prefix/${DESIGNER_PLUGIN}")
  if(NOT EXISTS "${plugin}")
    message(FATAL_ERROR "the Designer plugin is not installed as ${DESIGNER_PLUGIN}")
  endif()
  execute_process(COMMAND ldd "${plugin}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  string(REGEX MATCH "libzyr[a-z]*\\.so[^\n]*" zyr_lib "${out}")
  string(FIND "${zyr_lib}" "${WORK_DIR}/prefix/" at)
  if(rc OR out MATCHES "not found" OR at EQUAL -1)
    message(FATAL_ERROR "the installed Designer plugin does not load its libraries from the prefix: ${out}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${WORK_DIR}/build"
  -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer configure failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build" RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer build failed: ${rc}")
endif()
execute_process(COMMAND "${WORK_DIR}/build/consumer" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "consumer said: ${out}")
if(rc OR NOT out MATCHES "ZyrKit [0-9]+\\.[0-9]+\\.[0-9]+ 1\\.23450E\\+0003 0101 chart red")
  message(FATAL_ERROR "consumer run failed: ${rc} ${out}")
endif()
execute_process(COMMAND "${WORK_DIR}/build/consumer_drivers" RESULT_VARIABLE rc
  OUTPUT_VARIABLE out)
message(STATUS "consumer_drivers said: ${out}")
if(rc OR NOT out MATCHES "drivers: ticks 2 answered 1 clicks 1 white 1")
  message(FATAL_ERROR "consumer_drivers run failed: ${rc} ${out}")
endif()
