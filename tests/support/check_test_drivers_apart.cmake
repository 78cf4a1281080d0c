# The test drivers are a library of their own (zyrtestsupport): fails when
# the platform library exports one of them, when the test-support library
# misses one (so that the first check cannot pass on a wrong name list), or
# when a library or program that ships to users loads the test-support
# library.
#   NM          the nm program
#   PLATFORM    libzyrplatform.so
#   TESTSUPPORT libzyrtestsupport.so
#   HEADERS     the drivers' headers, "|"-separated
#   APART       libraries and programs that must not load it, "|"-separated
string(REPLACE "|" ";" HEADERS "${HEADERS}")
string(REPLACE "|" ";" APART "${APART}")

# Every class and routine the headers export.
set(drivers "")
foreach(h IN LISTS HEADERS)
  file(STRINGS "${h}" lines REGEX "ZYRTESTSUPPORT_EXPORT")
  foreach(line IN LISTS lines)
    if(line MATCHES "class ZYRTESTSUPPORT_EXPORT ([A-Za-z0-9_]+)")
      list(APPEND drivers "${CMAKE_MATCH_1}")
    elseif(line MATCHES "ZYRTESTSUPPORT_EXPORT [^(]* ([A-Za-z0-9_]+)\\(")
      list(APPEND drivers "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES drivers)
list(LENGTH drivers count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} drivers found in ${HEADERS}: ${drivers}")
endif()

function(exported lib out)
  execute_process(COMMAND "${NM}" -DC --defined-only "${lib}"
    OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${NM} failed on ${lib}: ${rc}")
  endif()
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()
exported("${PLATFORM}" platform_symbols)
exported("${TESTSUPPORT}" testsupport_symbols)

set(in_platform "")
set(missing "")
foreach(d IN LISTS drivers)
  set(pattern " zyr::${d}(\\(|::)")
  if(platform_symbols MATCHES "${pattern}")
    list(APPEND in_platform "${d}")
  endif()
  if(NOT testsupport_symbols MATCHES "${pattern}")
    list(APPEND missing "${d}")
  endif()
endforeach()
if(in_platform)
  message(FATAL_ERROR "the platform library exports test drivers: ${in_platform}")
endif()
if(missing)
  message(FATAL_ERROR "the test-support library does not export: ${missing}")
endif()

set(loading "")
foreach(bin IN LISTS APART)
  execute_process(COMMAND ldd "${bin}" OUTPUT_VARIABLE deps RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "ldd failed on ${bin}: ${rc}")
  endif()
  if(deps MATCHES "libzyrtestsupport")
    list(APPEND loading "${bin}")
  endif()
endforeach()
if(loading)
  message(FATAL_ERROR "these load the test-support library: ${loading}")
endif()
list(LENGTH APART checked)
message(STATUS "${count} test drivers, none in the platform; ${checked} binaries without them")
