# Fails when a source file includes a header from a layer above its own. The layers from the
# bottom up; each may include itself and the layers below it (script, the runner's language, is
# shared by the windows, which record in it, and the tools; ui and tools are side by side at the
# top, but ui includes nothing of tools):
#   cmake -DROOT=<source folder> -P cmake/check_layers.cmake
set(layers model scores flow script ui tools)

set(faults "")
foreach(layer ${layers})
  list(FIND layers ${layer} own_rank)
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" folder "${line}")
      list(FIND layers ${folder} included_rank)
      if(included_rank GREATER own_rank)
        file(RELATIVE_PATH name ${ROOT} ${source})
        string(APPEND faults "  ${name}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that point up the layers:\n${faults}")
endif()
