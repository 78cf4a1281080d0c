# Fails when a library or demo file outside platform/ includes a Qt header.
# A demo's main.cpp may, because it starts Qt itself; tests and the
# benchmarks' raw-Qt sides may, because they play the host program.
file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/base/*" "${ROOT}/numerics/*" "${ROOT}/charting/*" "${ROOT}/widgets/*"
  "${ROOT}/geo/*" "${ROOT}/chem/*" "${ROOT}/demos/*" "${ROOT}/tests/*" "${ROOT}/bench/*"
  "${ROOT}/fuzz/*")
set(bad "")
foreach(f IN LISTS files)
  if(NOT f MATCHES "\\.(h|hpp|cpp|cc)$")
    continue()
  endif()
  if(f MATCHES "^demos/[^/]+/main\\.cpp$")
    continue()
  endif()
  # Tests place the controls in plain Qt programs (main windows, layouts,
  # palettes), as a host program would.
  if(f MATCHES "^tests/")
    continue()
  endif()
  # The comparison benchmarks measure the platform against raw Qt.
  if(f MATCHES "^bench/.*_qt\\.(h|cpp)$")
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(lines)
    list(APPEND bad "${f}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Qt headers included outside platform/: ${bad}")
endif()
message(STATUS "layering ok: ${CMAKE_CURRENT_LIST_FILE}")
