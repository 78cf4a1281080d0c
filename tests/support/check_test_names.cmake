# Fails when a CTest name of the build holds a printed parameter value (a
# value printed as its bytes differs from build to build) or a character
# outside letters, digits and _ . / - (a parameterised suite without a name
# generator, or one that passes on such characters).
#   CTEST      the ctest program
#   BUILD_DIR  the build tree whose tests are listed
execute_process(COMMAND "${CTEST}" -N --test-dir "${BUILD_DIR}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "ctest -N failed: ${rc}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
set(bad "")
set(parameterised 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(NOT name MATCHES "^[A-Za-z0-9_./-]+$" OR name MATCHES "GetParam|TypeParam|byte object")
    list(APPEND bad "${name}")
  elseif(name MATCHES "^[A-Za-z0-9_]+/[A-Za-z0-9_]+\\.[A-Za-z0-9_]+/[A-Za-z0-9_]+$")
    math(EXPR parameterised "${parameterised} + 1")
  endif()
endforeach()
list(LENGTH lines count)
if(count EQUAL 0)
  message(FATAL_ERROR "no tests listed in ${BUILD_DIR}")
endif()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "unreadable test names:\n  ${text}")
endif()
message(STATUS "${count} test names readable, ${parameterised} of parameterised cases")
