# Runs one scenario script through the runner in an empty program folder and compares its
# standard output, and its exit status, with the expected ones.
#   SIM: the runner; SCRIPT: NAME.sim; WORK: a scratch folder.
# NAME.out holds the expected output; NAME.status, when present, the expected exit status (else 0).
# With NAME.blocked present, the runner's folder lies below a plain file, where no file can be
# made or written; NAME.fsize holds a file-size limit for the runner (ulimit -f, in blocks). The
# scratch folder's path prints as WORK in the output.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The player's name comes from the script's NAME.env alone, never from the session running it.
foreach(variable NWUSERNAME LOGIN USERNAME LOGNAME USER)
  set(ENV{${variable}} "")
endforeach()
if(EXISTS ${dir}/${name}.env)
  file(STRINGS ${dir}/${name}.env assignments ENCODING UTF-8)
  foreach(a ${assignments})
    string(REGEX MATCH "^([A-Za-z_]+)=(.*)$" _ "${a}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endforeach()
endif()
set(folder ${WORK})
if(EXISTS ${dir}/${name}.blocked)
  file(WRITE ${WORK}/plain-file "")
  set(folder ${WORK}/plain-file/scores)
endif()
set(launch)
if(EXISTS ${dir}/${name}.fsize)
  file(STRINGS ${dir}/${name}.fsize blocks)
  set(launch sh -c "ulimit -f ${blocks} && exec \"$@\"" sh)
endif()
execute_process(COMMAND ${launch} ${SIM} --dir ${folder} INPUT_FILE ${SCRIPT}
                OUTPUT_VARIABLE actual ERROR_VARIABLE err RESULT_VARIABLE status)
string(REPLACE "${WORK}" "WORK" actual "${actual}")
file(WRITE ${WORK}/actual.out "${actual}")
set(want_status 0)
if(EXISTS ${dir}/${name}.status)
  file(STRINGS ${dir}/${name}.status want_status)
endif()
if(NOT status EQUAL want_status)
  message(FATAL_ERROR "${name}: exit status ${status}, expected ${want_status}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/${name}.out ${WORK}/actual.out
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${dir}/${name}.out ${WORK}/actual.out OUTPUT_VARIABLE d)
  message(FATAL_ERROR "${name}: output differs from ${name}.out\n${d}")
endif()
