# The Designer plugin's tables made from a small tree of headers: class
# definitions found (not declarations, nested classes or other names), the
# registration routines of the libraries' register headers included and
# called (not routines of other headers).
#   cmake -DSCRIPT=<designer/plugin_tables.cmake> -DWORK_DIR=<scratch> -P check_plugin_tables.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(src "${WORK_DIR}/src")
file(WRITE "${src}/lib1/ZYR_thing.h" [[
#pragma once
class TForward;
class ZYRLIB1_EXPORT TThing : public TCustomControl {
  class TNested {
  };
};
class ZYRLIB1_EXPORT TLongHead
    : public TGraphicControl {
};
class TPlain final : public TBase {};
void RegisterStrayComponents();
]])
file(WRITE "${src}/lib1/ZYR_lib1_register.h" [[
#pragma once
namespace zyr {
ZYRLIB1_EXPORT void RegisterLib1Components();
}
]])
file(WRITE "${src}/lib2/ZYR_lib2_register2.h" [[
namespace zyr {
void RegisterLib2Components2();
}
]])
file(WRITE "${src}/lib2/ZYR_other.h" "class TThing {};\n")
file(WRITE "${WORK_DIR}/list.txt"
  "${src}/lib1/ZYR_thing.h\n${src}/lib1/ZYR_lib1_register.h\n${src}/lib2/ZYR_lib2_register2.h\n${src}/lib2/ZYR_other.h\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${src} -DLIST=${WORK_DIR}/list.txt
  -DTABLE=${WORK_DIR}/table.inc -DCALLS=${WORK_DIR}/calls.inc -P ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "the script failed: ${err}")
endif()
file(READ "${WORK_DIR}/table.inc" table)
file(READ "${WORK_DIR}/calls.inc" calls)
string(REGEX REPLACE "^//[^\n]*\n" "" table "${table}")
string(REGEX REPLACE "^//[^\n]*\n" "" calls "${calls}")
set(want_table [[{
    {"TThing", "lib1/ZYR_thing.h"},
    {"TLongHead", "lib1/ZYR_thing.h"},
    {"TPlain", "lib1/ZYR_thing.h"},
}
]])
set(want_calls [[#include "lib1/ZYR_lib1_register.h"
#include "lib2/ZYR_lib2_register2.h"

namespace zyr::designer {
inline void RegisterEachLibrary() {
  ::zyr::RegisterLib1Components();
  ::zyr::RegisterLib2Components2();
}
} // namespace zyr::designer
]])
if(NOT table STREQUAL want_table)
  message(FATAL_ERROR "class table:\n${table}\nwanted:\n${want_table}")
endif()
if(NOT calls STREQUAL want_calls)
  message(FATAL_ERROR "registration calls:\n${calls}\nwanted:\n${want_calls}")
endif()
message(STATUS "plugin tables ok")
