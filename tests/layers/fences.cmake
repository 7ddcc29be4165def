# Preprocesses one include at a time with each library's own include
# directories and fails when an include across a layer is found (or an
# allowed one is not): the build, not only review, keeps the layers apart.
#
#   cmake -DCXX=compiler -DENGINE=dirs -DGAME=dirs -DPLATFORM=dirs -DWORK=dir -P fences.cmake
# Each dirs argument is the library's include directories joined with "|".

# layer | header | "yes" when the layer may include it
set(cases
  "ENGINE|engine/Node.h|yes"
  "ENGINE|cafe/GameEngine.h|no"
  "ENGINE|game/cafe/GameEngine.h|no"
  "ENGINE|platform/common/Options.h|no"
  "GAME|engine/Node.h|yes"
  "GAME|cafe/GameEngine.h|yes"
  "GAME|platform/common/Options.h|no"
  "GAME|platform/headless/Runner.h|no"
  "PLATFORM|engine/Node.h|yes"
  "PLATFORM|platform/common/Options.h|yes"
  "PLATFORM|cafe/GameEngine.h|no"
  "PLATFORM|game/cafe/GameEngine.h|no")

file(MAKE_DIRECTORY ${WORK})
set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 allowed)
  string(REPLACE "|" ";" dirs "${${layer}}")
  set(flags)
  foreach(dir ${dirs})
    list(APPEND flags "-I${dir}")
  endforeach()
  file(WRITE ${WORK}/probe.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -E ${flags} ${WORK}/probe.cpp
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(allowed STREQUAL "yes" AND NOT rc EQUAL 0)
    message("FAIL: ${layer} cannot include ${header}, which it may:\n${err}")
    math(EXPR failures "${failures} + 1")
  elseif(allowed STREQUAL "no" AND rc EQUAL 0)
    message("FAIL: ${layer} can include ${header} across its layer")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include fence(s) do not hold")
endif()
message("include fences hold")
