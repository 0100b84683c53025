# Fails when a source file includes a header from a layer above its own. The layers from the
# bottom up; each may include itself and the layers below it (script, the runner's language and
# the event entry point, is shared by the windows, which record in it, and the tools; tools stands
# on top of them all, ui and testkit included, and nothing includes it):
#   cmake -DROOT=<source folder> -P cmake/check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Two folders stand beside the game rather than on it, and are placed above every layer that must
# not include them:
#   testkit  the code the tests, the tools and the benchmarks share (the pilot, the logging host,
#            the fixtures). Above ui, so that no part of the game, the windows included, can lean
#            on test code; it may include the layers up to script but not ui, because the tests of
#            every layer use it and it holds no Qt.
#   web      the page, a front end beside ui: the layers up to script and itself, never ui.
#   art      the picture generator. It draws with Qt's painting alone and includes nothing of the
#            game, so the pictures cannot change with the game's code; nothing includes it.
set(layers model scores flow script ui web testkit tools art)
set(testkit_may_include model scores flow script testkit)
# web, the page, stands beside ui: it may include the layers below the front ends, not ui.
set(web_may_include model scores flow script web)
set(art_may_include art)

set(faults "")
foreach(layer ${layers})
  if(DEFINED ${layer}_may_include)
    set(allowed ${${layer}_may_include})
  else()
    list(FIND layers ${layer} own_rank)
    math(EXPR count "${own_rank} + 1")
    list(SUBLIST layers 0 ${count} allowed)
  endif()
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" folder "${line}")
      if(folder IN_LIST layers AND NOT folder IN_LIST allowed)
        file(RELATIVE_PATH name ${ROOT} ${source})
        string(APPEND faults "  ${name}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR
    "Includes that point up the layers, or out of what a side folder may use:\n${faults}")
endif()
