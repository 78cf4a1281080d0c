# Builds the README's examples against the installed package (the prefix the
# install test filled) exactly as the README shows them, the prefix
# /opt/zyrkit aside: the chart program, and the form document read by the
# form reader, compiled by uic and loaded by QUiLoader. Runs each and checks
# the pictures they write; then checks that every zyr:: target the README
# names exists in the package.
#   cmake -DREADME=... -DPREFIX=... -DWORK_DIR=... -DGENERATOR=... -P check_readme_example.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(READ "${README}" text)

# The code block that follows "<!-- example: NAME ... -->" goes to NAME,
# with the README's prefix /opt/zyrkit replaced by the installation's.
function(extract name)
  string(FIND "${text}" "<!-- example: ${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README has no example ${name}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(REGEX MATCH "```[a-z]*\n(.*)" block "${rest}")
  string(FIND "${CMAKE_MATCH_1}" "```" end)
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} code)
  string(REPLACE "/opt/zyrkit" "${PREFIX}" code "${code}")
  file(WRITE "${WORK_DIR}/src/${name}" "${code}")
endfunction()
foreach(name CMakeLists.txt chart.cpp mainform.ui mainform.h mainform.cpp form.cpp app.cpp
             loader.cpp)
  extract(${name})
endforeach()
# The programs of the form document, each added to the chart example's
# CMakeLists.txt as the README says.
foreach(name forms.cmake uic.cmake uiloader.cmake)
  extract(${name})
  file(READ "${WORK_DIR}/src/${name}" lines)
  file(APPEND "${WORK_DIR}/src/CMakeLists.txt" "${lines}")
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    WORKING_DIRECTORY "${WORK_DIR}")
  if(rc)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
run("configuring the example" ${CMAKE_COMMAND} -S "${WORK_DIR}/src" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${PREFIX})
run("building the example" ${CMAKE_COMMAND} --build "${WORK_DIR}/build")
if(out MATCHES "warning:" OR err MATCHES "warning:")
  message(FATAL_ERROR "the examples compile with warnings:\n${out}\n${err}")
endif()
run("running the example" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    "${WORK_DIR}/build/chart")
run("running the form program" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    "${WORK_DIR}/build/form" --snapshot form.png)
run("running the uic program" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    "${WORK_DIR}/build/app" --snapshot app.png)
file(COPY_FILE "${WORK_DIR}/src/mainform.ui" "${WORK_DIR}/mainform.ui")
# QUiLoader finds the plugin where the example adds it, not on a path of
# the caller's.
run("running the QUiLoader program" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    --unset=QT_PLUGIN_PATH "${WORK_DIR}/build/loader")
file(GLOB_RECURSE compiled "${WORK_DIR}/build/*qrc_forms.cpp")
if(NOT compiled)
  message(FATAL_ERROR "the form document was not compiled into the program")
endif()
file(READ "${compiled}" qrc)
if(NOT qrc MATCHES "mainform\\.ui")
  message(FATAL_ERROR "the compiled resource does not hold mainform.ui")
endif()

# A PNG file of the size given (signature, then the IHDR chunk's size), not
# a blank picture: the axes (and the chart's curve) compress worse than a
# plain area of the same size.
function(check_png name width height least)
  if(NOT EXISTS "${WORK_DIR}/${name}")
    message(FATAL_ERROR "the example wrote no ${name}")
  endif()
  file(READ "${WORK_DIR}/${name}" head LIMIT 24 HEX)
  foreach(n width height)
    math(EXPR ${n} "${${n}}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" ${n} "${${n}}")
    string(LENGTH "${${n}}" length)
    math(EXPR pad "8 - ${length}")
    string(REPEAT "0" ${pad} zeros)
    set(${n} "${zeros}${${n}}")
  endforeach()
  if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${width}${height}")
    message(FATAL_ERROR "${name} is not a PNG of the size expected: ${head}")
  endif()
  file(SIZE "${WORK_DIR}/${name}" size)
  if(size LESS least)
    message(FATAL_ERROR "${name} holds too little (${size} bytes)")
  endif()
endfunction()
check_png(chart.png 480 320 3000)
# The document's form and its chart.
check_png(form.png 420 300 1500)
check_png(app.png 420 300 1500)
check_png(loaded.png 400 280 1500)

# Every zyr:: target the README names (lower-case names; the code's
# zyr::TKartex and zyr::clBlue are C++ names, and so is a namespace such as
# zyr::published, always followed by "::").
string(REGEX MATCHALL "zyr::[a-z_]+[^A-Za-z0-9_(:]" found "${text}")
set(names "")
foreach(n IN LISTS found)
  string(REGEX REPLACE ".$" "" n "${n}")
  list(APPEND names "${n}")
endforeach()
list(REMOVE_DUPLICATES names)
set(check "cmake_minimum_required(VERSION 3.25)\nproject(names LANGUAGES CXX)\n")
string(APPEND check "find_package(ZyrKit REQUIRED)\n")
foreach(n IN LISTS names)
  string(APPEND check "if(NOT TARGET ${n})\n  message(FATAL_ERROR \"no target ${n}\")\nendif()\n")
endforeach()
file(WRITE "${WORK_DIR}/names/CMakeLists.txt" "${check}")
run("checking the target names ${names}" ${CMAKE_COMMAND} -S "${WORK_DIR}/names"
    -B "${WORK_DIR}/names-build" -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${PREFIX})
list(LENGTH names count)
message(STATUS "README example ok; ${count} target names found: ${names}")
