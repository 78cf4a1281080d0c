# Builds the README's example against the installed package (the prefix the
# install test filled) exactly as the README shows it, runs it and checks
# the picture it writes; then checks that every zyr:: target the README
# names exists in the package.
#   cmake -DREADME=... -DPREFIX=... -DWORK_DIR=... -DGENERATOR=... -P check_readme_example.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(READ "${README}" text)

# The code block that follows "<!-- example: NAME ... -->" goes to NAME.
function(extract name)
  string(FIND "${text}" "<!-- example: ${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README has no example ${name}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(REGEX MATCH "```[a-z]*\n(.*)" block "${rest}")
  string(FIND "${CMAKE_MATCH_1}" "```" end)
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} code)
  file(WRITE "${WORK_DIR}/src/${name}" "${code}")
endfunction()
extract(CMakeLists.txt)
extract(chart.cpp)
# The form-resource line, with a form document beside it: the program is
# built with the document compiled in.
extract(forms.cmake)
file(READ "${WORK_DIR}/src/forms.cmake" forms)
file(APPEND "${WORK_DIR}/src/CMakeLists.txt" "${forms}")
get_filename_component(root "${README}" DIRECTORY)
file(COPY_FILE "${root}/demos/quartilex/syselect.ui" "${WORK_DIR}/src/mainform.ui")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    WORKING_DIRECTORY "${WORK_DIR}")
  if(rc)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()
run("configuring the example" ${CMAKE_COMMAND} -S "${WORK_DIR}/src" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${PREFIX})
run("building the example" ${CMAKE_COMMAND} --build "${WORK_DIR}/build")
run("running the example" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    "${WORK_DIR}/build/chart")
file(GLOB_RECURSE compiled "${WORK_DIR}/build/*qrc_forms.cpp")
if(NOT compiled)
  message(FATAL_ERROR "the form document was not compiled into the program")
endif()
file(READ "${compiled}" qrc)
if(NOT qrc MATCHES "mainform\\.ui")
  message(FATAL_ERROR "the compiled resource does not hold mainform.ui")
endif()

# A PNG file of 480 x 320 pixels (signature, then the IHDR chunk's size).
if(NOT EXISTS "${WORK_DIR}/chart.png")
  message(FATAL_ERROR "the example wrote no chart.png")
endif()
file(READ "${WORK_DIR}/chart.png" head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452000001e000000140$")
  message(FATAL_ERROR "chart.png is not a 480 x 320 PNG: ${head}")
endif()
# Not a blank picture: the curve and the axes compress worse than a plain
# area of the same size.
file(SIZE "${WORK_DIR}/chart.png" size)
if(size LESS 3000)
  message(FATAL_ERROR "chart.png holds too little (${size} bytes)")
endif()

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
