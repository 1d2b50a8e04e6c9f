# Precompiled headers for the test executables: GoogleTest is parsed once, in
# a small holder target, and every test executable reuses the holder's header
# (REUSE_FROM needs the same compile flags, so tests that link Qt, which
# brings -fPIC and its definitions, have a holder of their own). GCC checks
# each use (-Winvalid-pch) and parses the header afresh where flags differ.
#
# Loading a precompiled header is not free: GCC maps and relocates the whole
# file, about 4 CPU seconds for GoogleTest's 100 MB here, against about 6 for
# parsing it. Measured on ten test compiles (CPU seconds, the same files with
# and without), GoogleTest precompiled saves about a tenth; adding the
# standard library and Qt (a 250 MB header) loses, and so does a header of
# the standard library and Qt for the libraries that link Qt (a dozen of
# their files took a tenth longer: only widget-heavy files gained).
#
# With ccache, precompiled headers need `sloppiness = pch_defines,time_macros`
# (see the README); CMake passes the header with -include, as ccache wants.

# Fuzz builds (clang, instrumented) compile without them.
set(zn_pch_default ON)
if(ZN_FUZZ)
  set(zn_pch_default OFF)
endif()
option(ZN_PRECOMPILED_HEADERS "Precompile GoogleTest for the test executables" ${zn_pch_default})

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

# zn_precompile_headers(): called once every test executable has been added;
# gives each the precompiled header that matches its flags.
function(zn_precompile_headers)
  get_property(tests GLOBAL PROPERTY ZN_TEST_EXECUTABLES)
  if(NOT ZN_PRECOMPILED_HEADERS OR NOT tests)
    return()
  endif()
  # The Qt holder links Qt itself and takes on the definitions of the
  # project's Qt platform library, as the tests that link Qt get them.
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  add_library(zn_pch_qt INTERFACE)
  target_link_libraries(zn_pch_qt INTERFACE Qt6::Widgets)
  get_target_property(qt_definitions zn_platform_qt INTERFACE_COMPILE_DEFINITIONS)
  target_compile_definitions(zn_pch_qt INTERFACE ${qt_definitions})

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
