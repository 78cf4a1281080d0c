# Writes the plugin's two tables, made from the libraries' public headers:
#  TABLE: for every class a header defines, the header as a program
#         includes it ("charting/ZYR_kartex.h", relative to the include
#         root of the build tree and of an installation alike);
#  CALLS: every library's registration routine (declared in its
#         <folder>/ZYR_<lib>_register*.h), included and called.
#   -DROOT=<source folder> -DLIST=<file naming the headers, one a line>
#   -DTABLE=<file> -DCALLS=<file>
cmake_minimum_required(VERSION 3.25)

# Writes only what changed: the plugin is not rebuilt for nothing.
function(write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

file(STRINGS "${LIST}" headers)
set(rows "")
set(seen "")
set(includes "")
set(calls "")
foreach(h IN LISTS headers)
  file(RELATIVE_PATH rel "${ROOT}" "${h}")
  if(rel MATCHES "^\\.\\./")
    continue() # generated export headers define no classes
  endif()
  # A class definition at the top level of its namespace:
  # "class ZYRCHARTING_EXPORT TKartex : public TCustomKartex {" (the base
  # list may follow on the next line); declarations ("class TKartex;") do
  # not count.
  file(STRINGS "${h}" lines
    REGEX "^class[ \t]+([A-Z0-9_]+_EXPORT[ \t]+)?T[A-Za-z0-9_]*[ \t]*(final[ \t]*)?([:{].*)?$")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE "^class[ \t]+([A-Z0-9_]+_EXPORT[ \t]+)?(T[A-Za-z0-9_]*).*$" "\\2" cls "${l}")
    if(NOT cls IN_LIST seen)
      list(APPEND seen "${cls}")
      string(APPEND rows "    {\"${cls}\", \"${rel}\"},\n")
    endif()
  endforeach()
  # "ZYRCHARTING_EXPORT void RegisterChartingComponents();"
  if(rel MATCHES "/ZYR_[A-Za-z0-9]+_register[A-Za-z0-9_]*\\.h$")
    file(STRINGS "${h}" lines
      REGEX "void[ \t]+Register[A-Za-z0-9_]*Components[A-Za-z0-9_]*[ \t]*\\([ \t]*\\)[ \t]*;")
    foreach(l IN LISTS lines)
      string(REGEX REPLACE ".*void[ \t]+(Register[A-Za-z0-9_]*)[ \t]*\\(.*" "\\1" routine "${l}")
      string(APPEND includes "#include \"${rel}\"\n")
      string(APPEND calls "  ::zyr::${routine}();\n")
    endforeach()
  endif()
endforeach()
set(banner "// Made by designer/plugin_tables.cmake from the libraries' public headers.\n")
write_if_changed("${TABLE}" "${banner}{\n${rows}}\n")
write_if_changed("${CALLS}" "${banner}${includes}\nnamespace zyr::designer {\ninline void RegisterEachLibrary() {\n${calls}}\n} // namespace zyr::designer\n")
