# Runs the ingredient exporter PROGRAM (through EMULATOR when the build is for
# another machine) and writes what it prints to JSON_OUT, and the same table as
# C++ data (headless::exportedIngredients(), platform/headless/ExportedIngredients.h)
# to SOURCE_OUT, which the bot is built with. Usage: cmake [-DEMULATOR=...]
#   -DPROGRAM=... -DJSON_OUT=... -DSOURCE_OUT=... -P ExportIngredients.cmake
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_VARIABLE json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR json STREQUAL "")
  message(FATAL_ERROR "the ingredient exporter ${PROGRAM} failed (${rc})")
endif()
file(WRITE ${JSON_OUT} "${json}")

# Each name goes into a C++ string as it is: the table holds file and part names only.
function(quoted out text)
  if(text MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "the ingredient table holds a name C++ cannot quote plainly: ${text}")
  endif()
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(parts "")
string(JSON count LENGTH "${json}" parts)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON part GET "${json}" parts ${i})
  quoted(part "${part}")
  string(APPEND parts "${part}, ")
endforeach()

set(rows "")
string(JSON count LENGTH "${json}" ingredients)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON frame GET "${json}" ingredients ${i} frame)
  string(JSON part GET "${json}" ingredients ${i} part)
  set(stations "")
  string(JSON kind TYPE "${json}" ingredients ${i} station)
  if(NOT kind STREQUAL "NULL")
    string(JSON station GET "${json}" ingredients ${i} station)
    quoted(station "${station}")
    string(APPEND stations "${station}, ")
  endif()
  string(JSON shelves LENGTH "${json}" ingredients ${i} shelves)
  if(shelves GREATER 0)
    math(EXPR shelf_last "${shelves} - 1")
    foreach(j RANGE ${shelf_last})
      string(JSON shelf GET "${json}" ingredients ${i} shelves ${j})
      quoted(shelf "${shelf}")
      string(APPEND stations "${shelf}, ")
    endforeach()
  endif()
  quoted(frame "${frame}")
  quoted(part "${part}")
  string(APPEND rows "        {${frame}, ${part}, {${stations}}},\n")
endforeach()

file(WRITE ${SOURCE_OUT}.tmp "// Made by the build from the cafe's ingredient table; not edited by hand.
#include \"platform/headless/ExportedIngredients.h\"

namespace headless {

const ExportedIngredients& exportedIngredients() {
    static const ExportedIngredients table{
        {${parts}},
        {
${rows}        }};
    return table;
}

}  // namespace headless
")
file(COPY_FILE ${SOURCE_OUT}.tmp ${SOURCE_OUT} ONLY_IF_DIFFERENT)
