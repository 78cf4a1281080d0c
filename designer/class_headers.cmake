# Writes the table of the plugin's include files: for every class a public
# header of the libraries defines, the header as a program includes it
# ("charting/ZYR_kartex.h", relative to the include root of the build tree
# and of an installation alike).
#   -DROOT=<source folder> -DLIST=<file naming the headers, one a line> -DOUT=<table>
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${LIST}" headers)
set(rows "")
set(seen "")
foreach(h IN LISTS headers)
  file(RELATIVE_PATH rel "${ROOT}" "${h}")
  if(rel MATCHES "^\\.\\./")
    continue() # generated export headers define no classes
  endif()
  # A class definition at the top level of its namespace:
  # "class ZYRCHARTING_EXPORT TKartex : public TCustomKartex {" (the base
  # list may follow on the next line); declarations ("class TKartex;") do
  # not count.
  file(STRINGS "${h}" lines REGEX "^class[ \t]+([A-Z0-9_]+_EXPORT[ \t]+)?T[A-Za-z0-9_]*[ \t]*(final[ \t]*)?([:{].*)?$")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE "^class[ \t]+([A-Z0-9_]+_EXPORT[ \t]+)?(T[A-Za-z0-9_]*).*$" "\\2" cls "${l}")
    if(NOT cls IN_LIST seen)
      list(APPEND seen "${cls}")
      string(APPEND rows "    {\"${cls}\", \"${rel}\"},\n")
    endif()
  endforeach()
endforeach()
set(text "// Made by designer/class_headers.cmake from the libraries' public headers.\n{\n${rows}}\n")
# Written only when it changes: the plugin is not rebuilt for nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
