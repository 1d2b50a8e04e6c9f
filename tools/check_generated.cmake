# cmake -DGENERATOR=<program> -DCOMMITTED=<file> -DOUTPUT=<file> -P check_generated.cmake
# Runs a generator and fails unless its output equals the committed file.
execute_process(COMMAND "${GENERATOR}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}" "${COMMITTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what the generator writes; compare with ${OUTPUT}")
endif()
