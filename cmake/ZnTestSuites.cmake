# CTest tests of up to eight GoogleTest suites of a test executable each.
#
# Starting a test executable costs about 0.2 CPU seconds (loading Qt and
# the other shared libraries, relocating, creating the application object),
# more than most suites take to run: with one process per suite, starting
# processes was over half of the test time. Eight neighbouring suites in
# the executable's order run in one process, under a test named after them
# joined by "+" (`ctest -R <Suite>` runs the one holding a suite); one suite
# runs alone with the executable's `--gtest_filter=<Suite>.*`, one test with
# `--gtest_filter=<Suite>.<Test>`.
#
# The suites are listed when CTest starts, once per build of the executable
# (as gtest_discover_tests' PRE_TEST mode does). A test passes when all its
# suites' tests pass or are skipped: CTest's skip expression would also mark
# a test as skipped when one of its tests fails, so none is set.

set(ZN_SUITES_PER_TEST 8)
set(ZN_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ZnTestSuites.cmake")

# zn_add_test_suites(<target> <label>): adds the suites of <target> as CTest
# tests labelled <label>, run in the current binary folder.
function(zn_add_test_suites target label)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  set(list_file "${base}_tests.cmake")
  set(executable "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS \"${executable}\")
  if(NOT EXISTS \"${list_file}\" OR
     NOT \"${list_file}\" IS_NEWER_THAN \"${executable}\" OR
     NOT \"${list_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"${list_file}\" IS_NEWER_THAN \"${ZN_TEST_SUITES_SCRIPT}\")
    include(\"${ZN_TEST_SUITES_SCRIPT}\")
    zn_write_suite_tests(\"${executable}\" \"${CMAKE_CURRENT_BINARY_DIR}\" \"${label}\" \"${list_file}\")
  endif()
  include(\"${list_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# zn_write_suite_tests(<executable> <folder> <label> <out>): runs at CTest
# time; writes to <out> one add_test per group of suites that <executable>
# lists.
function(zn_write_suite_tests executable folder label out)
  # Listing the tests of a sanitizer build on a busy machine can take far
  # longer than CMake's default of 5 seconds.
  execute_process(COMMAND "${executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${folder}"
                  TIMEOUT 120
                  OUTPUT_VARIABLE listing
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${executable} failed (${result}):\n${listing}")
  endif()
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line ${lines})
    # A suite line is "<Suite>." with an optional "  # TypeParam = ..."; test
    # lines are indented, and gtest_main's greeting has no final dot.
    if(NOT line MATCHES "^([^ #]+)\\.( .*)?$")
      continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  endforeach()
  set(script "")
  list(LENGTH suites count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST suites ${first} ${ZN_SUITES_PER_TEST} group)
    list(JOIN group "+" name)
    list(JOIN group ".*:" filter)
    string(APPEND script
      "add_test([==[${name}]==] \"${executable}\" [==[--gtest_filter=${filter}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY \"${folder}\" LABELS \"${label}\")\n")
    math(EXPR first "${first} + ${ZN_SUITES_PER_TEST}")
  endwhile()
  file(WRITE "${out}" "${script}")
endfunction()
