# Library and test sources compile in unity batches (see zn_unity_batches).
set(ZN_UNITY_BATCH 16 CACHE STRING
    "Library sources of one folder compiled as one unit (1 compiles each alone)")
# Test files are cheap to compile beside the headers they share (GoogleTest,
# Qt, the libraries'), so their batches are larger.
set(ZN_TEST_UNITY_BATCH 32 CACHE STRING
    "Test sources of one folder compiled as one unit (1 compiles each alone)")

# zn_unity_batches(<out> <size> <root> <sources>...)
# Sources are compiled in batches: each batch is a generated file that
# includes up to <size> source files of the target, in path order
# across its sub-folders (fewer batches parse the common headers fewer
# times), by their path below <root>, an include folder of the target (so
# the batch, too, holds no path of the checkout). File-local names of two
# files in one batch share a scope: see the README. A source's
# ZN_UNITY_BEFORE and ZN_UNITY_AFTER properties are lines the batch puts
# around its include.
function(zn_unity_batches out size root)
  if(size LESS_EQUAL 1)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  file(RELATIVE_PATH folder "${root}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${folder}" group)
  set(members "")
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative "${root}" "${source}")
    list(APPEND members "${relative}")
  endforeach()
  list(SORT members)
  list(LENGTH members count)
  set(batches "")
  set(first 0)
  while(first LESS count)
    math(EXPR number "${first} / ${size}")
    set(content "// Sources compiled as one unit (see the README on unity batches).\n")
    math(EXPR last "${first} + ${size} - 1")
    if(last GREATER_EQUAL count)
      math(EXPR last "${count} - 1")
    endif()
    foreach(index RANGE ${first} ${last})
      list(GET members ${index} member)
      get_source_file_property(before "${root}/${member}" ZN_UNITY_BEFORE)
      get_source_file_property(after "${root}/${member}" ZN_UNITY_AFTER)
      if(before)
        string(APPEND content "${before}\n")
      endif()
      string(APPEND content "#include \"${member}\"\n")
      if(after)
        string(APPEND content "${after}\n")
      endif()
    endforeach()
    set(batch "${CMAKE_CURRENT_BINARY_DIR}/unity/${group}_${number}.cpp")
    file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
    list(APPEND batches "${batch}")
    math(EXPR first "${first} + ${size}")
  endwhile()
  # The sources stay in the target for editors; the batches compile them.
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${batches} ${ARGN} PARENT_SCOPE)
endfunction()

# Test code is compiled once per change and run briefly: optimising it costs
# more build time than it saves at run time. The libraries under test keep
# the build type's flags.
set(ZN_TEST_COMPILE_OPTIONS -O0)

# zn_add_library(<name> [NO_UNITY] [DEPS <targets>...])
# One static library zn_<name> from every source below the current folder,
# except sub-folders that are libraries of their own (have a CMakeLists.txt).
# Headers are included by their path from the src root ("foundation/x.h").
# Sources compile in unity batches; NO_UNITY compiles each alone.
function(zn_add_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB_RECURSE sub_libraries CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub ${sub_libraries})
    get_filename_component(sub_dir ${sub} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub_dir}/")
  endforeach()
  set(folder ${name})
  # A library whose folder has no sources yet is an interface target, so the
  # libraries above it can already name it.
  if(sources)
    if(NOT ARG_NO_UNITY)
      set(units ${sources})
      list(FILTER units INCLUDE REGEX "\\.cpp$")
      list(FILTER sources EXCLUDE REGEX "\\.cpp$")
      zn_unity_batches(units ${ZN_UNITY_BATCH} "${PROJECT_SOURCE_DIR}/src" ${units})
      list(APPEND sources ${units})
    endif()
    add_library(zn_${folder} STATIC ${sources})
    target_include_directories(zn_${folder} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(zn_${folder} PUBLIC ${ARG_DEPS})
  else()
    add_library(zn_${folder} INTERFACE)
    target_include_directories(zn_${folder} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(zn_${folder} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZN_LIBRARIES zn_${folder})
endfunction()

# zn_add_test(<folder> [OWN_MAIN | QT_MAIN] [NO_UNITY] [LIBS <targets>...])
# One GoogleTest executable per library, labelled with its folder so that
# `ctest -L <folder>` runs one library's tests; sub-folders with a
# CMakeLists.txt of their own are the tests of a sub-folder library and are
# left to it. OWN_MAIN leaves out
# gtest_main for test folders that bring a main of their own (for example one
# that creates the Qt application object first). QT_MAIN brings the shared
# main that creates a headless widget application, compiled once (in
# tests/CMakeLists.txt). NO_UNITY compiles each
# test file alone: for a folder whose files still collide in unity batches
# (see the README), until their helpers are renamed. A folder without test
# sources yet adds no executable.
function(zn_add_test folder)
  cmake_parse_arguments(ARG "OWN_MAIN;QT_MAIN;NO_UNITY" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE sub_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub ${sub_tests})
    get_filename_component(sub_dir ${sub} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub_dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  if(NOT ARG_NO_UNITY)
    zn_unity_batches(sources ${ZN_TEST_UNITY_BATCH} "${PROJECT_SOURCE_DIR}/tests" ${sources})
  endif()
  if(ARG_QT_MAIN)
    list(APPEND sources $<TARGET_OBJECTS:zn_qt_test_main>)
    set(ARG_OWN_MAIN ON)
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  # Test data is found relative to the executable (tests/support/test_data_dir.h).
  file(RELATIVE_PATH data_from_executable "${CMAKE_CURRENT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}/tests/data")
  target_compile_definitions(${target} PRIVATE ZN_TEST_DATA_REL="${data_from_executable}")
  target_compile_options(${target} PRIVATE ${ZN_TEST_COMPILE_OPTIONS})
  set_property(GLOBAL APPEND PROPERTY ZN_TEST_EXECUTABLES ${target})
  zn_add_test_suites(${target} ${folder})
endfunction()

# zn_add_bench(<name> <sources>... LIBS <targets>...); bench/ adds one per *_bench.cpp.
function(zn_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
