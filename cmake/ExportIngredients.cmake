# Runs the ingredient exporter PROGRAM (through EMULATOR when the build is for
# another machine) and writes what it prints to JSON_OUT, and the same text as a
# C++ string (headless::kIngredientsJson) to SOURCE_OUT, which the bot is built
# with. Usage: cmake [-DEMULATOR=...] -DPROGRAM=... -DJSON_OUT=... -DSOURCE_OUT=...
#   -P ExportIngredients.cmake
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_VARIABLE json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR json STREQUAL "")
  message(FATAL_ERROR "the ingredient exporter ${PROGRAM} failed (${rc})")
endif()
file(WRITE ${JSON_OUT} "${json}")
file(WRITE ${SOURCE_OUT} "// Made by the build from the cafe's ingredient table; not edited by hand.
namespace headless {
extern const char kIngredientsJson[];
const char kIngredientsJson[] = R\"ingredients(${json})ingredients\";
}  // namespace headless
")
