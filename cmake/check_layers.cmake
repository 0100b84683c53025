# Fails when a source file includes a header from a layer above its own. Each layer may include
# the layers listed after it, and itself:
#   model  -> model
#   scores -> scores, model
#   flow   -> flow, scores, model
#   ui     -> ui, flow, scores, model
#   tools  -> tools, ui, flow, scores, model
#   cmake -DROOT=<source folder> -P cmake/check_layers.cmake
set(allowed_model model)
set(allowed_scores scores model)
set(allowed_flow flow scores model)
set(allowed_ui ui flow scores model)
set(allowed_tools tools ui flow scores model)
set(layers model scores flow ui tools)

set(faults "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" folder "${line}")
      list(FIND layers ${folder} is_layer)
      list(FIND allowed_${layer} ${folder} is_allowed)
      if(is_layer GREATER -1 AND is_allowed EQUAL -1)
        file(RELATIVE_PATH name ${ROOT} ${source})
        string(APPEND faults "  ${name}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that point up the layers:\n${faults}")
endif()
