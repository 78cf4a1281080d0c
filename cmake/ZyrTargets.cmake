# zyr_add_library(<target> <SHARED|STATIC> FOLDER <dir> ALIAS <name>
#                 SOURCES ... HEADERS ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
#
# One call per library: sets the include root, the export header
# (<FOLDER>/<target>_export.h with <TARGET>_EXPORT), the zyr:: alias and the
# install rules, so every library of the tree is built the same way.
function(zyr_add_library target kind)
  cmake_parse_arguments(Z "" "FOLDER;ALIAS" "SOURCES;HEADERS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} ${kind} ${Z_SOURCES} ${Z_HEADERS})
  add_library(zyr::${Z_ALIAS} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${Z_ALIAS})
  if(kind STREQUAL "SHARED")
    set_target_properties(${target} PROPERTIES
      VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
  string(TOUPPER "${target}" upper)
  generate_export_header(${target}
    BASE_NAME ${target}
    EXPORT_MACRO_NAME ${upper}_EXPORT
    EXPORT_FILE_NAME "${ZYR_GENERATED_DIR}/${Z_FOLDER}/${target}_export.h")
  if(kind STREQUAL "STATIC")
    target_compile_definitions(${target} PUBLIC ${upper}_STATIC_DEFINE)
  endif()
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${ZYR_GENERATED_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zyrkit>)
  target_link_libraries(${target} PUBLIC ${Z_PUBLIC_LIBS} PRIVATE ${Z_PRIVATE_LIBS})
  if(ZYR_SANITIZE)
    # Programs linking a sanitized library need the sanitizer runtimes first.
    target_link_options(${target} INTERFACE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZYR_INSTALLED_LIBRARIES ${target})
  install(TARGETS ${target} EXPORT ZyrKitTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${Z_HEADERS} "${ZYR_GENERATED_DIR}/${Z_FOLDER}/${target}_export.h"
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zyrkit/${Z_FOLDER})
  # Every installed header, for the test that includes them all in one
  # translation unit; LIBS the libraries a program using them links.
  set_property(GLOBAL APPEND PROPERTY ZYR_INSTALLED_HEADERS
    ${Z_HEADERS} "${ZYR_GENERATED_DIR}/${Z_FOLDER}/${target}_export.h")
  set_property(GLOBAL APPEND PROPERTY ZYR_INSTALLED_LIBS ${target})
endfunction()

# zyr_add_test(<target> SOURCES ... LIBS ... [PCH header ... | PCH_FROM <test>]):
# one GoogleTest executable, started through the shared test main
# (offscreen QApplication, fixed font). The headers nearly every test source
# includes (GoogleTest, the standard containers, and PCH's) are compiled once
# into a precompiled header (ZYR_TEST_PCH), which PCH_FROM takes from
# another test program instead of making its own (a precompiled header is
# large: one per program would take a gigabyte). Test programs carry line
# tables only (-g1 in RelWithDebInfo): enough for a backtrace, and a third
# cheaper to compile than full debug information.
set(ZYR_TEST_PCH_HEADERS <gtest/gtest.h> <algorithm> <cmath> <cstdint> <functional> <memory>
    <string> <vector>)
function(zyr_add_test target)
  cmake_parse_arguments(Z "" "PCH_FROM" "SOURCES;LIBS;PCH" ${ARGN})
  add_executable(${target} ${Z_SOURCES})
  target_link_libraries(${target} PRIVATE zyr_testmain ${Z_LIBS} GTest::gtest)
  if(ZYR_TEST_PCH)
    if(Z_PCH_FROM)
      target_precompile_headers(${target} REUSE_FROM ${Z_PCH_FROM})
    else()
      target_precompile_headers(${target} PRIVATE ${ZYR_TEST_PCH_HEADERS} ${Z_PCH})
    endif()
    if(ZYR_PCH_LAUNCHER)
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${ZYR_PCH_LAUNCHER}")
    endif()
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  endif()
  # CTest names are the test programs' own (Instance/Suite.Test/Case, the case
  # named by the suite's name generator), without the printed parameter
  # value that the module would add: a value printed as its bytes differs
  # from build to build.
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zyr_add_test_under_memory_limit(<name> <target> <gtest-filter>): the tests of
# <target> that <gtest-filter> selects, run again as CTest <name> under a
# 2 GiB limit of the address space (prlimit), so a refusal that allocated
# gigabytes first fails. Left out where prlimit is missing. AddressSanitizer
# reserves terabytes of address space for its shadow memory before main, so
# under that limit a sanitized program dies at its start: there the test says
# so and is skipped (the same tests run without the limit in the program's
# own entry).
function(zyr_add_test_under_memory_limit name target filter)
  find_program(ZYR_PRLIMIT prlimit)
  if(ZYR_SANITIZE OR ZYR_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize=[a-z,]*address")
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo
      "skipped: AddressSanitizer cannot reserve its shadow memory under a 2 GiB limit of the address space")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
  elseif(ZYR_PRLIMIT)
    add_test(NAME ${name}
      COMMAND ${ZYR_PRLIMIT} --as=2147483648 $<TARGET_FILE:${target}> --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# zyr_glob_sources(<folder> <sources-var> <headers-var>): the ZYR_*/ZYP_*
# sources and public headers of a library folder. Globbing (re-checked at
# build time) keeps parallel work on one library free of list conflicts.
# Headers ending in _p.h are private: built with, never installed.
function(zyr_glob_sources folder src_var hdr_var)
  file(GLOB srcs CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/${folder}/ZY?_*.cpp"
    "${PROJECT_SOURCE_DIR}/${folder}/ZY?_*_p.h")
  file(GLOB hdrs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/ZY?_*.h")
  list(FILTER hdrs EXCLUDE REGEX "_p\\.h$")
  set(${src_var} ${srcs} PARENT_SCOPE)
  set(${hdr_var} ${hdrs} PARENT_SCOPE)
endfunction()

# Compile options of the numeric kernels written for the vectoriser (the
# FFT's butterflies, the decomposition's rotations; no fast-math: their
# convergence tests compare sums exactly). A benchmark that compares such a
# kernel with a header-only peer compiles the peer with the same options.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(ZYR_KERNEL_OPTIONS -O3)
else()
  set(ZYR_KERNEL_OPTIONS)
endif()

# zyr_add_test_on_two_screens(<target> <gtest-filter>): the tests of <target>
# that <gtest-filter> selects, run again as CTest <target>.TwoScreens on two
# offscreen screens side by side, of device pixel ratio 1 and 2, so that a
# window can move from one to the other as on a desktop of two monitors.
function(zyr_add_test_on_two_screens target filter)
  add_test(NAME ${target}.TwoScreens
    COMMAND $<TARGET_FILE:${target}> --gtest_filter=${filter})
  set_tests_properties(${target}.TwoScreens PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/two_screens.json;ZYR_TWO_SCREENS=1")
endfunction()

# zyr_add_test_at_pixel_ratios(<target> <gtest-filter>): the tests of <target>
# that <gtest-filter> selects, run again as CTest <target>.PixelRatio1_5 and
# <target>.PixelRatio2 on a screen of that device pixel ratio (Qt's scale
# factor on the offscreen platform), as on a high-DPI desktop.
function(zyr_add_test_at_pixel_ratios target filter)
  foreach(ratio 1.5 2)
    string(REPLACE "." "_" suffix "${ratio}")
    add_test(NAME ${target}.PixelRatio${suffix}
      COMMAND $<TARGET_FILE:${target}> --gtest_filter=${filter})
    set_tests_properties(${target}.PixelRatio${suffix} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${ratio}")
  endforeach()
endfunction()
