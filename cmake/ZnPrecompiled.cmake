# Precompiled headers. Test executables: GoogleTest is parsed once, in a
# small holder target, and every test executable reuses the holder's header
# (REUSE_FROM needs the same compile flags, so tests that link Qt, which
# brings -fPIC and its definitions, have a holder of their own). Libraries
# that link Qt: one holder of the standard library headers and Qt's painting
# and image headers, reused by all of them. GCC checks each use
# (-Winvalid-pch) and parses the header afresh where flags differ.
#
# Loading a precompiled header is not free: GCC maps and relocates the whole
# file, about 1.5 CPU seconds for GoogleTest's 90 MB here against about 4 for
# parsing it, and about 3 for a header of the standard library and Qt's
# widgets against 6.5. Per unity batch of a library the shared header saved
# about 1.3 CPU seconds on the mean of seven batches measured (from 3.0 for
# import and 2.9 for app to none for text; the machine was loaded), against
# about 14 for compiling it once, over some ninety batches. A test batch
# gained about a second from the standard library and Qt beside GoogleTest
# (one sample), so the tests keep GoogleTest alone for now; libraries without
# Qt (a few batches) have none.
#
# With ccache, precompiled headers need `sloppiness = pch_defines,time_macros`
# (see the README); CMake passes the header with -include, as ccache wants.

# Fuzz builds (clang, instrumented) compile without them.
set(zn_pch_default ON)
if(ZN_FUZZ)
  set(zn_pch_default OFF)
endif()
option(ZN_PRECOMPILED_HEADERS "Precompile common headers for the libraries and the test executables" ${zn_pch_default})

# zn_links_qt(<out> <target>): whether <target> links Qt, directly or
# through the libraries it links.
function(zn_links_qt out target)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  set(seen "")
  set(${out} OFF PARENT_SCOPE)
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${item})
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
endfunction()

# zn_pch_holder(<name> <options> <headers>... LINKS <targets>...)
# An object library of one empty source that precompiles <headers> with the
# flags of the targets that reuse it.
function(zn_pch_holder name options)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(source "${PROJECT_BINARY_DIR}/pch/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Holds a precompiled header.\n")
  add_library(${name} OBJECT "${source}")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  if(options)
    target_compile_options(${name} PRIVATE ${options})
  endif()
  target_precompile_headers(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# zn_precompile_headers(): called once every library and test executable
# has been added; gives each the precompiled header that matches its flags.
function(zn_precompile_headers)
  if(NOT ZN_PRECOMPILED_HEADERS)
    return()
  endif()
  # The Qt holders link Qt itself and take on the definitions of the
  # project's Qt platform library, as the targets that link Qt get them.
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  add_library(zn_pch_qt INTERFACE)
  target_link_libraries(zn_pch_qt INTERFACE Qt6::Widgets)
  get_target_property(qt_definitions zn_platform_qt INTERFACE_COMPILE_DEFINITIONS)
  target_compile_definitions(zn_pch_qt INTERFACE ${qt_definitions})

  set(library_headers
      <algorithm> <array> <atomic> <bit> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
      <cstdlib> <cstring> <exception> <filesystem> <fstream> <functional> <limits> <map> <memory>
      <mutex> <numbers> <optional> <set> <span> <string> <string_view> <system_error>
      <unordered_map> <utility> <variant> <vector> <QImage> <QPainter> <QPainterPath> <QString>)
  zn_pch_holder(zn_pch_library_qt "" ${library_headers} LINKS zn_pch_qt)
  get_property(libraries GLOBAL PROPERTY ZN_LIBRARIES)
  foreach(library ${libraries})
    get_target_property(type ${library} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    zn_links_qt(qt ${library})
    if(qt)
      target_precompile_headers(${library} REUSE_FROM zn_pch_library_qt)
    endif()
  endforeach()

  get_property(tests GLOBAL PROPERTY ZN_TEST_EXECUTABLES)
  if(NOT tests)
    return()
  endif()
  set(header <gtest/gtest.h>)
  zn_pch_holder(zn_pch_test "${ZN_TEST_COMPILE_OPTIONS}" ${header} LINKS GTest::gtest)
  zn_pch_holder(zn_pch_test_qt "${ZN_TEST_COMPILE_OPTIONS}" ${header} LINKS GTest::gtest zn_pch_qt)
  foreach(test ${tests})
    zn_links_qt(qt ${test})
    if(qt)
      target_precompile_headers(${test} REUSE_FROM zn_pch_test_qt)
    else()
      target_precompile_headers(${test} REUSE_FROM zn_pch_test)
    endif()
  endforeach()
endfunction()
