# One fuzzing session: the committed seeds are copied into a scratch folder that
# the fuzzer grows, so the inputs it keeps never land in the source tree, and a
# crash, a sanitizer report or a broken contract fails the test.
# Usage: cmake -DFUZZER=PROGRAM -DSEEDS=DIR -DSCRATCH=DIR -P FuzzSession.cmake -- OPTION...
set(options)
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND options "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(COPY "${SEEDS}/" DESTINATION "${SCRATCH}")
execute_process(COMMAND "${FUZZER}" ${options} "${SCRATCH}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${rc}")
endif()
