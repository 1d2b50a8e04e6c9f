# cmake -DSOURCE_DIR=<source tree> -DOUTPUT=<folder> -P check_gui_definition.cmake
# Runs the GUI definition's generator into OUTPUT and fails unless every file
# it writes equals the committed one in data/gui.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND python3 "${SOURCE_DIR}/tools/gen_gui_definition.py" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the GUI definition's generator failed: ${result}")
endif()
file(GLOB written RELATIVE "${OUTPUT}" "${OUTPUT}/*")
if(NOT written)
  message(FATAL_ERROR "the GUI definition's generator wrote nothing")
endif()
foreach(name IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}" "${SOURCE_DIR}/data/gui/${name}"
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "data/gui/${name} is not what tools/gen_gui_definition.py writes; compare with ${OUTPUT}/${name}")
  endif()
endforeach()
