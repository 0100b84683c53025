# Runs the picture generator into an empty folder and compares what it writes with assets/,
# file by file and byte for byte: the generator draws from fixed seeds and writes the same
# bytes every run, so any difference is a picture changed on one side only. Every file of
# assets/ but the resource list must also be one the generator still writes; a picture dropped
# from both is fine.
#   ART: the generator; ASSETS: the assets folder; WORK: a scratch folder.
cmake_policy(VERSION 3.25)
get_filename_component(ASSETS ${ASSETS} ABSOLUTE)
get_filename_component(WORK ${WORK} ABSOLUTE)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ART} ${WORK} OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the picture generator failed (status ${status})\n${err}")
endif()

file(GLOB drawn RELATIVE ${WORK} ${WORK}/*)
file(GLOB kept RELATIVE ${ASSETS} ${ASSETS}/*)
list(REMOVE_ITEM kept assets.qrc)
if(NOT drawn OR NOT kept)
  message(FATAL_ERROR "no pictures to compare in ${WORK} or in ${ASSETS}")
endif()

set(problems)
foreach(name IN LISTS drawn)
  if(NOT EXISTS ${ASSETS}/${name})
    list(APPEND problems "${name}: drawn by the generator, missing from assets/")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${ASSETS}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    list(APPEND problems "${name}: the generator draws it differently from assets/${name}")
  endif()
endforeach()
foreach(name IN LISTS kept)
  if(NOT name IN_LIST drawn)
    list(APPEND problems "${name}: in assets/, no longer drawn by the generator")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "assets/ and the picture generator disagree "
                      "(build/tarvolin-make-art assets draws them anew):\n  ${text}")
endif()
list(LENGTH drawn count)
message(STATUS "${count} pictures drawn, each the same bytes as in assets/")
